// Reads what DASM printed: located errors (with -E2: "file:line: error: ..."),
// the unresolved symbols (listed without a line), and the ROM-space echo.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexmor::tools {

struct AsmError {
  std::string file;  // as DASM names it: the include's name
  int line = 0;
  std::string message;
};

struct DasmReport {
  std::vector<AsmError> errors;
  std::vector<std::string> unresolved;
  std::vector<std::string> notes;  // other lines that say "error" (e.g. from an echo)
  std::vector<std::string> unopened;  // files DASM could not open (only a warning to DASM)
  std::optional<long> rom_left;
  std::map<int, long> bank_rom_left;  // bank -> bytes left, for a bank-switched image
};

DasmReport read_dasm_output(std::string_view output);

}  // namespace vexmor::tools
