// The build's language on top of the dialect: constants, >= and <=,
// values on the left of a comparison, else, and expressions. Each BASIC
// line is lowered into dialect lines the compiler already compiles (with an
// asm block where the dialect has no form), and every dialect line keeps
// the number of the BASIC line it came from, so messages of the compiler
// and the assembler land on the BASIC line. A line without the new forms
// comes out as it went in, byte for byte.
//
// The lowering trusts the checker: a line it cannot read is passed on as
// it is, and the checker has said why.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "expression_code.h"

namespace vexmor::lower {

struct LoweredProgram {
  std::string source;        // the dialect program
  std::vector<int> origin;   // for each line of `source`, its BASIC line (1-based)
  bool changed = false;      // false: `source` is the program as given
};

LoweredProgram lower_program(std::string_view source);

// Where a message about line `line`, column `column` (0: none) of the
// lowered program belongs in `basic`, the program it was lowered from: the
// BASIC line, and the column of the same word there (0 when it is not
// there, as a word the lowering wrote itself).
struct Place {
  int line = 0;
  int column = 0;
};
Place basic_place(const LoweredProgram& lowered, std::string_view basic, int line, int column);

}  // namespace vexmor::lower
