// kernel_budget_search [--tv ntsc|pal|pal60] [--far-hook] [--expect MAIN HOOK]: the
// program's time a frame, measured in Stella. A program burns an exact
// number of cycles between drawscreen calls (its main loop) and in its
// vblank line (the hook), with every object where the kernel's set-up takes
// longest; a binary search finds the largest burn of each part that keeps
// every frame at its line count while the other part burns its guaranteed
// share. --far-hook puts the vblank line in another bank. Prints both
// figures and writes them for the docs (group budget_TV, or budget_TV_far:
// main, vblank; see figures.h); with --expect, fails when either is smaller.
// Exit status 0 pass, 1 fail, 77 skipped (no stella or dasm).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "build/host/process.h"
#include "figures.h"
#include "harness/stella_run.h"

namespace fs = std::filesystem;
using namespace vexmor::emulator;

namespace {

constexpr int kSkipped = 77;

// Assembly that takes exactly `cycles` cycles (at least 8): delay loops of
// 5n + 1 cycles, then 3 to 7 cycles of nop and bit.
std::string burn(int cycles, const std::string& name) {
  std::ostringstream s;
  int loop = 0;
  while (cycles > 0) {
    const int n = cycles > 1280 ? 250 : (cycles - 3) / 5 - 1;
    if (n > 0) {
      s << "   ldx #" << n << "\n." << name << loop << "\n   dex\n   bne ." << name << loop << '\n';
      cycles -= 5 * n + 1;
      ++loop;
    }
    if (cycles <= 1280) break;
  }
  if (cycles % 2 == 1) {
    s << "   bit $80\n";
    cycles -= 3;
  }
  for (; cycles > 0; cycles -= 2) s << "   nop\n";
  return s.str();
}

// Worst case of the set-up: every x past 159 (wraps), y negative with the
// pointers' low bytes below it (a borrow and a carry), players showing on
// the first pair, every missile and the ball shown.
// With `far_hook` the vblank line stands in bank 2 of an 8 KB cartridge, so
// drawscreen calls it from bank 1 through a far call; with `far_main` the
// main loop does, calling drawscreen (in bank 1) through the kernel's stub.
std::string program(int main_cycles, int hook_cycles, bool far_hook, bool far_main = false) {
  std::ostringstream s;
  if (far_main) {
    s << " goto 10 bank2\n"
         "vblank\n"
         " asm\n"
      << burn(hook_cycles, "hook") << "end\n"
      << " return\n"
         " bank 2\n";
  }
  s << " player0x = 255 : player1x = 255 : missile0x = 255 : missile1x = 255 : ballx = 255\n"
       " player0y = 255 : player1y = 255 : missile0y = 255 : missile1y = 255 : bally = 255\n"
       " player0height = 8 : player1height = 8\n"
       " missile0height = 8 : missile1height = 8 : ballheight = 8\n"
       " player0pointer = 0 : player1pointer = 0\n"
       "10 drawscreen\n"
       " asm\n"
    << burn(main_cycles - 3, "main")  // the goto's JMP is the program's time too
    << "end\n"
       " goto 10\n"
    ;
  if (!far_main) {
    s << (far_hook ? " bank 2\n" : "") << "vblank\n"
         " asm\n"
      << burn(hook_cycles, "hook") << "end\n"
      << " return\n";
  }
  return s.str();
}

struct Search {
  fs::path dir;
  vexmor::tools::TvSystem tv;
  bool far_hook = false;
  bool far_main = false;

  // True when every frame after the first few has the right line count.
  bool keeps_frames(int main_cycles, int hook_cycles) const {
    const fs::path source = dir / "budget.bas";
    std::ofstream(source) << program(main_cycles, hook_cycles, far_hook, far_main);
    RunRequest request;
    request.source = source.string();
    request.frames = 40;
    request.work_dir = (dir / "run").string();
    request.tv = tv;
    const RunResult run = run_program(request);
    if (!run.ok) throw std::runtime_error(run.error);
    for (const int frame : run.odd_frames) {
      if (frame > 4) return false;
    }
    return true;
  }

  // Largest value in [low, high] for which `fits` holds (it holds at low).
  template <typename Fits>
  static int largest(int low, int high, Fits fits) {
    while (low < high) {
      const int mid = (low + high + 1) / 2;
      if (fits(mid)) {
        low = mid;
      } else {
        high = mid - 1;
      }
    }
    return low;
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::string tv_name = "ntsc";
  int expect_main = 0, expect_hook = 0;
  bool far_hook = false, far_main = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--tv" && i + 1 < argc) {
      tv_name = argv[++i];
    } else if (arg == "--far-hook") {
      far_hook = true;
    } else if (arg == "--far-main") {
      far_main = true;
    } else if (arg == "--expect" && i + 2 < argc) {
      expect_main = std::atoi(argv[++i]);
      expect_hook = std::atoi(argv[++i]);
    } else {
      std::cerr << "usage: kernel_budget_search [--tv ntsc|pal|pal60] [--far-hook | --far-main] [--expect MAIN HOOK]\n";
      return 2;
    }
  }
  for (const char* tool : {"stella", "dasm"}) {
    if (!vexmor::tools::on_path(tool)) {
      std::cout << "SKIPPED: " << tool << " is not installed\n";
      return kSkipped;
    }
  }
  const auto tv = vexmor::tools::tv_system_named(tv_name);
  if (!tv) {
    std::cerr << "kernel_budget_search: unknown TV system " << tv_name << '\n';
    return 2;
  }
  Search search{.dir = fs::temp_directory_path() / ("vexmor_budget_" + tv_name + "_" + std::to_string(getpid())),
                .tv = *tv,
                .far_hook = far_hook,
                .far_main = far_main};
  fs::create_directories(search.dir);
  int main_cycles = 0, hook_cycles = 0;
  try {
    // Each part is searched while the other spends what it is guaranteed.
    const int main_share = expect_main ? expect_main : 2600;
    const int hook_share = expect_hook ? expect_hook : 2000;
    main_cycles = Search::largest(1000, 6000, [&](int c) { return search.keeps_frames(c, hook_share); });
    hook_cycles = Search::largest(1000, 6000, [&](int c) { return search.keeps_frames(main_share, c); });
  } catch (const std::exception& e) {
    std::cerr << "kernel_budget_search: " << e.what() << '\n';
    fs::remove_all(search.dir);
    return 1;
  }
  fs::remove_all(search.dir);
  std::cout << tv_name << ": the main loop gets " << main_cycles << " cycles a frame, the vblank hook " << hook_cycles
            << " (worst case)\n";
  std::string error;
  if (!vexmor::figures::write_figures("budget_" + tv_name + (far_hook ? "_far" : far_main ? "_far_main" : ""),
                                      {{"main", vexmor::figures::with_commas(main_cycles)},
                                       {"vblank", vexmor::figures::with_commas(hook_cycles)}},
                                      error)) {
    std::cerr << "kernel_budget_search: " << error << '\n';
    return 1;
  }
  if (main_cycles < expect_main || hook_cycles < expect_hook) {
    std::cerr << "FAIL: expected at least " << expect_main << " and " << expect_hook << '\n';
    return 1;
  }
  // The profiler judges frames against these figures.
  const auto budget = vexmor::tools::frame_budget(*tv, far_hook);
  if (!far_main && (main_cycles != budget.main || hook_cycles != budget.hook)) {
    std::cerr << "FAIL: frame_budget() in src/build/options/build_options.h says " << budget.main << " and "
              << budget.hook << ": make it the measured figures (and the table in docs/kernel.md)\n";
    return 1;
  }
  return 0;
}
