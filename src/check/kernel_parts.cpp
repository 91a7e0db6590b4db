// Which kernel parts a program uses, read from its words with the dialect's
// table, so the build assembles only those.
#include <algorithm>
#include <cctype>

#include "checker.h"
#include "program_checker.h"

namespace vexmor::check {
namespace {

bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Adds the part of each row that names `word`.
void add_parts(std::string_view word, std::set<std::string_view>& parts) {
  for (const auto& row : dialect::kKernelParts) {
    const bool named = row.letters == 0 ? word == row.word
                                        : word.size() >= static_cast<std::size_t>(row.letters) &&
                                              word.substr(0, row.letters) == row.word.substr(0, row.letters);
    if (named) parts.insert(row.part);
  }
}

// Every name in `text` (letters, digits and '_'), and every other character
// but a blank as a word of its own (an operator may need a routine too).
void add_parts_of_text(std::string_view text, std::set<std::string_view>& parts) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    if (is_name_char(text[i])) {
      while (end < text.size() && is_name_char(text[end])) ++end;
    }
    add_parts(text.substr(i, end - i), parts);
    i = end;
  }
}

// The parts the statements `words` of `line` call, a then-part's too.
void add_statement_parts(WordSpan words, std::string_view line, std::set<std::string_view>& parts) {
  for (const WordSpan s : statements_of(words)) {
    const auto* k = keyword_of(s);
    if (k && k->statement == dialect::Statement::rem) continue;
    if (compiles_to_stores(s, line)) continue;  // the build's stores call no routine
    const std::size_t then = k && k->statement == dialect::Statement::if_ ? then_position(s) : s.size();
    for (const Word& w : s.first(std::min(then + 1, s.size()))) add_parts_of_text(w.text, parts);
    if (then + 1 < s.size()) add_statement_parts(s.subspan(then + 1), line, parts);
  }
}

}  // namespace

bool compiles_to_stores(WordSpan s, std::string_view line) {
  using dialect::Statement;
  const auto* k = keyword_of(s);
  if (!k || (k->statement != Statement::pfpixel && k->statement != Statement::pfhline &&
             k->statement != Statement::pfvline)) {
    return false;
  }
  const std::size_t count = k->statement == Statement::pfpixel ? 2 : 3;
  if (s.size() != 1 + count && s.size() != 2 + count) return false;
  // Only words apart by blanks, so the compiler's tokens are these words.
  const auto begin = static_cast<std::size_t>(s.front().column - 1);
  const auto end = static_cast<std::size_t>(s.back().column - 1) + s.back().text.size();
  if (end > line.size() || line.substr(begin, end - begin).find_first_not_of(
                               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$% ") != std::string_view::npos) {
    return false;
  }
  long v[3] = {};
  for (std::size_t i = 0; i < count; ++i) {
    v[i] = constant_value(s[1 + i].text);
    if (v[i] < 0 || v[i] > 255) return false;
  }
  constexpr long kColumns = 32, kRows = 11;
  if (k->statement == Statement::pfpixel) return v[0] < kColumns && v[1] < kRows;
  if (k->statement == Statement::pfhline) return v[1] < kRows && std::min(v[0], v[2]) < kColumns;
  return v[0] < kColumns && std::min(v[1], v[2]) < kRows;
}

std::set<std::string_view> ProgramChecker::kernel_parts() const {
  std::set<std::string_view> parts;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::string_view text = lines_[i];
    if (kinds_[i] == LineKind::block_end) continue;
    if (kinds_[i] == LineKind::block_content) {
      if (asm_blocks_.count(block_starts_[i])) add_parts_of_text(text.substr(0, text.find(';')), parts);
      continue;
    }
    const Words words = split_words(text);
    if (words.empty()) continue;
    if (text[0] != ' ') add_parts(words[0].text, parts);  // a label: the frame hook's line
    add_statement_parts(text[0] != ' ' ? WordSpan(words).subspan(1) : WordSpan(words), text, parts);
  }
  return parts;
}

std::set<std::string_view> kernel_parts_used(std::string_view source) {
  return ProgramChecker(source).kernel_parts();
}

}  // namespace vexmor::check
