// The checker: reads every line of a program with the dialect's grammar
// before it is compiled and reports what cannot work (errors) and what
// compiles into something other than it reads (warnings), each with the
// fix. Platform-free: text in, messages out, no files or processes.
#pragma once

#include <string_view>
#include <vector>

#include "diagnostic.h"

namespace vexmor::check {

// Messages for `source` (tidied with tidy_source), in line order.
std::vector<Diagnostic> check_program(std::string_view source);

}  // namespace vexmor::check
