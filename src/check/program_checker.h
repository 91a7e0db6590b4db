// The checker's state while it reads one program; its parts live in
// checker.cpp (lines, blocks, statements), check_loop.cpp (for and next),
// check_jump.cpp (jumps and labels), check_if.cpp (conditions and
// then-parts), check_assignment.cpp (assignments, dim, registers) and
// check_flow.cpp (subroutines entered or left the wrong way).
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "vexmor/dialect.h"
#include "words/diagnostic.h"
#include "words/words.h"
#include "expression.h"

namespace vexmor::check {

using tools::Diagnostic;
using tools::Severity;

class ProgramChecker {
 public:
  explicit ProgramChecker(std::string_view source);
  std::vector<Diagnostic> run();
  int first_asm_block() const { return first_asm_; }
  // kernel_parts.cpp
  std::set<std::string_view> kernel_parts() const;

 private:
  enum class LineKind { statements, block_content, block_end };

  void classify_lines();
  void check_line(std::string_view text);
  void check_block_line(std::string_view text);
  int block_column(int line) const;
  // False when the line is not what it looks like, so its statements are not read.
  bool check_label(const Word& label, WordSpan rest);
  void check_statements(WordSpan words, bool in_then);
  // `last` says no ":" follows the statement on its line.
  void check_statement(WordSpan s, bool in_then, bool last);
  // False after a tab inside a word, which stops the statement's checks.
  bool check_tabs(WordSpan s, const dialect::StatementKeyword* k);
  // False when the statement is not read further.
  bool check_keyword_spelling(WordSpan s, const dialect::StatementKeyword& k);
  void check_unknown_statement(WordSpan s, bool in_then);
  // check_loop.cpp
  void check_for(WordSpan s, bool last);
  void check_loop_direction(WordSpan s, bool has_step, bool down);
  bool check_loop_bounds(WordSpan s);
  void check_next(WordSpan s);
  void check_open_loops();
  // check_jump.cpp
  void check_jump(WordSpan s);
  void check_on_goto(WordSpan s);
  void check_label_target(const Word& target);
  void check_duplicate_labels();
  // check_if.cpp
  void check_if(WordSpan s);
  void check_condition(WordSpan c);
  void check_simple_condition(WordSpan c);
  void check_test(const Word& w);
  void check_then_part(WordSpan t);
  // A then- or else-part: a label to jump to, or statements.
  void check_branch_part(WordSpan t, std::string_view after);
  void check_greater(WordSpan left, const Word& op, WordSpan right);
  // check_const.cpp: constants, and the expressions of values and comparisons
  void check_const(WordSpan s);
  // False (with the message) when a word names a constant defined further down.
  bool check_constants_defined(WordSpan words);
  // Reports the expression's first problem; false when it has one.
  bool check_expression(WordSpan words);
  ExpressionNames expression_names(bool const_value) const;
  bool is_known_name(std::string_view name) const;
  // check_assignment.cpp
  void check_assignment(WordSpan s, std::size_t target);
  void check_register_write(const Word& target);
  void check_value(WordSpan target_and_value, WordSpan value);
  void check_name(const Word& w);
  void check_read(const Word& w);
  bool check_byte(const Word& w);
  void check_dim(WordSpan s);
  void check_new_name(const Word& name, std::string_view statement);
  void check_score_digits(const Word& w);
  // check_slips.cpp
  void measure_data_tables();
  void check_data_row(std::string_view row);
  void check_sprite_row(std::string_view row);
  void check_data_index(const Word& w);
  void check_score_addend(const Word& op, const Word& v);
  void check_score_name(const Word& name);
  void check_collision_sense(const Word& w);
  void check_playfield(WordSpan s, dialect::Statement statement);
  void check_rand(const Word& w);
  // False (after saying so) for a bit read as a value: b(3) is only a condition.
  bool check_bit_read(const Word& w);
  void check_sound_value(const Word& target, const Word& value);
  // False (after saying so) for a word that looks like a number or a text but is not a byte.
  bool check_number_form(const Word& w);
  // True when the label is `end`, which it then reports.
  bool check_end_label(const Word& label, WordSpan rest);
  void check_loops_without_drawscreen();
  // stack_depth.cpp
  void check_stack_depth();
  // check_flow.cpp
  void check_falls_into_subroutines();
  enum class Flow { returns, never_returns, unknown };
  std::vector<Flow> flows() const;
  // A line's place in code_lines(): past the program's end, or an asm block.
  static constexpr int kEnd = -1, kAsm = -2;
  std::vector<int> code_lines() const;
  struct LineExits {
    std::vector<std::vector<int>> comes_from;  // for each line: the lines that lead to it
    std::vector<char> returns, unknown;        // lines that return, or go where the text does not tell
    std::vector<char> ends;                    // lines that run on past the program's last line
  };
  void add_exits(int i, const std::vector<int>& next, LineExits& exits) const;
  LineExits line_exits(const std::vector<int>& next) const;
  static std::vector<char> reaching(const std::vector<char>& from, const LineExits& exits);
  // True when the line at `index` opens an asm block.
  bool opens_asm(int index) const { return asm_blocks_.count(index + 1) != 0; }

