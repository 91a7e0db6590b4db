#include "words/words.h"

#include <algorithm>
#include <cctype>

#include "vexmor/dialect.h"

namespace vexmor::check {
namespace {

constexpr std::string_view kOperatorChars = "+-*/=^:<>&|";
// The characters the compiler's spacing puts between blanks on their own.
constexpr std::string_view kSpacedChars = "+-*/=^:>";
constexpr std::string_view kPairs[] = {"<>", "&&", "||", ">=", "<=", "==", "=>", "=<", "!="};

bool is_operator_char(char c) { return kOperatorChars.find(c) != std::string_view::npos; }

bool starts_number(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '$' || c == '%'; }

int distance(std::string_view a, std::string_view b) {
  // Optimal string alignment over three rows.
  std::vector<int> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    before.swap(previous);
    previous.swap(current);
  }
  return previous[b.size()];
}

}  // namespace

Words compiler_words(std::string_view line) {
  // Where the compiler's spacing puts a blank before a character (the
  // tokenizer's rules: tokenizer.h), then the cut at blanks.
  const std::size_t n = line.size();
  std::vector<char> blank_before(n + 1, 0);
  // The first character is never spaced.
  for (std::size_t i = 1; i < n;) {
    char c = line[i];
    if (c == ' ' || c == 'p' || c == 'd') {
      const std::string_view rest = line.substr(i);
      if (rest.starts_with("player0:") || rest.starts_with("player1:") || rest.starts_with("data:")) break;
      // The minus sign of a step stays on what follows it; after two
      // blanks, so does the next character, whatever it is. The character
      // after that is spaced by its own kind only.
      if (rest.starts_with(" step -")) i += 7;
      if (i < n && line.substr(i).starts_with(" step  ")) i += 8;
      if (i >= n) break;
      c = line[i];
    }
    if (c == '&' || c == '|' || c == '<') {
      blank_before[i] = 1;
      const char partner = c == '<' ? '>' : c;
      if (i + 1 < n && line[i + 1] == partner) {
        blank_before[i + 2] = 1;
        i += 2;
      } else {
        // A lone one: the character after it is not examined.
        blank_before[i + 1] = 1;
        i += 2;
      }
      continue;
    }
    if (kSpacedChars.find(c) != std::string_view::npos) {
      blank_before[i] = 1;
      blank_before[i + 1] = 1;
    }
    ++i;
  }
  Words words;
  for (std::size_t i = 0; i < n;) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < n && line[end] != ' ' && !blank_before[end]) ++end;
    words.push_back({std::string(line.substr(i, end - i)), static_cast<int>(i) + 1});
    i = end;
  }
  return words;
}

Words split_words(std::string_view line) {
  Words cut = compiler_words(line);
  Words words;
  auto touches = [](const Word& a, const Word& b) {
    return b.column == a.column + static_cast<int>(a.text.size());
  };
  for (std::size_t k = 0; k < cut.size(); ++k) {
    Word w = std::move(cut[k]);
    // Two operator characters read as one operator ("<=", "!=", ...).
    if (w.text.size() == 1 && k + 1 < cut.size() && touches(w, cut[k + 1])) {
      Word& next = cut[k + 1];
      const std::string pair = w.text + next.text[0];
      if (std::find(std::begin(kPairs), std::end(kPairs), pair) != std::end(kPairs)) {
        w.text = pair;
        next.text.erase(0, 1);
        ++next.column;
        if (next.text.empty()) ++k;
      }
    }
    // A minus sign stays on its number after an operator, "step" or "to".
    const bool sign_allowed =
        words.empty() || is_operator(words.back().text) || words.back().text == "step" || words.back().text == "to";
    if (w.text == "-" && k + 1 < cut.size() && touches(w, cut[k + 1]) && starts_number(cut[k + 1].text[0]) &&
        sign_allowed) {
      w.text += cut[k + 1].text;
      ++k;
    }
    // A tab at a word's edge goes into the assembly beside the word, where
    // the assembler reads it as a blank.
    const auto first = w.text.find_first_not_of('\t');
    if (first == std::string::npos) continue;
    w.text = w.text.substr(first, w.text.find_last_not_of('\t') + 1 - first);
    w.column += static_cast<int>(first);
    words.push_back(std::move(w));
  }
  return words;
}

int bank_suffix(std::string_view word) {
  const auto digits = word.substr(std::min(word.size(), dialect::kBankWord.size()));
  if (!begins(word, dialect::kBankWord) || digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
    return 0;
  }
  int bank = 0;  // stops growing past any bank's number
  for (const char c : digits) bank = std::min(bank * 10 + (c - '0'), 10 * dialect::kMaxBanks);
  return bank >= 1 && bank <= dialect::kMaxBanks ? bank : -1;
}

bool is_operator(std::string_view word) {
  return !word.empty() && (is_operator_char(word[0]) || word == "!=");
}

bool is_number(std::string_view word) { return !word.empty() && starts_number(word[0]); }

bool is_negative_number(std::string_view word) {
  return word.size() > 1 && word[0] == '-' && starts_number(word[1]);
}

std::optional<std::string_view> nearest(std::string_view word, std::span<const std::string_view> candidates) {
  const int allowed = word.size() <= 4 ? 1 : 2;
  std::optional<std::string_view> best;
  int best_distance = allowed + 1;
  for (const auto candidate : candidates) {
    const int d = distance(word, candidate);
    if (d < best_distance) {
      best = candidate;
      best_distance = d;
    }
  }
  return best;
}

std::string lower(std::string_view word) {
  std::string text(word);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string upper(std::string_view word) {
  std::string text(word);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::size_t label_word_count(WordSpan part) { return part.size() > 1 && is_bank_suffix(part[1].text) ? 2 : 1; }

bool label_stands_alone(WordSpan part) {
  const std::size_t n = label_word_count(part);
  return part.size() <= n || (part[n].text == ":" && part.size() > n + 1 && begins(part[n + 1].text, "rem"));
}

bool is_label_part(WordSpan part) {
  if (part.empty()) return false;
  const std::string& first = part[0].text;
  if (std::isdigit(static_cast<unsigned char>(first[0]))) return true;
  if (!label_stands_alone(part)) return false;
  for (const char* statement : {"drawscreen", "player0:", "player1:", "asm", "next", "return"}) {
    if (begins(first, statement)) return false;
  }
  return true;
}

bool begins(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string joined(WordSpan words) {
  std::string text;
  for (const auto& w : words) {
    if (!text.empty()) text += ' ';
    text += w.text;
  }
  return text;
}

}  // namespace vexmor::check
