// vexmor-build --check-frames N: the built image run headless in Stella for
// N frames, counting the frames whose line count is not the TV system's (a
// rolling picture on a TV, which emulators forgive).
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "build/host/profile_run.h"
#include "build/options/build_options.h"
#include "build/options/frame_input.h"
#include "words/diagnostic.h"

namespace vexmor::tools {

struct FrameReport {
  int frames = 0;        // frames checked
  int odd = 0;           // of those, not the TV system's line count
  int worst_frame = 0;   // the odd frame furthest from it (1 = the first)
  int worst_lines = 0;   // its line count; 0 when past the longest counted
  int unsynced = 0;      // frames with no sync at all: the program stopped calling drawscreen
  int first_unsynced = 0;
};

// Longest frame the check tells apart; longer ones are counted as odd.
inline constexpr int kLongestCountedFrame = 700;

// The debugger script: a logged trap for every line count (each VSYNC write),
// the inputs at their frames, `frames` frames, then quit.
std::string frame_check_script(int frames, std::vector<FrameInput> inputs);

// The line counts the traps of frame_check_script logged, by the frame
// number Stella logs at the sync that ends the frame (frame k ends at the
// sync logged as k + 1); 0 for a frame longer than kLongestCountedFrame.
std::map<int, int> logged_frame_lengths(const std::string& log);

// The check's figures from line counts keyed as logged_frame_lengths keys them.
FrameReport frame_report(const std::map<int, int>& lengths, int frames, int expected, int settle);

// What the traps of frame_check_script logged, ignoring the first `settle`
// frames (the power-on frame has no sync before it).
FrameReport read_frame_log(const std::string& log, int frames, int expected, int settle);

// Reads options.frame_input (when given) and prints its problems; false when
// it cannot be read or has an error (with --strict, also a warning).
bool read_frame_inputs(const BuildOptions& options, DiagnosticPrinter& printer, std::vector<FrameInput>& inputs);

// Whether the check runs in the profiler's emulator rather than Stella: for
// more frames than Stella's log tells apart, or inputs that flip switches or wait.
bool frame_check_needs_engine(const BuildOptions& options, const std::vector<FrameInput>& inputs);

// What the check lacks to run in the profiler's emulator when it must; "" when
// nothing is missing or it runs in Stella.
std::string frame_engine_missing(const BuildOptions& options, const std::vector<FrameInput>& inputs);

// Runs options.output for options.check_frames frames with the player's
// `inputs` (in Stella; in the profiler's emulator for more than
// kMostStellaFrames frames or when they flip switches or wait) and prints the result: a warning for odd frames (an error with
// --strict), with the lines that took the most time. Returns the exit
// status: 1 when the run fails, the inputs cannot be played, or --strict
// meets odd frames.
int check_frames(const BuildOptions& options, const BuiltProgram& built, const std::vector<FrameInput>& inputs,
                 std::ostream& report, DiagnosticPrinter& printer);

}  // namespace vexmor::tools
