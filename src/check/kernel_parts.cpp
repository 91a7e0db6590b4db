// Which kernel parts a program uses, read from its words with the dialect's
// table, so the build assembles only those.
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

}  // namespace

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
    const WordSpan statements = text[0] != ' ' ? WordSpan(words).subspan(1) : WordSpan(words);
    for (const WordSpan s : statements_of(statements)) {
      const auto* k = keyword_of(s);
      if (k && k->statement == dialect::Statement::rem) continue;
      for (const Word& w : s) add_parts_of_text(w.text, parts);
    }
  }
  return parts;
}

std::set<std::string_view> kernel_parts_used(std::string_view source) {
  return ProgramChecker(source).kernel_parts();
}

}  // namespace vexmor::check
