// The line tokenizer: the slots that operator spacing and then a split at
// blanks would give a raw line, worked out from bit masks of the line
// without writing the spaced text.
#pragma once

#include "statement.h"

namespace vexmor {

// A raw line is at most this many characters (one read).
inline constexpr int kMaxLineLength = 499;

// What the split found beyond the statement's shape.
struct SplitResult {
  int used = 0;            // slots that received characters (or were passed)
  int overflow_slot = -1;  // first slot whose text did not fit, or 50
  int colons = -1;         // slots that begin with ":" (-1 when it cannot tell)
  int length = -1;         // characters before the terminator
};

// Spaces `raw` and cuts it into the slots of `s`: operators get one blank
// before and after, so each becomes a token, except after "player0:",
// "player1:" and "data:"; the minus sign of a " step -" stays on its
// number; blanks separate tokens. `blankrun` is the split's memory of a
// blank just seen; it outlives a line. Characters that do not fit a slot,
// and tokens beyond slot 49, are not stored; the result says where that
// first happened. Every slot up to the last one reached gets its text and
// length whatever it held, so only the slots after it need to be empty
// beforehand. `raw` holds the line's `length` characters (at most
// kMaxLineLength; a NUL among them ends the line there), followed by
// simd::kOverread readable bytes that are not the line's; a slot's bytes
// after its text are left as they come (no terminator).
SplitResult tokenize(const char* raw, int length, Statement& s, bool& blankrun);

// Moves slots k..48 up by one; slot k keeps its text. Slots from `extent`
// on must be empty, which spares moving them.
void shiftdata(Statement& s, int k, int extent = kSlots);

// Removes `count` slots from `first` on; the last `count` slots keep their
// old texts. Slots from `extent` on must be empty.
void compressdata(Statement& s, int first, int count, int extent = kSlots);

}  // namespace vexmor
