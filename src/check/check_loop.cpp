// Loops: for's form and direction, and which loop each next closes.
#include <string>

#include "program_checker.h"

namespace vexmor::check {

// for <v> = <start> to <end> [step <s>]
void ProgramChecker::check_for(WordSpan s, bool last) {
  open_loops_.push_back({line_, s[0].column, s.size() > 1 ? s[1].text : ""});
  // 'STEP' in capitals works, but the compiler keeps a step's minus sign only after a lower-case 'step'.
  const bool capital_to = s.size() > 4 && s[4].text != "to" && lower(s[4].text) == "to";
  const bool capital_step_down =
      s.size() > 7 && s[6].text != "step" && lower(s[6].text) == "step" && s[7].text[0] == '-';
  if (capital_to || capital_step_down) {
    const Word& word = capital_to ? s[4] : s[6];
    report(Severity::error, word.column,
           quoted(word.text) + ": keywords are lower case; write " + quoted(lower(word.text)) +
               (capital_to ? "" : " (in capitals the step loses its minus sign)"));
    return;
  }
  if (!check_loop_bounds(s)) return;
  if (s.size() < 6 || s[2].text != "=" || s[4].text != "to") {
    report(Severity::error, s[0].column, "write a loop as 'for i = 1 to 10' (and 'next' after its lines)");
    return;
  }
  const bool has_step = s.size() > 7 && s[6].text == "step";
  if (has_step && last && s.size() == 8 && s[7].text == "1") {
    report(Severity::warning, s[7].column,
           "'step 1' at the end of the line makes the loop stop one short (" + s[3].text + " to " + s[5].text +
               " runs up to " + s[5].text + " - 1); leave 'step 1' out");
  }
  const bool down = has_step && (s[7].text[0] == '-' || constant_value(s[7].text) >= 128);
  if (down && constant_value(s[5].text) == 0) {
    report(Severity::warning, s[5].column,
           "a loop counting down to 0 never ends: a byte is never below 0; count down to 1, or count up");
  }
  check_loop_direction(s, has_step, down);
}

namespace {

// Whether a bound's words make an expression: more than one word, with an
// operator (a number's minus sign is none) or a parenthesis among them.
bool is_expression(WordSpan bound) {
  if (bound.size() < 2) return false;
  for (const Word& w : bound) {
    const bool sign = is_negative_number(w.text);
    if ((is_operator(w.text) && !sign) || w.text.find_first_of("()") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

// A loop's start, end and step are each one number, constant or variable:
// the compiler takes a bound's first word and drops the rest of an
// expression without a word. False after an error on such a bound.
bool ProgramChecker::check_loop_bounds(WordSpan s) {
  if (s.size() < 4 || s[2].text != "=") return true;
  std::size_t to = 3;
  while (to < s.size() && s[to].text != "to") ++to;
  if (to == s.size()) return true;  // no 'to': the loop's form is wrong
  std::size_t step = to + 1;
  while (step < s.size() && s[step].text != "step") ++step;
  const struct {
    const char* name;
    WordSpan words;
  } bounds[] = {{"start", s.subspan(3, to - 3)},
                {"end", s.subspan(to + 1, step - to - 1)},
                {"step", step < s.size() ? s.subspan(step + 1) : WordSpan{}}};
  for (const auto& bound : bounds) {
    if (!is_expression(bound.words)) continue;
    const std::string expression = joined(bound.words);
    const std::string variable = s[1].text == "n" ? "m" : "n";
    report(Severity::error, bound.words[0].column,
           std::string("a 'for' loop's ") + bound.name + " cannot be an expression (" + quoted(expression) +
               "); compute it into a variable first ('" + variable + " = " + expression + "' before the 'for', then use '" +
               variable + "'), or use a constant ('const N = ...')");
    return false;
  }
  return true;
}

// A loop whose constant start is already past its end runs its lines once
// (next steps, then finds the end passed): the start and end were most
// likely meant the other way round, or the step's sign.
void ProgramChecker::check_loop_direction(WordSpan s, bool has_step, bool down) {
  const long start = constant_value(s[3].text);
  const long end = constant_value(s[5].text);
  if (start < 0 || end < 0 || start > 255 || end > 255) return;
  const std::string loop = quoted("for " + s[1].text + " = " + s[3].text + " to " + s[5].text +
                                  (has_step ? " step " + s[7].text : ""));
  if (!down && start > end) {
    // Counting up by a step that wraps past 255 starts again from the bottom.
    const long step = has_step ? constant_value(s[7].text) : 1;
    if (step < 0 || start + step > 255) return;
    report(Severity::warning, s[3].column,
           loop + " runs its lines once: it counts up and " + s[3].text + " is already above " + s[5].text +
               "; to count down add 'step -1'");
  } else if (down && start < end && s[7].text[0] == '-') {
    const long step = constant_value(std::string_view(s[7].text).substr(1));
    if (step < 0 || start - step < 0) return;  // a step below 0 wraps to the top
    report(Severity::warning, s[3].column,
           loop + " runs its lines once: it counts down and " + s[3].text + " is already below " + s[5].text +
               "; write the larger number first ('for " + s[1].text + " = " + s[5].text + " to " + s[3].text +
               " step " + s[7].text + "')");
  }
}

// next closes the innermost open loop, whatever variable it names.
void ProgramChecker::check_next(WordSpan s) {
  if (open_loops_.empty()) return;  // the compiler says "next without for"
  const OpenLoop loop = open_loops_.back();
  open_loops_.pop_back();
  if (s.size() > 1 && s[1].text != loop.variable && !loop.variable.empty()) {
    report(Severity::warning, s[1].column,
           "'next' closes the innermost loop, the one of " + quoted(loop.variable) + " (line " +
               std::to_string(loop.line) + "), whatever variable it names; close the loops in the order they open");
  }
}

// A loop still open at the program's end.
void ProgramChecker::check_open_loops() {
  if (open_loops_.empty()) return;
  line_ = open_loops_.front().line;
  report(Severity::warning, open_loops_.front().column,
         "this loop has no 'next': its lines run once and the program goes on after them; close it with "
         "'next'");
}

}  // namespace vexmor::check
