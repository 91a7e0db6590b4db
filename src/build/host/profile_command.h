// vexmor-build --profile N: the built image run in the profiler's emulator
// for N frames; the costliest lines printed, every line in GAME.profile.tsv.
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "build/options/build_options.h"
#include "build/host/frame_check.h"
#include "build/host/profile_run.h"

namespace vexmor::tools {

// Whether the profiler can run here; otherwise says what is missing (before
// the build, as --run does for Stella).
bool can_profile(const BuildOptions& options, std::ostream& report);

// Removes GAME.profile.tsv of an earlier build.
void remove_profile(const BuildOptions& options);

// Runs the profile of the image just built and reports it, keeping the
// figures in `result` when given. Returns the exit status: 1 when the input
// file is bad or the run fails.
int profile(const BuildOptions& options, const BuiltProgram& built, const std::vector<FrameInput>& inputs,
            std::ostream& report, ProfileResult* result = nullptr);

// For the frame check: the lines that took the most time in the long frame
// furthest from the TV's line count, as notes on their lines, and how the
// main loop's and the vblank line's time compare with their budgets. Says
// what is missing instead when the profiler cannot run here.
void name_long_frame_lines(const BuildOptions& options, const BuiltProgram& built,
                           const std::vector<ProfileStep>& steps, std::ostream& report);

// How many lines the frame check names.
inline constexpr int kNamedLines = 5;

// The input file's lines as the profiler's steps, RAM names looked up in
// `symbols`; false with `problem` set (on its line and column of the file
// `input_name`) for a line the profiler cannot play.
bool profile_steps(const std::vector<FrameInput>& inputs, const std::map<std::string, int>& symbols,
                   const std::string& input_name, std::vector<ProfileStep>& steps, Diagnostic& problem);


}  // namespace vexmor::tools
