// The checker: reads every line of a program with the dialect's grammar
// before it is compiled and reports what cannot work (errors) and what
// compiles into something other than it reads (warnings), each with the
// fix. Platform-free: text in, messages out, no files or processes.
#pragma once

#include <set>
#include <string_view>
#include <vector>

#include "words/diagnostic.h"

namespace vexmor::check {

using tools::Diagnostic;
using tools::Severity;

// Messages for `source` (tidied with tidy_source), in line order.
std::vector<Diagnostic> check_program(std::string_view source);

// The line of the program's first asm statement, or 0.
int first_asm_block(std::string_view source);

// The kernel parts `source` (tidied) uses: the `part` of each row of
// dialect::kKernelParts that a word of it names (see there). Remarks and the
// lines of data and sprite blocks name none.
std::set<std::string_view> kernel_parts_used(std::string_view source);

// Whether the kernel or the console already defines `name` (a RAM name, a
// register, a routine), so a dim or a data table cannot take it. Names
// beginning with "vx_" are the kernel's own.
bool is_kernel_name(std::string_view name);

}  // namespace vexmor::check
