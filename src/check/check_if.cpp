// Conditions and then-parts:
//   if <condition> then <label>
//   if <condition> then <statement> [: <statement>]...
// A condition is a kernel test, a collision, a bit, or a comparison of two
// values or expressions with =, <>, <, <=, >= or > (which also holds when
// equal); one && or || joins two of them. The then-part runs up to an else
// of its own, the else-part to the end of the line.
#include <algorithm>
#include <cctype>

#include "checker.h"
#include "program_checker.h"

namespace vexmor::check {
namespace {


// The fix for an operator the dialect lacks, or "" when `op` is one it has.
std::string comparison_fix(const std::string& a, const std::string& op, const std::string& b) {
  // Both spellings have the '=' first; the same two characters turned round are the operator
  // meant.
  if (op == "=>" || op == "=<") {
    const std::string turned = op == "=>" ? ">=" : "<=";
    return "write " + quoted(turned) + ", the '=' last: " + quoted("if " + a + " " + turned + " " + b + " then");
  }
  if (op == "==") return "a comparison takes a single '='; write " + quoted("if " + a + " = " + b + " then");
  if (op == "!=") return "'not equal' is written '<>'; write " + quoted("if " + a + " <> " + b + " then");
  return "";
}

// These are exactly the operators for which comparison_fix returns "", so an operator is either
// accepted here or has a fix there, not both. Keep the two in step when adding one.
bool is_comparison(std::string_view op) {
  return op == "=" || op == "<>" || op == "<" || op == ">" || op == ">=" || op == "<=";
}

// The words joined for a message, cut short after a few.
std::string statement_text(WordSpan words) {
  // span::first must not be asked for more words than there are, hence the min. Twelve words are
  // shown whole; a thirteenth turns into " ...".
  constexpr std::size_t kWords = 12;
  return joined(words.first(std::min(words.size(), kWords))) + (words.size() > kWords ? " ..." : "");
}

}  // namespace

// Cuts the statement at the place of 'then': the words between "if" and that place go to
// check_condition, the words after it to check_then_part. A wrong word at that place is judged by
// what the compiler makes of it.
void ProgramChecker::check_if(WordSpan s) {
  // Holds for an if after a ':' or inside a then-part. The whole statement is searched, so a join
  // in an if nested further in is found too, and the first one ends the check.
  if (!starts_line_) {
    // The compiler joins two conditions only in the if that begins a line.
    for (const Word& w : s) {
      if (w.text != "&&" && w.text != "||") continue;
      report(Severity::error, w.column,
             quoted(w.text) + " joins two conditions only in an if that begins its line, not after a ':' or "
                              "'then'; put this if on a line of its own (" +
                 quoted(statement_text(s)) + ")");
      return;
    }
  }
  const std::size_t then = then_position(s);
  // No word stands where 'then' could be. The condition is still checked, so its own mistakes show
  // up in the same run.
  if (then >= s.size()) {
    report(Severity::error, s.back().column, "'then' missing: write 'if <condition> then <label or statements>'");
    if (s.size() > 1) check_condition(s.subspan(1));
    return;
  }
  const Word& word = s[then];
  // Place 1 means that nothing stands between "if" and 'then'. The test also keeps then - 1 below
  // from wrapping round, and the condition it hands on is never empty.
  if (then <= 1) {
    report(Severity::error, s[0].column, "the condition is missing: write 'if a = 1 then 10'");
  } else {
    check_condition(s.subspan(1, then - 1));
  }
  if (word.text == "then") {
    // Kept for check_branch_part, which has no word of its own to point at when the part is empty.
    then_column_ = word.column;
    check_then_part(s.subspan(then + 1));
    return;
  }
  // Without the word "then" the compiler reads the word after its place as
  // a label to jump to, and nothing after that.
  static const std::string_view then_word[] = {"then"};
  // A word counts as misspelt when it differs from 'then' only in capitals or when nearest finds
  // it close enough; `why` names which of the two it was.
  const bool misspelt = lower(word.text) == "then" || nearest(word.text, then_word);
  const std::string why = lower(word.text) == "then" ? "keywords are lower case" : "did you mean 'then'?";
  const WordSpan rest = s.subspan(then + 1);
  if (rest.empty()) {
    report(Severity::error, word.column,
           "'then' missing after the condition: write 'if <condition> then <label or statements>'");
    return;
  }
  // For "if a = 1 x = 2" with x at the place of 'then', the suggestion is put together from the
  // words before x, "then", and the words from x on: "if a = 1 then x = 2".
  if (!misspelt) {
    // The condition ended where 'then' belongs, and the word there is the program's next thought.
    report(Severity::error, word.column,
           "'then' is missing before " + quoted(word.text) + ": the compiler takes " + quoted(rest[0].text) +
               " for a label to jump to and ignores the rest of the line; write " +
               quoted(statement_text(s.subspan(0, then)) + " then " + statement_text(s.subspan(then))));
    return;
  }
  // A misspelt 'then' does no harm only when a single word follows and it is an existing label,
  // because that is how the compiler reads it anyway. That case falls through to the warning;
  // everything else is an error.
  if (rest.size() > 1 || !labels_.count(rest[0].text)) {
    report(Severity::error, word.column,
           quoted(word.text) + " stands where 'then' belongs (" + why + "), so " + quoted(rest[0].text) +
               " is read as a label to jump to and the rest of the line is ignored; write 'then'");
    return;
  }
  report(Severity::warning, word.column, quoted(word.text) + " stands where 'then' belongs and is read as it; " + why);
}

// Cuts the condition at its '&&' or '||' and checks each side by itself. The caller must pass at
// least one word, since c.front() is used for the column of a missing side.
void ProgramChecker::check_condition(WordSpan c) {
  std::vector<WordSpan> parts;
  std::size_t start = 0, joins = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i].text == "&&" || c[i].text == "||") {
      // The second join ends the check before either side has been looked at, so a condition with
      // too many joins gets this one error only.
      if (++joins == 2) {
        report(Severity::error, c[i].column,
               "one '&&' or one '||' per line; nest the rest: 'if a = 1 then if b = 2 then ...'");
        return;
      }
      parts.push_back(c.subspan(start, i - start));
      start = i + 1;
    }
  }
  // The last part is added even when it is empty: "a = 1 &&" gives "a = 1" and an empty part,
  // which the loop below reports.
  parts.push_back(c.subspan(start));
  for (const WordSpan part : parts) {
    if (part.empty()) {
      report(Severity::error, c.front().column, "a condition is missing beside '&&' or '||'");
      continue;
    }
    check_simple_condition(part);
  }
}

