// What --profile prints and writes: the costliest lines, the worst frame
// against the budget, and GAME.profile.tsv with every row.
#pragma once

#include <string>
#include <vector>

#include "build/options/build_options.h"

namespace vexmor::tools {

// A row's figures: a BASIC line ("12") or a word for the frame drawing
// ("drawscreen") and power-on ("startup"). Cycles in the main loop and in
// the vblank line are apart; a row's total also counts the drawing's.
struct ProfileRow {
  std::string line;
  long cycles = 0;
  long runs = 0;
  long main = 0;
  long hook = 0;
};

struct ProfileFrame {
  int lines = 0;
  long main = 0;      // the main loop's cycles (with the routines it calls)
  long hook = 0;      // the vblank line's
  long drawing = 0;   // drawscreen's own
  long startup = 0;   // power-on's
  bool synced = true; // false: cut off without a sync (the program stopped calling drawscreen)
};

struct ProfileResult {
  bool ok = false;
  std::string error;                    // for the user, when not ok
  std::vector<ProfileFrame> frames;     // frames[0] is frame 1
  std::vector<ProfileRow> rows;         // costliest first
  int worst_frame = 0;                  // the frame of the largest program time (1-based), 0: none judged
  std::vector<ProfileRow> worst_rows;   // its rows
  int long_frame = 0;                   // the long frame furthest from the TV's line count, 0: none
  std::vector<ProfileRow> long_rows;
};

// The engine's output, one record a line: "frame LINES MAIN HOOK DRAWING
// STARTUP SYNCED", "row LINE CYCLES RUNS MAIN HOOK", "worst FRAME" and its
// "worstrow LINE CYCLES MAIN HOOK", "long FRAME" and its "longrow ...",
// "done"; or "error MESSAGE".
ProfileResult read_profile_output(const std::string& output);

// How many of the costliest lines the command prints.
inline constexpr int kCostliestLines = 10;

// The printed report; `source` holds the program's lines (for their text).
std::string profile_summary(const ProfileResult& result, const std::vector<std::string>& source, int frames,
                            TvSystem tv, bool far_hook = false);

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
