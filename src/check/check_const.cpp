// Constants and expressions:
//   const <NAME> = <expression of numbers and earlier constants>
//   <target> = <expression>, and each side of a comparison
// A constant is folded exactly and must be a byte; it stands wherever a
// number may, after its const line. An expression reads variables,
// constants, tables, registers and rand (expression.h).
#include <algorithm>
#include <cctype>

#include "checker.h"
#include "program_checker.h"

namespace vexmor::check {
namespace {

// Words with a meaning of their own inside statements.
constexpr std::string_view kReservedWords[] = {"let", "then", "to", "step", "rand", "end", "else", "const",
                                               "on", "off", "flip", "left", "right", "up", "down"};

// A word's constant name: the word, or the index of a table read.
std::string_view constant_part(std::string_view word) {
  // A '[' found here also means the word is not empty, so back() on the next line has a character
  // to read.
  const auto open = word.find('[');
  // For "speed[LEVEL]" the '[' is at 5 and the size is 12, so substr(6, 5) gives "LEVEL". Only a
  // ']' at the very end counts as a table read; other words just lose their outer parentheses.
  if (open != std::string_view::npos && word.back() == ']') return word.substr(open + 1, word.size() - open - 2);
  while (!word.empty() && word.front() == '(') word.remove_prefix(1);
  while (!word.empty() && word.back() == ')') word.remove_suffix(1);
  return word;
}

}  // namespace

// Handed to the expression parser by expression_names as its test for a known name. A constant
// counts only once check_const has stored its value.
bool ProgramChecker::is_known_name(std::string_view name) const {
  return is_kernel_name(name) || dim_names_.count(name) || data_names_.count(name) || labels_.count(name) ||
         asm_names_.count(name) || constants_.count(name);
}

// The result points into this checker's maps and its lambda captures `this`, so it must not
// outlive the checker. With const_value set, the parser is told that it reads the value of a const
// line.
ExpressionNames ProgramChecker::expression_names(bool const_value) const {
  ExpressionNames names;
  names.constants = &constants_;
  names.const_lines = &const_lines_;
  names.known = [this](std::string_view name) { return is_known_name(name); };
  names.const_value = const_value;
  return names;
}

// Only the parser's first problem is reported, at the column it gives; the result lets
// check_simple_condition stop after it.
bool ProgramChecker::check_expression(WordSpan words) {
  const auto parsed = parse_expression(words, expression_names(false));
  if (!parsed.problem) return true;
  report(Severity::error, parsed.problem->column, parsed.problem->message);
  return false;
}

// Returns false at the first constant used above its const line. That needs const_lines_ to know
// const lines further down than line_.
bool ProgramChecker::check_constants_defined(WordSpan words) {
  for (const Word& w : words) {
    if (begins(w.text, "rem")) break;
    const std::string_view name = constant_part(w.text);
    const auto it = const_lines_.find(name);
    // Names that are no constant, constants that already have a value and the const line's own
    // words need no check here.
    if (it == const_lines_.end() || constants_.count(name) || it->second == line_) continue;
    if (dim_names_.count(name) || data_names_.count(name)) continue;  // the const line says it is taken
    // What is left is a const line that has given no value. When it lies above this line nothing
    // is said here, since check_const reports its own failures.
    if (it->second > line_) {
      report(Severity::error, w.column,
             quoted(name) + " is used before its 'const' on line " + std::to_string(it->second) +
                 "; move the const above its first use");
      return false;
    }
  }
  return true;
}

// Each check reports and returns, so a const line gets one error at most from this chain, and
// constants_ is written only after all of them pass.
void ProgramChecker::check_const(WordSpan s) {
  if (s.size() < 4 || s[2].text != "=") {
    report(Severity::error, s[0].column, "write a constant as 'const LIVES = 3': a name, '=' and its value");
    return;
  }
  const Word& name = s[1];
  const std::string& text = name.text;
  // keyword_of takes a statement, so the name is wrapped as a statement of one word to see whether
  // it would be read as a keyword.
  const Word as_statement[] = {{text, 1}};
  const auto* keyword = keyword_of(as_statement);
  const bool reserved = std::find(std::begin(kReservedWords), std::end(kReservedWords), text) != std::end(kReservedWords);
  if (keyword || reserved) {
    report(Severity::error, name.column,
           quoted(text) + " is " + (keyword ? "read as the keyword " + quoted(keyword->word) : "a word of the language") +
               ", so it cannot name a constant; choose another name, e.g. " + quoted("MY_" + upper(text)));
    return;
  }
  // const_lines_ also holds the line being checked, hence the comparison with line_: the line
  // recorded in the map is accepted and any other const of that name is the duplicate.
  if (const auto first = const_lines_.find(text); first != const_lines_.end() && first->second != line_) {
    report(Severity::error, name.column,
           quoted(text) + " is already a constant, given on line " + std::to_string(first->second) +
               "; a constant keeps one value: choose another name");
    return;
  }
  if (dim_names_.count(text) || data_names_.count(text)) {
    report(Severity::error, name.column,
           quoted(text) + " is already the name of a " + (dim_names_.count(text) ? "dim" : "data table") +
               ", so it cannot name a constant; choose another name");
    return;
  }
  // The result of check_new_name is read from found_: if the list has grown, the name was objected
  // to and the value is not looked at.
  const std::size_t before = found_.size();
  check_new_name(name, "const");
  if (found_.size() != before) return;
  const auto parsed = parse_expression(s.subspan(3), expression_names(true));
  if (parsed.problem) {
    report(Severity::error, parsed.problem->column, parsed.problem->message);
    return;
  }
  // The value comes back empty for a division by 0, so it must be tested before it is
  // dereferenced.
  const auto value = exact_value(parsed.expression, parsed.expression.root);
  const std::string value_text = source_text(s.subspan(3));
  if (!value) {
    report(Severity::error, s[3].column, "the value of " + quoted(text) + " divides by 0: " + quoted(value_text));
    return;
  }
  // The range is tested on the folded result: 200 + 100 gives 300 and is refused, as is 3 - 4 with
  // -1. The cast to long below therefore only meets 0 to 255.
  if (*value < 0 || *value > 255) {
    report(Severity::error, s[3].column,
           quoted(text) + " would be " + std::to_string(*value) + " (" + quoted(value_text) +
               "), which does not fit a byte: a constant is 0 to 255");
    return;
  }
  constants_[text] = static_cast<long>(*value);
}

}  // namespace vexmor::check