// Sorts out one condition without joins: one word is a test for check_test, more words must be a
// comparison. The order of the checks matters, since later ones rely on an operator with words on
// both sides.
void ProgramChecker::check_simple_condition(WordSpan c) {
  // A first word without its ')' means that blanks cut the test apart. The words are glued
  // together up to the one with the ')', so "collision(player0," and "playfield)" are shown as one
  // word.
  if (const std::string& first = c[0].text;
      (begins(first, "collision(") || begins(first, "!collision(")) && first.find(')') == std::string::npos) {
    std::string test;
    for (const Word& w : c) {
      test += w.text;
      if (w.text.find(')') != std::string::npos) break;
    }
    report(Severity::error, c[0].column, "write a collision test without blanks: " + quoted(test));
    return;
  }
  const bool negated = c[0].text[0] == '!';
  if (c.size() == 1) {
    // A word that brings its own '(' after a name, such as a collision or a bit test, is let
    // through to check_test. A leading '(' or a ')' without a partner is an attempt at grouping.
    if (c[0].text[0] == '(' || c[0].text.back() == ')' ) {
      if (c[0].text[0] == '(' || c[0].text.find('(') == std::string::npos) {
        report(Severity::error, c[0].column, "parentheses do not group a condition; leave them out: 'if a = 1 then'");
        return;
      }
    }
    check_test(c[0]);
    return;
  }
  // The comparison: the first comparison operator, or a misspelt one.
  std::size_t at = 0;
  // "a" and "b" only fill the places: what matters is whether comparison_fix knows the operator.
  // Stopping at misspelt operators and at "and" or "or" as well lets each get a message of its own
  // further down.
  while (at < c.size() && !is_comparison(c[at].text) && comparison_fix("a", c[at].text, "b").empty() &&
         lower(c[at].text) != "and" && lower(c[at].text) != "or") {
    ++at;
  }
  // Without an operator `at` equals c.size(): left then holds all the words and right is empty.
  const WordSpan left = c.first(std::min(at, c.size()));
  const WordSpan right = at < c.size() ? c.subspan(at + 1) : WordSpan{};
  // A '(' that opens before the operator and closes after it groups the whole condition.
  auto depth = [](WordSpan words) {
    // Counts opened minus closed parentheses. "(a = 1)" gives 1 on the left and -1 on the right, a
    // group round the whole condition; "(a + 1) * 2 = b" gives 0 on both sides and passes.
    int d = 0;
    for (const Word& w : words) d += static_cast<int>(std::count(w.text.begin(), w.text.end(), '(')) -
                                     static_cast<int>(std::count(w.text.begin(), w.text.end(), ')'));
    return d;
  };
  if (at < c.size() && depth(left) > 0 && depth(right) < 0) {
    report(Severity::error, c[0].column,
           "parentheses do not group a condition; leave them out: 'if a = 1 then' (they group a part of a side: "
           "'if (a + 1) * 2 = b then')");
    return;
  }
  if (negated) {
    report(Severity::warning, c[0].column,
           "'!' has no effect before a comparison; write the opposite comparison (<> for =, >= for <)");
  }
  // No operator at all, or nothing before it. c[1] exists because a condition of one word has
  // already returned, and past this point left is not empty and c[at] is an operator.
  if (at == c.size() || at == 0) {
    const Word& where = at == 0 ? c[0] : c[1];
    report(Severity::error, where.column,
           "a comparison needs =, <>, <, >=, <= or > between two values" +
               (at == 0 ? std::string() : ", not " + quoted(c[1].text)) + ": 'if a < 5 then'");
    return;
  }
  // The '!' has had its warning, so it is dropped from the text used in the suggested fixes.
  const std::string a = joined(left).substr(negated ? 1 : 0);
  const std::string& op = c[at].text;
  const std::string b = right.empty() ? "" : right[0].text;
  if (lower(op) == "and" || lower(op) == "or") {
    const std::string both = lower(op) == "and" ? "&&" : "||";
    report(Severity::error, c[at].column,
           "there is no " + quoted(op) + " in a condition; write " + quoted(both) + ": " +
               quoted("if " + joined(left) + " " + both + " " + joined(right) + " then"));
    return;
  }
  if (const std::string fix = comparison_fix(a, op, b); !fix.empty()) {
    report(Severity::error, c[at].column, fix);
    return;
  }
  // "a < = 5" arrives as '<' with '=' as the first word on the right; it is caught here before '='
  // is taken for a value.
  if (!right.empty() && is_comparison(op) && right[0].text == "=" && (op == "<" || op == ">")) {
    report(Severity::error, c[at].column,
           "write the comparison as one operator, without a blank: " + quoted(op + "="));
    return;
  }
  if (right.empty()) {
    report(Severity::error, c[at].column, "nothing to compare with after " + quoted(op) + ": 'if a " + op + " 5 then'");
    return;
  }
  // An "and" behind the operator lies in the right side. For "a = 1 and b = 2", `at` is 1 and i is
  // 1, so c.first(3) gives "a = 1" and the words after the "and" give "b = 2".
  for (std::size_t i = 0; i < right.size(); ++i) {
    if (lower(right[i].text) != "and" && lower(right[i].text) != "or") continue;
    const std::string both = lower(right[i].text) == "and" ? "&&" : "||";
    report(Severity::error, right[i].column,
           "there is no " + quoted(right[i].text) + " in a condition; write " + quoted(both) + ": " +
               quoted("if " + joined(c.first(at + 1 + i)) + " " + both + " " + joined(right.subspan(i + 1)) +
                      " then"));
    return;
  }
  const std::span<const std::string_view> tests(dialect::kKernelTests);
  // Both sides have at least one word by now. A side of several words is an expression and goes to
  // the parser; a single word is checked as a number or a name. The first side that fails ends the
  // check, so the warnings below are given only for values that passed.
  for (const WordSpan side : {left, right}) {
    if (side.size() > 1) {
      if (!check_expression(side)) return;
      continue;
    }
    const Word& w = side[0];
    // The '!' is taken off so that "!joy0fire = 1" is recognised as an input test too.
    const std::string name = w.text.substr(w.text[0] == '!' ? 1 : 0);
    if (is_negative_number(w.text)) {
      report(Severity::error, w.column, negative_number_fix(w.text));
      return;
    }
    if (std::find(tests.begin(), tests.end(), name) != tests.end()) {
      report(Severity::error, w.column,
             quoted(name) + " is an input test, not a value: write 'if " + name + " then' (or 'if !" + name +
                 " then' for not)");
      return;
    }
    // The word began with '!', which has been warned about; its value is not checked further.
    if (name != w.text) continue;
    if (!check_byte(w)) return;
    // A single word in parentheses, as "(a)", is still an expression. A word with its own '('
    // after a name is left to check_name and check_read.
    if (w.text[0] == '(' || (w.text.back() == ')' && w.text.find('(') == std::string::npos)) {
      if (!check_expression(side)) return;
      continue;
    }
    check_name(w);
    check_read(w);
  }
  // Looks only at a literal 0 standing alone on the right; a constant's name or an expression does
  // not bring this warning.
  if (op == "<" && right.size() == 1 && number_value(right[0].text) == 0) {
    report(Severity::warning, c[at].column,
           quoted(a + " < 0") + " never holds: a byte is never below 0 (after 0 comes 255); compare with a number "
                                "above the values it takes, as 'if " + a + " >= 200' for one that went below 0");
  }
  // Comes last, so the rewrites it offers are built from two sides that have been checked.
  if (op == ">") check_greater(left, c[at], right);
}

