// stack_depth: how many bytes of the stack ($F3-$FF, 13 bytes) statements
// and kernel routines take, measured in Stella, near and from a bank other
// than the kernel's (an 8 KB cartridge). Before each case the
// program fills the stack area with a pattern, after it finds the lowest
// byte that changed; two runs with other patterns catch a pushed byte that
// happens to equal one of them. Writes the figures for the docs (group
// stack, see figures.h).
// Exit status 0 measured, 1 the run failed, 77 skipped (no stella or dasm).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "figures.h"
#include "harness/stella_run.h"
#include "build/host/process.h"
#include "build/host/temp_dir.h"

namespace fs = std::filesystem;
using namespace vexmor::emulator;

namespace {

constexpr int kSkipped = 77;
constexpr int kStackBytes = 13;  // $F3-$FF

struct Case {
  std::string figure;  // name in the group
  std::string code;    // BASIC lines measured, from the program's top level
};

// Lines after the program's loop, for the cases that call subroutines. The
// playfield statements take a variable (c, 0), so they call their routine
// (with constants they are stores, which take no stack).
constexpr const char* kSubroutines =
    "901 gosub 902\n   return\n902 gosub 903\n   return\n903 gosub 904\n   return\n"
    "904 pfhline c 5 31 on\n   return\n";

const std::vector<Case> kCases = {
    {"pfpixel", "   pfpixel c 5 on"},
    {"pfhline", "   pfhline c 5 31 on"},
    {"pfvline", "   pfvline c 0 10 on"},
    {"pfscroll", "   pfscroll up"},
    {"rand", "   b = rand"},
    {"joy0up", "   if joy0up then b = 1"},
    {"pfhit", "   pfx = 40 : pfy = 20\n   if pfhit then b = 1"},
    {"gosub", "   gosub 904"},
    {"nested", "   gosub 901"},
    {"drawscreen", "   drawscreen"},
};

// The same calls from bank 2: the kernel's stubs and a far gosub.
const std::vector<Case> kFarCases = {
    {"far_pfpixel", "   pfpixel c 5 on"},
    {"far_pfhline", "   pfhline c 5 31 on"},
    {"far_rand", "   b = rand"},
    {"far_drawscreen", "   drawscreen"},
    {"far_gosub", "   gosub 910 bank1"},
};

// Which program: the near cases, drawscreen with a vblank line that calls a
// routine (in bank 1, or in bank 2), or the far cases.
enum class Run { near, hook, far_hook, far };

// The program: each case between its fill and its scan; case i leaves the
// number of stack bytes it did not touch in variable p + i (the hook's case
// in z).
std::string program(int pattern, Run run) {
  std::ostringstream s;
  const auto measured = [&](const std::string& code, int index, char variable) {
    s << "   asm\n lda #" << pattern << "\n ldx #" << kStackBytes - 1 << "\n.fill" << index
      << " sta $F3,x\n dex\n bpl .fill" << index << "\nend\n"
      << code << "\n   asm\n ldx #0\n.scan" << index << " lda $F3,x\n cmp #" << pattern << "\n bne .done" << index
      << "\n inx\n cpx #" << kStackBytes << "\n bne .scan" << index << "\n.done" << index << " stx " << variable
      << "\nend\n";
  };
  const bool hook = run == Run::hook || run == Run::far_hook;
  if (run == Run::far) s << "   goto 5 bank2\n910 return\n   bank 2\n5 rem the far cases\n";
  if (hook) {
    measured("   drawscreen", 0, 'z');
  } else {
    const auto& cases = run == Run::far ? kFarCases : kCases;
    for (std::size_t i = 0; i < cases.size(); ++i) measured(cases[i].code, static_cast<int>(i), static_cast<char>('p' + i));
  }
  s << "10 drawscreen\n   goto 10\n" << (run == Run::near ? kSubroutines : "");
  if (run == Run::far_hook) s << "   bank 2\n";
  if (hook) s << "vblank\n   a = rand\n   return\n";
  return s.str();
}

}  // namespace

int main() {
  for (const char* tool : {"stella", "dasm"}) {
    if (!vexmor::tools::on_path(tool)) {
      std::cout << "SKIPPED: " << tool << " is not installed\n";
      return kSkipped;
    }
  }
  const vexmor::tools::TempDir work;
  std::vector<int> depth(kCases.size(), 0), far_depth(kFarCases.size(), 0);
  int hook_depth = 0, far_hook_depth = 0;  // drawscreen with a vblank line calling a routine
  for (const int pattern : {0x55, 0xAA}) {
    for (const Run kind : {Run::near, Run::hook, Run::far_hook, Run::far}) {
      const fs::path source = work.path() / "stack.bas";
      std::ofstream(source, std::ios::binary) << program(pattern, kind);
      RunRequest request;
      request.source = source.string();
      request.frames = 10;
      request.work_dir = (work.path() / "run").string();
      const RunResult run = run_program(request);
      if (!run.ok) {
        std::cerr << "stack_depth: " << run.error << '\n';
        return 1;
      }
      if (kind == Run::hook || kind == Run::far_hook) {
        int& d = kind == Run::hook ? hook_depth : far_hook_depth;
        d = std::max(d, kStackBytes - run.value("z"));
        continue;
      }
      auto& d = kind == Run::far ? far_depth : depth;
      for (std::size_t i = 0; i < d.size(); ++i) {
        d[i] = std::max(d[i], kStackBytes - run.value(std::string(1, static_cast<char>('p' + i))));
      }
    }
  }
  std::vector<vexmor::figures::Figure> figures;
  for (std::size_t i = 0; i < kCases.size(); ++i) figures.push_back({kCases[i].figure, std::to_string(depth[i])});
  figures.push_back({"drawscreen_hook", std::to_string(hook_depth)});
  for (std::size_t i = 0; i < kFarCases.size(); ++i) figures.push_back({kFarCases[i].figure, std::to_string(far_depth[i])});
  figures.push_back({"far_hook", std::to_string(far_hook_depth)});
  std::string error;
  if (!vexmor::figures::write_figures("stack", figures, error)) {
    std::cerr << "stack_depth: " << error << '\n';
    return 1;
  }
  for (const auto& [name, value] : figures) std::cout << "stack." << name << ' ' << value << '\n';
  return 0;
}
