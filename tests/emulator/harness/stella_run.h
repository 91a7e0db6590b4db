// Builds a BASIC program into a cartridge and runs it in Stella without a
// window for a number of frames, with scripted joystick input; collects the
// RAM, the symbols, the frames of the wrong length and a screenshot.
//
// Typical use in a test that computes results into variables:
//   RunRequest request{.source = "sum.bas", .frames = 60, .work_dir = dir};
//   RunResult run = run_program(request);
//   EXPECT_EQ(run.value("a"), 15);
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "build/options/build_options.h"

namespace vexmor::emulator {

// A debugger command given once `frame` frames have run, e.g.
// {10, "joy0Left 0"} presses left, {40, "joy0Left 1"} releases it.
struct Input {
  int frame = 0;
  std::string command;
};

struct RunRequest {
  std::string source;                    // the .bas file
  int frames = 120;                      // frames to run in total
  std::vector<Input> inputs;             // in any order
  std::vector<int> dumps;                // earlier frames whose RAM is kept too
  std::vector<std::string> stella_args;  // whole-run switches, e.g. "-holdreset"
  std::string work_dir;                  // created if needed; ROM and outputs go here
  std::string kernel_dir;                // empty: the source tree's kernel
  tools::TvSystem tv = tools::TvSystem::ntsc;  // vexmor-build --tv; PAL frames are 312 lines
  std::string rom;                       // vexmor-build --rom ("2k", "8k", ...); empty: the program's own size
  bool frame_lengths = false;            // log every frame's line count (frame_lengths below)
};

struct RunResult {
  bool ok = false;
  std::string error;                     // why the build or the run failed
  std::string build_report;              // what vexmor-build printed
  std::array<std::uint8_t, 128> ram{};   // $80-$FF after the last frame
  std::map<int, std::array<std::uint8_t, 128>> ram_at;  // after each requested dump frame
  std::map<std::string, int> symbols;    // from the .sym file
  std::vector<int> odd_frames;           // frames that ended a frame not 262 (PAL 312) lines long
  std::map<int, int> frame_lengths;      // with request.frame_lengths: frame (1 = the first) -> lines
  std::string log;                       // Stella's output, logged traps included
  std::string snapshot;                  // PNG of the last frame
  std::string rom;                       // the cartridge image

  // RAM byte of a symbol in $80-$FF ("a", "player0x", "score+2"), or -1;
  // after the last frame, or after `frame` when that frame was dumped.
  int value(const std::string& name) const;
  int value_at(const std::string& name, int frame) const;
  // Address of a symbol ("score+2" adds), or -1.
  int address(const std::string& name) const;
};

RunResult run_program(const RunRequest& request);

// The source tree's kernel folder (baked in at build time).
std::string default_kernel_dir();

}  // namespace vexmor::emulator
