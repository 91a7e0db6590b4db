// The compilation driver: the main loop over source lines.
#pragma once

#include "context.h"
#include "statement.h"

namespace vexmor {

// Reads and compiles every line, then writes the closing lines and the side
// file. Ends early by throwing CompileError.
void run_driver(Context& ctx);

// Rewrites an `if` whose condition is joined by "&&" into a nested `if`,
// and one joined by "||" into `main` and `second`. Returns true when
// `second` received a statement, and then sets `*second_extent` to the
// slots of `second` that may hold text; on entry it says the same of what
// `second` holds from before (without it, every slot may). Slot 1 of
// `main` begins with "if"; its slots from `extent` on are empty.
bool rewrite_compound(Context& ctx, Statement& main, Statement& second,
                      int extent = kSlots, int* second_extent = nullptr);

}  // namespace vexmor
