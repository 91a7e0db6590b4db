// Maps places in the generated assembly back to physical lines of the BASIC
// source. The compiler writes one `.<label> ; <source text>` line for every
// statement line it compiles, in order; block lines (data, asm, player) get
// none, and a physical line longer than the compiler's line buffer is
// compiled as several pieces, each with its own label line.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vexmor::tools {

// Splits text into lines without their line ends ("\n", "\r\n").
std::vector<std::string> split_lines(std::string_view text);

class SourceMap {
 public:
  SourceMap() = default;
  SourceMap(std::string_view source, std::string_view assembly);

  // Makes every line this map reports a line of `shown`, the program the
  // source was lowered from: line n of the source came from line
  // origin[n - 1] of it. statement_lines() keeps the source's numbers.
  void translate(std::vector<int> origin, std::string_view shown);

  // Physical line (1-based) of the statement with this label, or 0.
  int line_of_label(const std::string& label) const;
  // Physical line of the statement whose code contains assembly line
  // `asm_line` (1-based): the last label line at or before it, or 0.
  int line_of_asm_line(int asm_line) const;
  // Like line_of_asm_line, but a line copied from an asm block maps to its
  // own source line (found by its text after the statement's line).
  int line_of_code(int asm_line) const;
  // Physical line of the last statement that reached the assembly, or 0.
  int last_line() const;
  // First assembly line (1-based) using `symbol` as an operand, or 0.
  int first_asm_use(const std::string& symbol) const;
  // (assembly line, physical line) of every statement's label line, in order.
  const std::vector<std::pair<int, int>>& statement_lines() const { return asm_to_source_; }
  const std::vector<std::string>& asm_lines() const { return asm_lines_; }
  const std::vector<std::string>& source_lines() const { return origin_.empty() ? source_lines_ : shown_lines_; }
  // The side file of dim aliases, kept for messages about its lines.
  void set_side_file(std::string_view text) { side_lines_ = split_lines(text); }
  const std::vector<std::string>& side_lines() const { return side_lines_; }

 private:
  std::vector<std::string> asm_lines_;
  std::vector<std::string> source_lines_;
  std::vector<std::string> side_lines_;
  std::map<std::string, int> label_lines_;
  std::vector<std::pair<int, int>> asm_to_source_;  // (asm line, source line)
  std::vector<int> origin_;                          // see translate()
  std::vector<std::string> shown_lines_;
  int shown(int line) const;
};

}  // namespace vexmor::tools
