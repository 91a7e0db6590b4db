// The statement dispatcher.
#pragma once

#include "context.h"
#include "statement.h"

namespace vexmor {

// Compiles `s` and every statement after a ":" in it. An `if` or a `rem`
// takes the rest of the line. Slots from `extent` on are known to be empty,
// which spares looking at them.
void keywords(Context& ctx, Statement& s, int extent = kSlots);

}  // namespace vexmor
