/*
 * Sorts DASM's printed output into a DasmReport in one pass, giving each line to the first test
 * that accepts it, with in_symbol_list as the only state carried from line to line besides the
 * report itself.
 */
#include "dasm_report.h"

#include <regex>

#include "source_map.h"

namespace vexmor::tools {

DasmReport read_dasm_output(std::string_view output) {
  static const std::regex located(R"(^(\S+):(\d+): error: (.*)$)");
  static const std::regex rom_left(R"((-?\d+)\s+bytes of ROM space left)");
  static const std::regex bank_left(R"((-?\d+)\s+bytes of ROM space left in bank (\d+))");
  static const std::regex symbol(R"(^(\S+)\s+\S+\s+\?\?\?\?)");
  DasmReport report;
  bool in_symbol_list = false;
  for (const auto& line : split_lines(output)) {
    std::smatch m;
    if (line.rfind("--- Unresolved Symbol List", 0) == 0) {
      in_symbol_list = true;
    } else if (line.rfind("---", 0) == 0) {
      in_symbol_list = false;
    } else if (in_symbol_list && std::regex_search(line, m, symbol)) {
      report.unresolved.push_back(m[1]);
    } else if (std::regex_search(line, m, located)) {
      report.errors.push_back({m[1], std::stoi(m[2]), m[3]});
    } else if (std::regex_search(line, m, bank_left)) {
      // Matched before rom_left is tried, because that pattern fits these lines too: "12 bytes of
      // ROM space left in bank 2" stores 12 under bank 2.
      report.bank_rom_left[std::stoi(m[2])] = std::stol(m[1]);
    } else if (std::regex_search(line, m, rom_left)) {
      report.rom_left = std::stol(m[1]);
    } else if (line.find("error") != std::string::npos) {
      report.notes.push_back(line);
    }
  }
  return report;
}

}  // namespace vexmor::tools
