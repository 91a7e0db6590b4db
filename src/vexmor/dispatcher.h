// The statement dispatcher.
#pragma once

#include "context.h"
#include "statement.h"

namespace vexmor {

// Compiles `s` and every statement after a ":" in it. An `if` or a `rem`
// takes the rest of the line.
void keywords(Context& ctx, Statement& s);

}  // namespace vexmor
