// The statement dispatcher.
#pragma once

#include "context.h"
#include "statement.h"

namespace vexmor {

// Compiles the statement `line` shows and every statement after a ":" in
// it. An `if` or a `rem` takes the rest of the line. `colons` is the number
// of its slots that begin with ":", when the caller knows it.
void keywords(Context& ctx, const Tokens& line, int colons = -1);

}  // namespace vexmor
