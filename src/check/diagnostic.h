// A message about one place in the program, in the form editors parse:
// "game.bas:LINE:COLUMN: error: ..." (or warning).
#pragma once

#include <string>

namespace vexmor::check {

enum class Severity { warning, error };

struct Diagnostic {
  int line = 0;    // 1-based physical line; 0 when it belongs to no line
  int column = 0;  // 1-based column; 0 when it belongs to the whole line
  Severity severity = Severity::error;
  std::string message;  // what is wrong, then how to fix it
};

}  // namespace vexmor::check
