// The build pipeline: BASIC source -> compiler (in-process) -> DASM with the
// kernel -> a checked 4 KB image with its listing and symbols.
#pragma once

#include <iosfwd>

#include "build/options/build_options.h"

namespace vexmor::tools {

struct ProfileResult;

// Returns the process exit status. Messages go to `report`; on any failure
// no image is left at the output path. With --profile, `profiled` (when
// given) receives the profile's figures.
int build_cartridge(const BuildOptions& options, std::ostream& report, ProfileResult* profiled = nullptr);

}  // namespace vexmor::tools
