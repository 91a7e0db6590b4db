// Jumps and labels: goto, gosub and on ... goto name lines that exist, and
// every label names one line.
#include <algorithm>
#include <cctype>
#include <string>

#include "program_checker.h"

namespace vexmor::check {

// statements_of yields no empty statement, so s[0] can be read before the size is tested. Whether
// the label exists is left to check_label_target; the words around it are judged here.
void ProgramChecker::check_jump(WordSpan s) {
  if (s.size() < 2) {
    report(Severity::error, s[0].column, quoted(s[0].text) + " needs the label of a line: " + quoted(s[0].text + " 10"));
    return;
  }
  check_label_target(s[1]);
  // A bank suffix right after the label belongs to the jump, so the ignored rest begins at index 3
  // with one and at 2 without: in 'goto 200 300' it is '300'.
  const std::size_t after = s.size() > 2 && is_bank_suffix(s[2].text) ? 3 : 2;
  if (s.size() > after) {
    report(Severity::warning, s[after].column,
           "after " + quoted(source_text(s.first(after))) + " the rest is ignored: " + quoted(source_text(s.subspan(after))) +
               "; remove it, or put it on a line of its own (a jump takes one label)");
  }
}

// on <v> goto <label> <label> ...: the list ends at the first word that
// does not begin with a digit.
void ProgramChecker::check_on_goto(WordSpan s) {
  // keyword_of accepts this statement only with 'goto' as its third word, so the targets begin at
  // index 3. A bad target returns at once, so a count of 0 after the loop means that nothing
  // followed 'goto'.
  std::size_t targets = 0;
  for (std::size_t i = 3; i < s.size(); ++i) {
    if (s[i].text.back() == ',') {
      std::string list;
      for (std::size_t j = 3; j < s.size(); ++j) list += " " + s[j].text.substr(0, s[j].text.find(','));
      report(Severity::error, s[i].column,
             "the targets of 'on ... goto' are separated by blanks, not commas: " +
                 quoted(joined(s.first(3)) + list));
      return;
    }
    if (!std::isdigit(static_cast<unsigned char>(s[i].text[0]))) {
      report(Severity::error, s[i].column,
             "the targets of 'on ... goto' must be labels that begin with a digit; the list ends before " +
                 quoted(s[i].text) + ", which is left out; give that line a number label such as '200'");
      return;
    }
    check_label_target(s[i]);
    ++targets;
  }
  if (targets == 0) {
    report(Severity::error, s[0].column, "'on ... goto' needs labels after 'goto': 'on level goto 200 300'");
  }
}

void ProgramChecker::check_label_target(const Word& target) {
  // The constructor gathers labels_ from the whole program, so a jump to a later line is found
  // too.
  if (labels_.count(target.text)) return;
  std::string message = "no line has the label " + quoted(target.text);
  const auto& keywords = keyword_words();
  // A number is not near another (20 is not a slip for 10), but "1O" with a letter O is one for "10".
  const bool numbered = std::all_of(target.text.begin(), target.text.end(),
                                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
  if (const auto near = numbered ? std::nullopt : nearest(target.text, label_list_)) {
    message += "; did you mean " + quoted(*near) + "?";
  } else if (const auto keyword = nearest(target.text, keywords)) {
    message += "; did you mean the statement " + quoted(*keyword) + "?";
  } else {
    message += "; put it in the first column of the line to jump to";
  }
  report(Severity::error, target.column, message);
}

void ProgramChecker::check_duplicate_labels() {
  for (const auto& [line, label] : duplicates_) {
    line_ = line;
    int first = 1;
    while (first < line && (kinds_[first - 1] != LineKind::statements || !begins(lines_[first - 1], label) ||
                            split_words(lines_[first - 1]).front().text != label)) {
      ++first;
    }
    report(Severity::error, 1,
           "the label " + quoted(label) + " is also on line " + std::to_string(first) +
               "; every label names one line: rename one of them");
  }
}

}  // namespace vexmor::check
