#include "words/words.h"

#include <algorithm>
#include <cctype>

namespace vexmor::check {
namespace {

constexpr std::string_view kOperatorChars = "+-*/=^:<>&|";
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

Words split_words(std::string_view line) {
  Words words;
  std::size_t i = 0;
  auto previous_allows_sign = [&] {
    if (words.empty()) return true;
    const std::string& last = words.back().text;
    return is_operator(last) || last == "step" || last == "to";
  };
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    const int column = static_cast<int>(i) + 1;
    if (c == '-' && i + 1 < line.size() && starts_number(line[i + 1]) && previous_allows_sign()) {
      std::size_t end = i + 1;
      while (end < line.size() && line[end] != ' ' && !is_operator_char(line[end])) ++end;
      words.push_back({std::string(line.substr(i, end - i)), column});
      i = end;
      continue;
    }
    if (is_operator_char(c) || (c == '!' && i + 1 < line.size() && line[i + 1] == '=')) {
      const auto pair = line.substr(i, 2);
      const bool paired = std::find(std::begin(kPairs), std::end(kPairs), pair) != std::end(kPairs);
      words.push_back({std::string(line.substr(i, paired ? 2 : 1)), column});
      i += paired ? 2 : 1;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && !is_operator_char(line[end])) ++end;
    std::string text(line.substr(i, end - i));
    if ((text == "player0" || text == "player1") && end < line.size() && line[end] == ':') {
      text += ':';
      ++end;
    }
    words.push_back({std::move(text), column});
    i = end;
  }
  return words;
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
