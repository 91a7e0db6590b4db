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
// `second` received a statement. Slot 1 of `main` begins with "if".
bool rewrite_compound(Context& ctx, Statement& main, Statement& second);

}  // namespace vexmor
