#include "build/front/source_map.h"

#include <algorithm>
#include <cctype>

namespace vexmor::tools {
namespace {

// The compiler cuts physical lines longer than this into pieces.
constexpr std::size_t kLongestLine = 499;

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A label-and-comment line: "." label " ; " source text, label in column 1.
// A tab-indented source line gives a label with a tab in it; a one-word
// one puts the comment on the next line (" ; <text>").
bool parse_label_line(const std::vector<std::string>& lines, std::size_t i, std::string& label,
                      std::string_view& text) {
  const std::string& line = lines[i];
  if (line.size() < 2 || line[0] != '.') return false;
  const auto sep = line.find(" ; ");
  if (sep == std::string::npos) {
    if (line[1] != '\t' || i + 1 >= lines.size() || lines[i + 1].rfind(" ; ", 0) != 0) return false;
    label = line.substr(1);
    text = std::string_view(lines[i + 1]).substr(3);
    return true;
  }
  if (sep < 2) return false;
  label = line.substr(1, sep - 1);
  if (label.find(' ') != std::string::npos) return false;
  text = std::string_view(line).substr(sep + 3);
  return true;
}

bool is_symbol_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

}  // namespace

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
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

SourceMap::SourceMap(std::string_view source, std::string_view assembly)
    : asm_lines_(split_lines(assembly)), source_lines_(split_lines(source)) {
  const auto& source_lines = source_lines_;
  // Walk the source alongside the label lines: each label line belongs to
  // the next source line with the same text, or to the current long line
  // when it is one of its pieces.
  std::size_t next = 0;  // index of the first source line not yet matched
  int current = 0;       // 1-based line of the last match
  for (std::size_t i = 0; i < asm_lines_.size(); ++i) {
    std::string label;
    std::string_view text;
    if (!parse_label_line(asm_lines_, i, label, text)) continue;
    const auto wanted = trim(text);
    int found = 0;
    if (current > 0 && source_lines[current - 1].size() > kLongestLine &&
        source_lines[current - 1].find(wanted) != std::string::npos) {
      found = current;
    }
    for (std::size_t j = next; !found && j < source_lines.size(); ++j) {
      const auto& candidate = source_lines[j];
      if (trim(candidate) == wanted ||
          (candidate.size() > kLongestLine && candidate.find(wanted) != std::string::npos)) {
        found = static_cast<int>(j) + 1;
      }
    }
    if (!found) found = current > 0 ? current : 1;  // text changed by the compiler
    current = found;
    next = static_cast<std::size_t>(found);
    label_lines_.emplace(label, found);
    asm_to_source_.emplace_back(static_cast<int>(i) + 1, found);
  }
}

void SourceMap::translate(std::vector<int> origin, std::string_view shown) {
  origin_ = std::move(origin);
  shown_lines_ = split_lines(shown);
}

int SourceMap::shown(int line) const {
  if (origin_.empty() || line < 1) return line;
  return line <= static_cast<int>(origin_.size()) ? origin_[static_cast<std::size_t>(line - 1)] : origin_.back();
}

int SourceMap::line_of_label(const std::string& label) const {
  const auto it = label_lines_.find(label);
  if (it != label_lines_.end()) return shown(it->second);
  // A line the compiler stopped on before writing its label line: its own
  // label is its first word (also for a tab-indented line).
  for (std::size_t i = 0; i < source_lines_.size() && !label.empty(); ++i) {
    const auto text = trim(source_lines_[i]);
    if (text.rfind(label, 0) == 0 &&
        (text.size() == label.size() || std::isspace(static_cast<unsigned char>(text[label.size()])))) {
      return shown(static_cast<int>(i) + 1);
    }
  }
  return 0;
}

int SourceMap::line_of_asm_line(int asm_line) const {
  int line = 0;
  for (const auto& [at, source] : asm_to_source_) {
    if (at > asm_line) break;
    line = source;
  }
  return shown(line);
}

int SourceMap::line_of_code(int asm_line) const {
  int statement = 0;
  for (const auto& [at, source] : asm_to_source_) {
    if (at > asm_line) break;
    statement = source;
  }
  if (statement == 0 || asm_line < 1 || asm_line > static_cast<int>(asm_lines_.size())) return shown(statement);
  const auto code = trim(asm_lines_[asm_line - 1]);
  // Blocks are short: look a bounded way ahead for the copied line.
  constexpr int kBlockSearch = 500;
  for (int i = statement; !code.empty() && i < static_cast<int>(source_lines_.size()) && i < statement + kBlockSearch;
       ++i) {
    if (trim(source_lines_[i]) == code) return shown(i + 1);
  }
  return shown(statement);
}

int SourceMap::last_line() const {
  return asm_to_source_.empty() ? 0 : shown(asm_to_source_.back().second);
}

int SourceMap::first_asm_use(const std::string& symbol) const {
  for (std::size_t i = 0; i < asm_lines_.size(); ++i) {
    const auto& line = asm_lines_[i];
    if (line.empty() || !std::isspace(static_cast<unsigned char>(line[0]))) continue;
    const auto code = std::string_view(line).substr(0, line.find(';'));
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
