// The statement dispatcher.
#pragma once

#include "context.h"
#include "statement.h"

namespace vexmor {

// Compiles the statement `v` refers to and every statement after a ":" in
// it. An `if` or a `rem` takes the rest of the line. `colons` is the number
// of its slots that begin with ":", when the caller knows it.
void keywords(Context& ctx, const View& v, int colons = -1);

// The same for a statement of its own, whose slots from `extent` on are
// empty.
void keywords(Context& ctx, Statement& s, int extent = kSlots);

}  // namespace vexmor
