// What --profile prints and writes: the costliest lines, the worst frame
// against the budget, and GAME.profile.tsv with every row.
#pragma once

#include <string>
#include <vector>

#include "build_options.h"
#include "profile_run.h"

namespace vexmor::tools {

// How many of the costliest lines the command prints.
inline constexpr int kCostliestLines = 10;

// The printed report; `source` holds the program's lines (for their text).
std::string profile_summary(const ProfileResult& result, const std::vector<std::string>& source, int frames,
                            TvSystem tv);

// The TSV: a header, then one row per line that ran (and the rows of the
// frame drawing and power-on), tab-separated:
//   line cycles runs per_frame worst_frame main vblank text
std::string profile_tsv(const ProfileResult& result, const std::vector<std::string>& source, int frames);

// GAME.profile.tsv for the image GAME.bin (a name without .bin gets the suffix added).
std::string profile_tsv_path(const std::string& image);

// The BASIC lines of `rows` that took the most time, at most `count`,
// costliest first (the rows of the drawing and power-on left out).
std::vector<ProfileRow> costliest_lines(const std::vector<ProfileRow>& rows, int count);

}  // namespace vexmor::tools
