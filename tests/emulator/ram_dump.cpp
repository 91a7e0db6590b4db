// vexmor_ramdump GAME.bas FRAMES [F COMMAND ...]: runs a program in Stella
// and prints its RAM after FRAMES frames, each byte by its RAM name: the
// program's dim names first, then the kernel's RAM names and register
// copies (never a constant that happens to equal the address).
// Inputs are pairs of a frame and a quoted debugger command, e.g.
//   vexmor_ramdump game.bas 120 10 "joy0Right 0" 60 "joy0Right 1"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "build/host/temp_dir.h"
#include "harness/stella_run.h"
#include "vexmor/dialect.h"
#include "words/words.h"

using namespace vexmor::emulator;

namespace {

// The names that stand for RAM bytes, in the order a byte takes its name:
// the program's dims ("dim speed = a"), then the kernel's.
std::vector<std::string> ram_names(const std::string& source_path) {
  std::vector<std::string> names;
  std::ifstream in(source_path);
  for (std::string line; std::getline(in, line);) {
    const auto words = vexmor::check::split_words(line);
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
      if (words[i].text == "dim") names.push_back(words[i + 1].text);
    }
  }
  for (const auto name : vexmor::dialect::kKernelVariables) names.emplace_back(name);
  for (const auto& r : vexmor::dialect::kRegisters) {
    if (r.use == vexmor::dialect::RegisterUse::copied) names.emplace_back(r.name);
  }
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::cerr << "usage: vexmor_ramdump GAME.bas FRAMES [FRAME COMMAND]...\n";
    return 2;
  }
  RunRequest request;
  request.source = argv[1];
  request.frames = std::stoi(argv[2]);
  for (int i = 3; i + 1 < argc; i += 2) request.inputs.push_back({std::stoi(argv[i]), argv[i + 1]});
  const vexmor::tools::TempDir work;  // removed with everything in it at the end
  request.work_dir = (work.path() / "run").string();
  const RunResult run = run_program(request);
  std::error_code ec;
  std::filesystem::remove_all(request.work_dir, ec);  // everything needed is in `run`
  if (!run.ok) {
    std::cerr << run.error << '\n';
    return 1;
  }
  std::map<int, std::string> names;  // the RAM name of each address that has one
  for (const auto& name : ram_names(request.source)) {
    const auto symbol = run.symbols.find(name);
    if (symbol == run.symbols.end()) continue;
    const int address = symbol->second;
    if (address >= 0x80 && address <= 0xFF && !names.count(address)) names[address] = name;
  }
  for (const auto& [address, name] : names) {
    std::printf("%-16s $%02X = %3d ($%02X)\n", name.c_str(), address, run.value(name), run.value(name));
  }
  for (int row = 0; row < 128; row += 16) {
    std::printf("%02X:", 0x80 + row);
    for (int i = 0; i < 16; ++i) std::printf(" %02x", run.ram[static_cast<std::size_t>(row + i)]);
    std::printf("\n");
  }
  if (!run.odd_frames.empty()) std::printf("frames not 262 lines long end at: %zu places\n", run.odd_frames.size());
  return 0;
}