// '>' holds when the two sides are equal too: say so, and show what to write.
void ProgramChecker::check_greater(WordSpan left, const Word& op, WordSpan right) {
  // The sides are joined anew here, so a leading '!' has to be removed once more.
  std::string l = joined(left);
  if (!l.empty() && l[0] == '!') l.erase(0, 1);
  const std::string r = joined(right);
  // -1 stands for a right side whose value is not known. A number is taken as it is, a constant's
  // name is looked up in constants_, and an expression of several words stays unknown.
  const long value = right.size() == 1 ? number_value(right[0].text) : -1;
  const auto constant = right.size() == 1 ? constants_.find(right[0].text) : constants_.end();
  const long known = value >= 0 ? value : constant != constants_.end() ? constant->second : -1;
  std::string strictly;
  // Adding one to 255 would suggest 256, which is no byte, so this case must come before the
  // general one.
  if (known == 255) {
    strictly = "no byte is greater than 255: " + quoted(l + " > 255") + " holds only for 255 (write " + quoted(l + " = 255") + ")";
  } else if (known >= 0) {
    // Among whole numbers, greater than 9 is the same as at least 10: "a > 9" becomes "a >= 10".
    strictly = "for greater than " + r + " write " + quoted(l + " >= " + std::to_string(known + 1));
  } else {
    // With an unknown value there is nothing to add one to, so the sides are swapped: "a > b"
    // becomes "b < a", and '<' is strict.
    strictly = "for greater than " + r + " write " + quoted(r + " < " + l);
  }
  report(Severity::warning, op.column,
         "'>' also holds when the two sides are equal: " + quoted(l + " > " + r) + " is greater or equal; write " +
             quoted(l + " >= " + r) + " for that, and " + strictly);
}

