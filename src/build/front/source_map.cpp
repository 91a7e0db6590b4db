/*
 * Finds the BASIC line behind a label or an assembly line, using tables the constructor builds
 * once from the compiler's marks. One table holds label lines only and the other adds asm block
 * lines; both are searched for the last mark at or before the line asked for, so the marks must
 * come in ascending output order. Where the marks cannot answer, the source or assembly text
 * itself is searched. Line numbers start at 1, and 0 means not found.
 */
#include "build/front/source_map.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <iterator>
#include <utility>

namespace vexmor::tools {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The source line of the last mark at or before `asm_line`, or 0.
int line_at(const std::vector<std::pair<int, int>>& marks, int asm_line) {
  const auto after = std::upper_bound(marks.begin(), marks.end(), std::pair<int, int>(asm_line, INT_MAX));
  return after == marks.begin() ? 0 : std::prev(after)->second;
}

bool is_symbol_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

}  // namespace

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final newline starts no further line, and empty text gives no lines at all.
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    auto line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

SourceMap::SourceMap(std::string_view source, std::string_view assembly, std::vector<LineMark> marks)
    : asm_lines_(split_lines(assembly)), source_lines_(split_lines(source)), marks_(std::move(marks)) {
  // Reads marks_, not `marks`, which was moved from above.
  for (const auto& mark : marks_) {
    code_to_source_.emplace_back(mark.output_line, mark.source_line);
    if (mark.label.empty()) continue;  // a line of an asm block
    // emplace keeps the first line when a label comes twice.
    label_lines_.emplace(mark.label, mark.source_line);
    asm_to_source_.emplace_back(mark.output_line, mark.source_line);
  }
}

int SourceMap::line_of_label(const std::string& label) const {
  const auto it = label_lines_.find(label);
  if (it != label_lines_.end()) return it->second;
  // A line the compiler stopped on before writing its label line: its own
  // label is its first word (also for a tab-indented line).
  for (std::size_t i = 0; i < source_lines_.size() && !label.empty(); ++i) {
    const auto text = trim(source_lines_[i]);
    // The whole first word must match: label 10 finds "10 x = 1" but not "100 x = 1". An empty
    // label is kept out by the loop condition, as it would match a blank line.
    if (text.rfind(label, 0) == 0 &&
        (text.size() == label.size() || std::isspace(static_cast<unsigned char>(text[label.size()])))) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

int SourceMap::line_of_asm_line(int asm_line) const { return line_at(asm_to_source_, asm_line); }

int SourceMap::line_of_code(int asm_line) const { return line_at(code_to_source_, asm_line); }

int SourceMap::last_line() const {
  return asm_to_source_.empty() ? 0 : asm_to_source_.back().second;
}

int SourceMap::first_asm_use(const std::string& symbol) const {
  for (std::size_t i = 0; i < asm_lines_.size(); ++i) {
    const auto& line = asm_lines_[i];
    // Text in the first column is a label being defined, not a use, so such lines are skipped.
    if (line.empty() || !std::isspace(static_cast<unsigned char>(line[0]))) continue;
    const auto code = std::string_view(line).substr(0, line.find(';'));
    // A hit inside a longer name does not end the search: for "x" in "lda max,x" the first hit is
    // in "max", and the second one counts.
    for (auto pos = code.find(symbol); pos != std::string_view::npos;
         pos = code.find(symbol, pos + 1)) {
      const bool starts = pos == 0 || !is_symbol_char(code[pos - 1]);
      const auto after = pos + symbol.size();
      const bool ends = after == code.size() || !is_symbol_char(code[after]);
      if (starts && ends) return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

}  // namespace vexmor::tools
