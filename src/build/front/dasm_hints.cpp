/*
 * Turns terse assembler and compiler messages into advice a BASIC programmer can act on. Messages
 * are recognised by fragments of their wording, so a reworded message is not an error here: it
 * falls through to a general sentence for the assembler, or to no advice for the compiler. The
 * assembler path returns a whole new text with the raw message kept in parentheses, the compiler
 * path returns only a tail to append, and the unknown-name path builds its text from the dialect's
 * tables. Nothing is shared between calls except one list of known names, built on first use.
 */
#include "build/front/dasm_hints.h"

#include <vector>

#include "vexmor/dialect.h"
#include "words/words.h"

namespace vexmor::tools {
namespace {

// Case counts: a fragment must have the capitals of the message it is meant to match.
bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// An if statement whose then-part is statements: the short branch over
// them is the one smart branching does not turn into a jump.
bool has_statement_then_part(std::string_view source_line) {
  const auto words = check::split_words(source_line);
  // The bound is i + 1 so that something always follows the 'then' that is examined; an empty line
  // or a trailing 'then' gives false. The first 'then' decides: for 'if a = 1 then 200' the span
  // tested is '200', a label part, so the result is false.
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i].text != "then") continue;
    return !check::is_label_part(check::WordSpan(words).subspan(i + 1));
  }
  return false;
}

// The tests run from specific to general and the first match wins, so their order matters.
// `short_branches` is "--no-smartbranching" for the build option, other text to be quoted as the
// remark that shortened the branches, or empty when neither applies.
std::string cause_of(std::string_view message, std::string_view source_line, bool from_asm_block,
                     std::string_view short_branches) {
  if (contains(message, "Branch out of range")) {
    // Tested before the remaining causes because its remedy, jumping to a labelled line, differs
    // from theirs.
    if (has_statement_then_part(source_line)) {
      return "the statements after 'then' make too much code for the condition to jump over (a branch reaches "
             "127 bytes); jump to a labelled line instead: 'if a = 1 then 200', with the statements on line 200";
    }
    if (from_asm_block) return "a branch in the asm block reaches at most 127 bytes; use a jmp for the far target";
    // A 6502 branch counts from the end of its two bytes: a target 127 bytes before the branch
    // itself is -127 - 2 = -129, one past the limit of -128.
    if (contains(message, "(-129 bytes)")) {
      // Smart branching measures a backward branch from its own line and
      // takes a target exactly 127 bytes back for near.
      return "the branch back to its label is one byte too far, exactly at the limit smart branching "
             "misjudges; add or remove any statement between this line and the label";
    }
    // Must precede the non-empty test below, which would otherwise call the option a remark to
    // remove.
    if (short_branches == "--no-smartbranching") {
      return "the branch of this line reaches at most 127 bytes; build without --no-smartbranching, or add "
             "'rem smartbranching on' at the top of the program";
    }
    if (!short_branches.empty()) {
      return "the branch of this line reaches at most 127 bytes, since " + std::string(short_branches) +
             " makes branches short; remove that remark, or put 'rem smartbranching on' before this line";
    }
    return "the branch of this line reaches at most 127 bytes; jump to a line nearer its target, or move the "
           "target nearer";
  }
  if (contains(message, "Unknown Mnemonic")) {
    return from_asm_block ? "this asm-block line is not a 6502 instruction: check its spelling; labels go in the "
                            "first column, instructions are indented"
                          : "the statement produced code the assembler cannot read; check the line's words";
  }
  if (contains(message, "Illegal Addressing") || contains(message, "Syntax Error")) {
    return from_asm_block ? "the assembler cannot read this asm-block line: check its operand"
                          : "a value in this statement is not a number, a variable or a register (an operator "
                            "out of place, a parenthesis, a stray sign); check the line's operands";
  }
  if (contains(message, "must be <$100")) {
    return "a value in this line does not fit a byte: values are 0 to 255 ($00 to $FF)";
  }
  if (contains(message, "Label mismatch") || contains(message, "Value mismatch") || contains(message, "Duplicate")) {
    return "a name is defined twice: two lines with the same label, or a dim, data table or label that reuses "
           "a name of the kernel; rename one of them";
  }
  // The fallback keeps the result non-empty, so the caller can always add the raw message after
  // it.
  return "the assembler rejected the code of this line";
}

