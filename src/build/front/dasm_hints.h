// What an assembler message means for the BASIC line it came from, and
// how to fix that line. Platform-free: text in, text out.
#pragma once

#include <string>
#include <string_view>

namespace vexmor::tools {

// The message for a DASM error in the code of one BASIC line: the cause and
// the fix in BASIC terms, then DASM's own words and the failing assembly.
// `source_line` is the BASIC line's text; `from_asm_block` says the
// failing line was copied from an asm block; `short_branches` says why the
// line's branches were compiled short ("--no-smartbranching", or the remark
// that turned smart branching off), "" when they were not.
std::string explain_dasm_error(std::string_view dasm_message, std::string_view code, std::string_view source_line,
                               bool from_asm_block, std::string_view short_branches = "");

// The message for a name DASM could not find (a variable, register or
// kernel routine), with the nearest known name.
std::string explain_unknown_name(std::string_view name);

// What a compiler message needs added to be understood, or "".
std::string explain_compiler_message(std::string_view message);

}  // namespace vexmor::tools
