// vexmor-build --profile N: the built image run in the profiler's emulator
// for N frames; the costliest lines printed, every line in GAME.profile.tsv.
#pragma once

#include <iosfwd>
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
int profile(const BuildOptions& options, const BuiltProgram& built, std::ostream& report,
            ProfileResult* result = nullptr);

// The input file's lines as the profiler's steps; false with `error` set
// for a line the profiler cannot play.
bool profile_steps(const std::vector<FrameInput>& inputs, std::vector<ProfileStep>& steps, std::string& error);

}  // namespace vexmor::tools
