// Maps places in the generated assembly back to physical lines of the BASIC
// source, from the line marks the compiler made as it wrote the assembly
// (vexmor::LineMark): one for every statement line's label line, one for
// every line copied from an asm block.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "vexmor/compiler.h"

namespace vexmor::tools {

using vexmor::LineMark;

// Splits text into lines without their line ends ("\n", "\r\n").
std::vector<std::string> split_lines(std::string_view text);

class SourceMap {
 public:
  SourceMap() = default;
  // `marks` are the compiler's for `assembly`, compiled from `source`.
  SourceMap(std::string_view source, std::string_view assembly, std::vector<LineMark> marks);

  // Physical line (1-based) of the statement with this label, or 0.
  int line_of_label(const std::string& label) const;
  // Physical line of the statement whose code contains assembly line
  // `asm_line` (1-based): the last label line at or before it, or 0.
  int line_of_asm_line(int asm_line) const;
  // Like line_of_asm_line, but a line copied from an asm block maps to its
  // own source line.
  int line_of_code(int asm_line) const;
  // Physical line of the last statement that reached the assembly, or 0.
  int last_line() const;
  // First assembly line (1-based) using `symbol` as an operand, or 0.
  int first_asm_use(const std::string& symbol) const;
  // The compiler's marks for the assembly, in order (see vexmor::LineMark).
  const std::vector<LineMark>& marks() const { return marks_; }
  const std::vector<std::string>& asm_lines() const { return asm_lines_; }
  const std::vector<std::string>& source_lines() const { return source_lines_; }
  // The side file of dim aliases, kept for messages about its lines.
  void set_side_file(std::string_view text) { side_lines_ = split_lines(text); }
  const std::vector<std::string>& side_lines() const { return side_lines_; }

 private:
  std::vector<std::string> asm_lines_;
  std::vector<std::string> source_lines_;
  std::vector<std::string> side_lines_;
  std::vector<LineMark> marks_;
  std::map<std::string, int> label_lines_;
  std::vector<std::pair<int, int>> asm_to_source_;  // (asm line, source line) of each label line
  std::vector<std::pair<int, int>> code_to_source_;  // the same with the asm block lines
};

}  // namespace vexmor::tools