  void report(Severity severity, int column, std::string message);
  // The words as the line being read has them, blanks and all (the
  // words joined when they are not that line's).
  std::string source_text(WordSpan words) const;
  // The same, cut short after a few words or at a ':'.
  std::string shown(WordSpan words) const;
  std::string statement_as(std::string_view keyword, WordSpan rest) const {
    return rest.empty() ? std::string(keyword) : std::string(keyword) + " " + shown(rest);
  }

  std::vector<std::string_view> lines_;
  std::vector<LineKind> kinds_;
  std::vector<int> block_starts_;        // for each line: where its block opened (0: none)
  std::set<std::string, std::less<>> labels_;
  std::map<std::string, int, std::less<>> label_lines_;  // label -> index of its line, the first one
  std::set<int> asm_blocks_;  // lines (1-based) that open an asm block
  std::vector<std::string_view> label_list_;  // the same, for "did you mean"
  std::vector<std::pair<int, std::string>> duplicates_;  // (line, label) of a label used again
  std::set<std::string, std::less<>> dim_names_;  // every name a dim defines
  std::map<std::string, int, std::less<>> dims_;  // name -> line of its first dim, as read
  std::set<std::string, std::less<>> data_names_;  // every data table's name
  std::set<std::string, std::less<>> asm_names_;   // names an asm block defines in its first column
  std::map<std::string, int, std::less<>> const_lines_;  // every const's name -> its line
  std::map<std::string, long, std::less<>> constants_;   // the constants defined so far, as read
  std::map<std::string, int, std::less<>> data_sizes_;  // data table -> its bytes
  int line_ = 0;
  int then_column_ = 0;  // of the 'then' whose part is being read
  bool starts_line_ = false;  // the statement being read is its line's first
  int first_asm_ = 0;  // line of the first asm statement
  struct OpenLoop {
    int line;
    int column;  // of its 'for'
    std::string variable;
  };
  std::vector<OpenLoop> open_loops_;  // for statements not yet closed by a next, in source order
  std::vector<Diagnostic> found_;
  // Messages past kMostMessagesKept, counted only.
  std::size_t unkept_errors_ = 0, unkept_others_ = 0;
};

// 'text' in quotes, as messages quote the program.
std::string quoted(std::string_view text);
// Every statement keyword and "let", for "did you mean".
const std::vector<std::string_view>& keyword_words();
// The keyword the compiler takes a statement's first word for, or null.
const dialect::StatementKeyword* keyword_of(WordSpan s);
// The block statement a statement line opens (also from a then-part), or null.
const dialect::StatementKeyword* opened_block(WordSpan words);
// Where the else of a then-part stands (the then-part runs up to it), or
// part.size(): an else after an inner if belongs to that if.
std::size_t else_position(WordSpan part);
// The statements of a line or a then-part: cut at ":", except that "if" and
// "rem" take the rest.
std::vector<WordSpan> statements_of(WordSpan words);
// The index of the word the compiler reads as "then" in an if statement
// (the first "then", else the word at the position "then" would take), or
// s.size() when there is none.
std::size_t then_position(WordSpan s);
bool is_register(std::string_view name);
// True when the build compiles playfield statement `s` of `line` into
// stores (constant arguments with something inside the playfield: the
// compiler's Options::playfield_stores), so it calls no kernel routine.
bool compiles_to_stores(WordSpan s, std::string_view line);
// A line's statements that open a playfield: block ("playfield:" alone),
// whose rows the build reads (build/front/playfield_forms.h).
bool is_playfield_block(WordSpan statements);
// The value of a constant (12, $1F, %0101), or -1 when it is not one.
long constant_value(std::string_view word);
// The message for a negative constant, with the byte that stands for it.
std::string negative_number_fix(const std::string& number);

}  // namespace vexmor::check
