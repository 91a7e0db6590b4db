// Banks of a program for a bank-switched cartridge, read from the source
// before it is compiled. `bank N` lines (N from 2 to 8) start bank N; the
// lines before the first one are bank 1. `goto L bankN`, `gosub L bankN` and
// `then L bankN` reach label L in bank N.
//
// The plan rewrites the source for the compiler, line for line (so every
// message keeps its line): a `bank N` line becomes a remark, a suffix naming
// the label's own bank is dropped, and a jump into another bank becomes a
// jump to a numbered stub (`goto vx_far_3`) that the layout writes into the
// calling bank; a far gosub becomes a goto to its own stub, which makes the
// return (see bank_layout.h). Lines that need no change keep every byte.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "vexmor/dialect.h"
#include "words/diagnostic.h"
#include "words/words.h"

namespace vexmor::tools {

inline constexpr int kMaxBanks = dialect::kMaxBanks;

// One jump or call from a line of `from_bank` to `label` in `to_bank`.
struct FarJump {
  std::string stub;  // the name the rewritten line jumps to
  std::string label;
  int from_bank = 1;
  int to_bank = 1;
  bool call = false;  // gosub: the callee's return comes back to the line after it
};

struct BankPlan {
  int banks = 1;                        // the highest bank with a `bank` line, or 1
  std::map<int, int> first_line;        // bank -> its `bank N` line (1-based); not bank 1
  std::map<std::string, int> label_bank;
  std::vector<FarJump> far;             // a goto stub for each (label, calling bank); one stub a gosub
  std::string source;                   // the source as the compiler reads it
  std::vector<Diagnostic> errors;
};

BankPlan plan_banks(std::string_view source);

using check::bank_suffix;

}  // namespace vexmor::tools
