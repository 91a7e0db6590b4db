#include "document.h"

#include <algorithm>

#include "build/options/build_options.h"
#include "build/front/cartridge_front.h"
#include "check/tidy.h"
#include "words/words.h"

namespace vexmor::lsp {

Document::Document(std::string uri, std::string text, int version)
    : uri_(std::move(uri)), text_(std::move(text)), version_(version) {
  analyse();
}

void Document::replace_text(std::string text, int version) {
  text_ = std::move(text);
  version_ = version;
  analyse();
}

void Document::apply_change(Range range, std::string_view replacement, int version) {
  replace_range(text_, range, replacement);
  version_ = version;
  analyse();
}

void Document::analyse() {
  lines_ = split_text_lines(text_);
  has_bom_ = text_.starts_with("\xEF\xBB\xBF");
  const std::string tidied = check::tidy_source(text_);
  index_ = index_program(tidied);
  tools::BuildOptions options;
  options.source = file_name_of(uri_);
  diagnostics_ = tools::compile_cartridge_sources(text_, options).diagnostics;
}

Position Document::position(int line, int byte_column) const {
  if (line < 0 || static_cast<std::size_t>(line) >= lines_.size()) {
    const int last = static_cast<int>(lines_.size()) - 1;
    return {last, utf16_length(lines_.back())};
  }
  const auto bytes = static_cast<std::size_t>(std::max(byte_column + shift(line), 0));
  return {line, utf16_length(lines_[static_cast<std::size_t>(line)], bytes)};
}

Range Document::range_of(const Span& span) const {
  return {position(span.line, span.column), position(span.line, span.column + span.length)};
}

int Document::column_at(Position p) const {
  if (p.line < 0 || static_cast<std::size_t>(p.line) >= lines_.size()) return 0;
  const auto bytes = byte_offset(lines_[static_cast<std::size_t>(p.line)], p.character);
  return std::max(static_cast<int>(bytes) - shift(p.line), 0);
}

Range Document::diagnostic_range(const tools::Diagnostic& d) const {
  const int line = d.line - 1;
  const auto& tidied = index_.lines;
  if (line < 0 || static_cast<std::size_t>(line) >= tidied.size() || !d.file.empty()) return {};
  const std::string& text = tidied[static_cast<std::size_t>(line)];
  if (d.column <= 0) {
    const auto first = text.find_first_not_of(' ');
    const int from = first == std::string::npos ? 0 : static_cast<int>(first);
    return range_of({line, from, static_cast<int>(text.size()) - from});
  }
  const int column = d.column - 1;
  for (const auto& w : check::split_words(text)) {
    if (w.column - 1 == column) return range_of({line, column, static_cast<int>(w.text.size())});
  }
  Span word = word_at(text, line, column);
  if (word.length == 0) word = {line, column, column < static_cast<int>(text.size()) ? 1 : 0};
  return range_of(word);
}

std::string file_name_of(const std::string& uri) {
  const auto slash = uri.find_last_of('/');
  std::string name = slash == std::string::npos ? uri : uri.substr(slash + 1);
  return name.empty() ? "program.bas" : name;
}

}  // namespace vexmor::lsp
