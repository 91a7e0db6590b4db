// stack_depth: how many bytes of the stack ($F3-$FF, 13 bytes) statements
// and kernel routines take, measured in Stella. Before each case the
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

// The program: each case between its fill and its scan; case i leaves the
// number of stack bytes it did not touch in variable r + i (the hook's case
// in z).
std::string program(int pattern, bool hook) {
  std::ostringstream s;
  const auto measured = [&](const std::string& code, int index, char variable) {
    s << "   asm\n lda #" << pattern << "\n ldx #" << kStackBytes - 1 << "\n.fill" << index
      << " sta $F3,x\n dex\n bpl .fill" << index << "\nend\n"
      << code << "\n   asm\n ldx #0\n.scan" << index << " lda $F3,x\n cmp #" << pattern << "\n bne .done" << index
      << "\n inx\n cpx #" << kStackBytes << "\n bne .scan" << index << "\n.done" << index << " stx " << variable
      << "\nend\n";
  };
  if (hook) {
    measured("   drawscreen", 0, 'z');
  } else {
    for (std::size_t i = 0; i < kCases.size(); ++i) measured(kCases[i].code, static_cast<int>(i), static_cast<char>('p' + i));
  }
  s << "10 drawscreen\n   goto 10\n" << (hook ? "" : kSubroutines);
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
  std::vector<int> depth(kCases.size() + 1, 0);  // the last: drawscreen with a vblank line calling a routine
  for (const int pattern : {0x55, 0xAA}) {
    for (const bool hook : {false, true}) {
      const fs::path source = work.path() / "stack.bas";
      std::ofstream(source, std::ios::binary) << program(pattern, hook);
      RunRequest request;
      request.source = source.string();
      request.frames = 10;
      request.work_dir = (work.path() / "run").string();
      const RunResult run = run_program(request);
      if (!run.ok) {
        std::cerr << "stack_depth: " << run.error << '\n';
        return 1;
      }
      if (hook) {
        depth.back() = std::max(depth.back(), kStackBytes - run.value("z"));
        continue;
      }
      for (std::size_t i = 0; i < kCases.size(); ++i) {
        depth[i] = std::max(depth[i], kStackBytes - run.value(std::string(1, static_cast<char>('p' + i))));
      }
    }
  }
  std::vector<vexmor::figures::Figure> figures;
  for (std::size_t i = 0; i < kCases.size(); ++i) figures.push_back({kCases[i].figure, std::to_string(depth[i])});
  figures.push_back({"drawscreen_hook", std::to_string(depth.back())});
  std::string error;
  if (!vexmor::figures::write_figures("stack", figures, error)) {
    std::cerr << "stack_depth: " << error << '\n';
    return 1;
  }
  for (const auto& [name, value] : figures) std::cout << "stack." << name << ' ' << value << '\n';
  return 0;
}