// The views refer to the dialect's tables, not to copies. The loop variables are copies, so table
// entries must stay views or literals: a std::string entry would leave its view dangling.
std::vector<std::string_view> known_names() {
  std::vector<std::string_view> names;
  for (const auto n : dialect::kKernelVariables) names.push_back(n);
  for (const auto n : dialect::kKernelTests) names.push_back(n);
  for (const auto& r : dialect::kRegisters) names.push_back(r.name);
  return names;
}

}  // namespace

// With the code 'ldq' the text ends "(assembler: Unknown Mnemonic in 'ldq')"; with empty code the
// "in" part is left out.
std::string explain_dasm_error(std::string_view dasm_message, std::string_view code, std::string_view source_line,
                               bool from_asm_block, std::string_view short_branches) {
  std::string text = cause_of(dasm_message, source_line, from_asm_block, short_branches);
  text += " (assembler: ";
  text += dasm_message;
  if (!code.empty()) {
    text += " in '";
    text += code;
    text += "'";
  }
  return text + ")";
}

std::string explain_unknown_name(std::string_view name) {
  std::string text = "unknown name '" + std::string(name) + "'";
  const std::string up = check::upper(name);
  // A register that is wrong only in case is settled first, so it gets its exact spelling and not
  // a guess from the nearest-name search.
  for (const auto& r : dialect::kRegisters) {
    if (r.name == up) return text + ": register names are upper case; write '" + up + "'";
  }
  static const std::vector<std::string_view> names = known_names();
  if (const auto near = check::nearest(name, names)) return text + "; did you mean '" + std::string(*near) + "'?";
  return text + ": not a variable, register or kernel routine; check its spelling, or give a variable that "
                "name with 'dim " + std::string(name) + " = a'";
}

// The result is appended directly to the message, so each text brings its own leading ';' or ':',
// and an empty result leaves the message as it was.
std::string explain_compiler_message(std::string_view message) {
  if (contains(message, "Max. nested gosubs exceeded")) {
    return "; 'gosub' and 'return' are counted in the order they stand in the file, not as the program runs, "
           "and at most four gosubs may stand ahead of the returns that balance them: move a subroutine (its "
           "lines up to 'return') above this line, with a goto around it, or call fewer subroutines from here";
  }
  if (contains(message, "return without gosub")) {
    return "; each 'return' is counted against a 'gosub' that stands above it in the file, one gosub for "
           "each return: put the subroutine after a line that calls it, and give it a single 'return' (where "
           "it ends early, jump to that line: 'if a > 5 then 90' with '90 return')";
  }
  if (contains(message, "next without for")) {
    return ": a 'next' closes the innermost 'for' above it in the file that is still open, and none is; "
           "remove this 'next' or add the loop's 'for' above it";
  }
  if (contains(message, "token longer than 49 characters")) {
    return ": a word, name, number or label has at most 49 characters; shorten it";
  }
  if (contains(message, "more than 50 tokens")) {
    return ": a line holds at most 49 words and signs after its label (the label, or its empty place, is the "
           "50th); split it over two lines";
  }
  if (contains(message, "pfscroll direction unknown")) {
    return ": write 'pfscroll left', 'pfscroll right', 'pfscroll up' or 'pfscroll down'";
  }
  if (contains(message, "cannot parse this line")) {
    return ": it begins with no statement the compiler knows; check the keyword's spelling (in small letters) "
           "and that each statement after a ':' is complete";
  }
  return "";
}

}  // namespace vexmor::tools
