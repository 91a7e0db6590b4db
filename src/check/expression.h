// Expressions of the build's language: the right side of an assignment,
// each side of a comparison and the value of a const.
//
//   expr    -> or
//   or      -> xor { '|' xor }          lowest
//   xor     -> and { '^' and }
//   and     -> sum { '&' sum }
//   sum     -> product { ('+' | '-') product }
//   product -> atom { ('*' | '/') atom } highest
//   atom    -> number | constant | name | name[index] | rand | '(' expr ')'
//
// Operators of one level apply left to right. A run-time expression is byte
// arithmetic: every intermediate result wraps mod 256; a const is folded
// exactly and must end up in 0-255. The compiler's tokenizer leaves
// parentheses on their words ("(b", "1)"); the parser peels them off.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "words/words.h"

namespace vexmor::check {

// An expression takes at most this many operators: enough for any sum a
// line of BASIC holds, few enough that its temporaries fit the kernel's
// scratch bytes.
inline constexpr int kMaxOperators = 8;

struct ExprNode {
  enum class Kind { number, name, indexed, rand, binary };
  Kind kind = Kind::number;
  long value = 0;     // number: its value; indexed: the constant index
  std::string name;   // name, or the table of an indexed read
  std::string index;  // indexed: the variable index, empty for a constant one
  char op = 0;        // binary: + - * / & | ^
  int left = -1;      // binary: node numbers of the operands
  int right = -1;
  int column = 0;     // where the node's text begins on the line
};

struct Expression {
  std::vector<ExprNode> nodes;
  int root = -1;
  int operators = 0;
  bool parenthesised = false;  // holds a '(' somewhere
  const ExprNode& at(int i) const { return nodes[static_cast<std::size_t>(i)]; }
  const ExprNode& top() const { return at(root); }
  bool is_constant(int i) const;
};

struct ExpressionProblem {
  int column = 0;
  std::string message;
};

// Where names come from: the constants defined so far, the lines of every
// const of the program (to tell "used before its const"), and whether a
// name is a variable, register, table or kernel name the program may read.
struct ExpressionNames {
  const std::map<std::string, long, std::less<>>* constants = nullptr;
  const std::map<std::string, int, std::less<>>* const_lines = nullptr;
  std::function<bool(std::string_view)> known;  // null: every name is
  bool const_value = false;  // the value of a const: numbers and constants only
};

struct ParsedExpression {
  Expression expression;
  std::optional<ExpressionProblem> problem;
};

// Parses the words of one expression (all of them: a word that is not part
// of it is a problem).
ParsedExpression parse_expression(WordSpan words, const ExpressionNames& names);

// The byte value of node `i` when it is made of numbers only (every step
// wrapping mod 256), or nothing.
std::optional<int> byte_value(const Expression& e, int i);

// The exact value of a const's expression (no wrapping), or nothing when a
// division by zero stands in it.
std::optional<long long> exact_value(const Expression& e, int i);

// The value of a number as DASM reads it (010 is octal), or -1.
long number_value(std::string_view word);

}  // namespace vexmor::check