// A condition of one word: a kernel test, a collision or a bit.
void ProgramChecker::check_test(const Word& w) {
  // A leading '!' negates the test and is no part of its name.
  const std::string test = w.text.substr(w.text[0] == '!' ? 1 : 0);
  const std::span<const std::string_view> tests(dialect::kKernelTests);
  if (test == "pfhit") return;
  // Words that begin like an input test are judged by the table alone, so a mistyped one gets the
  // nearest test suggested and not the general advice at the end.
  if (begins(test, "joy") || begins(test, "switch")) {
    if (std::find(tests.begin(), tests.end(), test) != tests.end()) return;
    const auto near = nearest(test, tests);
    report(Severity::error, w.column,
           "there is no input test " + quoted(test) +
               (near ? "; did you mean " + quoted(*near) + "?" : "; the tests are joy0up ... joy1fire and switchreset ... switchrightb"));
    return;
  }
  if (begins(test, "collision(")) {
    const auto close = test.find(')');
    const auto comma = test.find(',');
    // The comma must come before the ')', otherwise the length of the second name below would wrap
    // round.
    if (close == std::string::npos || comma == std::string::npos || comma > close) {
      report(Severity::error, w.column, "write a collision test as 'collision(player0,playfield)', without blanks");
      return;
    }
    const std::span<const std::string_view> objects(dialect::kCollisionObjects);
    // "collision(" is 10 characters long. In "collision(player0,playfield)" the comma is at 17 and
    // the ')' at 27, so the two names are substr(10, 7) and substr(18, 9).
    for (const std::string& name : {test.substr(10, comma - 10), test.substr(comma + 1, close - comma - 1)}) {
      if (std::find(objects.begin(), objects.end(), name) != objects.end()) continue;
      const auto near = nearest(name, objects);
      report(Severity::error, w.column,
             "there is no object " + quoted(name) + " in a collision test" +
                 (near ? "; did you mean " + quoted(*near) + "?"
                       : "; the objects are player0, player1, missile0, missile1, ball and playfield"));
      return;
    }
    check_collision_sense(w);
    return;
  }
  // A bit test is a name with the bit's number in parentheses. For "a(8)" the '(' is at 1 and the
  // size is 4, so substr(2, 1) gives "8", which is above 7 and reported. The name before the '('
  // is not checked here.
  if (const auto open = test.find('('); open != std::string::npos && test.back() == ')') {
    const long bit = constant_value(std::string_view(test).substr(open + 1, test.size() - open - 2));
    if (bit > 7) {
      report(Severity::error, w.column,
             "bit " + std::to_string(bit) + " is not a bit of a byte: bits are numbered 0 (lowest) to 7; write " +
                 quoted(test.substr(0, open) + "(7)") + " for the highest");
    }
    return;
  }
  if (test.find(')') != std::string::npos) return;
  // Input tests in lower case have returned above, so a match found only after lowering means that
  // the capitals are the mistake: "JOY0FIRE" gets "joy0fire" as its fix.
  const std::string low = lower(test);
  const std::span<const std::string_view> tests_span(dialect::kKernelTests);
  if (std::find(tests_span.begin(), tests_span.end(), low) != tests_span.end()) {
    report(Severity::error, w.column, quoted(test) + ": kernel names are lower case; write " + quoted(low));
    return;
  }
  report(Severity::error, w.column,
         "a condition needs a comparison: write 'if " + test + " <> 0 then' (or an input test such as joy0fire)");
}

