// The readable two-step tokenizer the fast one is checked against:
// spaceoperators writes the spaced text, splittokens cuts it into slots.
#pragma once

#include "statement.h"
#include "tokenizer.h"

namespace vexmor {

// Spacing puts at most two blanks around every character, so the spaced
// text of a raw line always fits here: nothing is pushed off the end.
inline constexpr int kSpacedSize = 3 * kMaxLineLength + 1;

// Writes the spaced form of `raw` into `spaced` (kSpacedSize characters):
// operators get one blank before and after, so each becomes a token.
// Spacing stops at "player0:", "player1:" and "data:"; the minus sign of a
// " step -" stays on its number.
void spaceoperators(const char* raw, char* spaced);

// Cuts the spaced text at blanks into the slots of `s`, which must be
// cleared. `blankrun` is the split's memory of a blank just seen; it
// outlives a line. Characters that do not fit a slot, and tokens beyond
// slot 49, are not stored; the result says where that first happened
// (`colons` and `length` stay -1).
SplitResult splittokens(const char* spaced, Statement& s, bool& blankrun);

}  // namespace vexmor
