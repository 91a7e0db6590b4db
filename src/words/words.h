// The checker's view of a line: words and operators with their columns,
// cut the way the compiler cuts them, and the nearest known word to a
// misspelt one.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexmor::check {

struct Word {
  std::string text;
  int column = 0;  // 1-based
};
using Words = std::vector<Word>;
using WordSpan = std::span<const Word>;

// Cuts a line at blanks; the operators + - * / = ^ : < > & | become words
// of their own, and pairs of them ("<>", "&&", ">=", "==", ...) one word. A
// minus sign stays on the number it begins after an operator or "step"
// ("a = -1"), and "player0:" keeps its colon.
Words split_words(std::string_view line);

bool is_operator(std::string_view word);
bool is_number(std::string_view word);  // 12, $1F, %0101
bool is_negative_number(std::string_view word);

// The candidate nearest to `word` in edit distance (a swap of two
// neighbouring letters counts as one edit), if it is close enough to be
// what was meant: one edit for words up to four letters, two beyond.
std::optional<std::string_view> nearest(std::string_view word, std::span<const std::string_view> candidates);

std::string lower(std::string_view word);
std::string upper(std::string_view word);
bool begins(std::string_view text, std::string_view prefix);

// The words from `first` on, joined by blanks, for quoting in a message.
std::string joined(WordSpan words);

}  // namespace vexmor::check