// After "then": a label (is_label_part), or statements.
void ProgramChecker::check_then_part(WordSpan t) {
  // The then-part runs up to an else of its own; the else-part to the end of the line.
  const std::size_t else_at = else_position(t);
  // else_position gives an index within t, or one past its words when there is no else. The
  // else-part is checked before the then-part, so its messages are reported first.
  if (else_at < t.size()) {
    if (else_at + 1 == t.size()) {
      report(Severity::error, t[else_at].column,
             "nothing after 'else': give the label of a line or the statements that run when the condition "
             "does not hold, or leave the 'else' out");
    } else {
      check_branch_part(t.subspan(else_at + 1), "else");
    }
    // With the else cut off, "then else 20" leaves t empty, and check_branch_part reports that
    // nothing follows 'then'.
    t = t.first(else_at);
  }
  check_branch_part(t, "then");
}

// Used for both parts; after_word is the word that the messages name. A part is either statements
// or a label to jump to, and is_label_part decides which.
void ProgramChecker::check_branch_part(WordSpan t, std::string_view after_word) {
  const std::string after_quoted = quoted(after_word);
  if (t.empty()) {
    report(Severity::error, then_column_, "nothing after " + after_quoted + ": give the label of a line or a statement");
    return;
  }
  // Only the first word is tested, because it decides how the whole part is read.
  if (!check_tabs(t.first(1), nullptr)) return;
  const Word& first = t[0];
  if (!is_label_part(t)) {
    check_statements(t, true);
    return;
  }
  // A label may carry the bank it is in: "then 300 bank3".
  const std::size_t label_words = label_word_count(t);
  const bool lone = label_stands_alone(t);
  // A lone "goto" or "gosub" would pass for the name of a label, so it is caught before the label
  // checks below. Only "goto" has the shorter form 'then 10' to offer.
  for (const char* jump : {"goto", "gosub"}) {
    if (first.text != jump || !lone) continue;
    report(Severity::error, first.column,
           quoted(first.text) + " after 'then' needs the label of a line: 'then " + first.text + " 10'" +
               (first.text == "goto" ? " (or 'then 10')" : ""));
    return;
  }
  // A variable's name alone in the place of a label most likely lacks its "= value". When a line
  // really has that label, the jump is valid and goes to check_label_target like any other.
  if (!labels_.count(first.text) && (is_kernel_name(first.text) || dim_names_.count(first.text))) {
    report(Severity::error, first.column,
           quoted(first.text) + " after " + after_quoted +
               " is read as the label of a line to jump to, and no line has it; to set the variable write a "
               "statement: " + quoted(std::string(after_word) + " " + first.text + " = 1"));
  } else {
    check_label_target(first);
  }
  if (lone) return;
  // label_words steps over the label and its bank, if one is given, to the first ignored word. In
  // "then 10 : a = 1" that word is ':', which is left out of the text to move, so the message
  // shows "a = 1".
  const Word& after = t[label_words];
  report(Severity::warning, after.column,
         "after the label " + quoted(first.text) + " the rest of the line is ignored; put " +
             quoted(source_text(t.subspan(label_words + (after.text == ":" ? 1 : 0)))) + " on a line of its own");
}

}  // namespace vexmor::check
