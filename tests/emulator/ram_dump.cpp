// vexmor_ramdump GAME.bas FRAMES [F COMMAND ...]: runs a program in Stella
// and prints its RAM after FRAMES frames, each program variable by name.
// Inputs are pairs of a frame and a quoted debugger command, e.g.
//   vexmor_ramdump game.bas 120 10 "joy0Right 0" 60 "joy0Right 1"
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "build/host/temp_dir.h"
#include "harness/stella_run.h"

using namespace vexmor::emulator;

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
  std::map<int, std::string> names;  // first name of each RAM address
  for (const auto& [name, address] : run.symbols) {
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
