// The word layer under the checker and the build command: a line's words
// and operators with their columns, cut the way the compiler cuts them,
// the bank suffix of a jump, and the nearest known word to a misspelt one.
// The dialect's tables (keywords, kernel names, registers) are
// vexmor/dialect.h, which the compiler reads too; a message about the
// program is a Diagnostic (words/diagnostic.h).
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

// The tokens the compiler cuts a line into (without its limits on their
// number and length): its spacing puts blanks around the operators
// + - * / = ^ : > and around & | < unless paired as && || <> (a lone one
// leaves the character after it where it is), never before the line's
// first character, and not after " step -"; it stops at "player0:",
// "player1:" or "data:". Then the line is cut at blanks (a tab is not one).
Words compiler_words(std::string_view line);

// The checker's reading of a line: the compiler's words, with two
// operator characters that touch read as one operator ("<=", ">=", "==",
// "!=", ...), a minus sign kept on the number it begins after an
// operator, "step" or "to" ("a = -1"), and tabs at a word's edges left
// out (a tab inside a word, "goto<tab>10", stays: it is one word).
Words split_words(std::string_view line);

// A jump's bank suffix ("goto 10 bank2"): the bank it names, 1 to
// dialect::kMaxBanks; -1 for "bank" and digits that name no bank ("bank0",
// "bank9"); 0 for any other word.
int bank_suffix(std::string_view word);
inline bool is_bank_suffix(std::string_view word) { return bank_suffix(word) != 0; }

// Whether a then- or else-part (its words up to an else of its own) is the
// label of a line to jump to: a word that begins with a digit, or a lone
// word that is not a statement written alone (drawscreen, return, next,
// asm, player0:, player1:). A bank suffix ("then 300 bank3") and a remark
// (": rem ...") may follow the label. The compiler reads the same, but for
// the bank suffix, which the build turns into a jump of its own.
bool is_label_part(WordSpan part);
// The words a then- or else-part's label would take: 2 with a bank suffix,
// else 1; and whether nothing but a remark follows them.
std::size_t label_word_count(WordSpan part);
bool label_stands_alone(WordSpan part);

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
