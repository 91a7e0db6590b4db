/*
 * Turns the words of one expression into a tree of nodes that refer to each other by index, or
 * into the first problem found with its column, and works out trees made of numbers. Words are
 * first cut so that grouping parentheses stand alone, then one pass of recursive descent consumes
 * the pieces and folds known constants into number nodes. Two evaluators read the finished tree:
 * one wraps to a byte at every step, the other keeps the full value. Look at the problem before
 * using the tree, since a failed parse can leave -1 as its root.
 */
#include "expression.h"

#include <cctype>
#include <cstdlib>

#include "checker.h"
#include "program_checker.h"

namespace vexmor::check {
namespace {


// One token with the source column of its first character, so that a message can point inside a
// word that was cut up.
struct Piece {
  std::string text;
  int column;
};

// The words with their parentheses as pieces of their own.
std::vector<Piece> pieces_of(WordSpan words) {
  std::vector<Piece> pieces;
  for (const Word& w : words) {
    std::string_view text = w.text;
    int column = w.column;
    // Each '(' taken off the front moves the column on: "((b" at column 5 gives '(' at 5, '(' at 6
    // and "b" at 7.
    while (!text.empty() && text.front() == '(') {
      pieces.push_back({"(", column++});
      text.remove_prefix(1);
    }
    std::size_t closing = 0;
    while (closing < text.size() && text[text.size() - 1 - closing] == ')') ++closing;
    // A bit access a(3) keeps its parenthesis and is refused as an atom.
    const bool bit = closing == 1 && text.find('(') != std::string_view::npos;
    if (bit) closing = 0;
    // A word of nothing but parentheses has no middle part, and an empty piece here would be read
    // as a value.
    if (text.size() > closing) pieces.push_back({std::string(text.substr(0, text.size() - closing)), column});
    for (std::size_t k = 0; k < closing; ++k) {
      // The closing ones sit after the middle part: "2))" at column 9 gives "2" at 9, then ')' at
      // 10 and 11.
      pieces.push_back({")", column + static_cast<int>(text.size() - closing + k)});
    }
  }
  return pieces;
}

// How tightly an operator binds, 1 loosest and 5 tightest. 0 means the text is no value operator,
// which is what ends the loops in Parser::expression.
int level_of(std::string_view op) {
  if (op == "|") return 1;
  if (op == "^") return 2;
  if (op == "&") return 3;
  if (op == "+" || op == "-") return 4;
  if (op == "*" || op == "/") return 5;
  return 0;
}

// The cast matters: isalpha is undefined for a negative char, which a non-ASCII byte can be.
bool is_name_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }

// A dot is accepted after the first character but cannot begin a name; empty text is no name.
bool is_name(std::string_view text) {
  if (text.empty() || !is_name_start(text[0])) return false;
  for (const char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
  }
  return true;
}

// Good for one run, which moves the tree and the problem out. Parsing methods return a node index,
// or -1 after a failure. Children are added before their parent, so a child's index is always the
// smaller one.
class Parser {
 public:
  Parser(std::vector<Piece> pieces, const ExpressionNames& names) : pieces_(std::move(pieces)), names_(names) {}

  ParsedExpression run(int first_column) {
    ParsedExpression out;
    if (pieces_.empty()) {
      fail(first_column, "a value is missing: write a number, a name or an expression");
    } else {
      e_.root = expression(1);
      // Parsing stops at the first piece that cannot continue the expression, so "a b" ends here
      // with "b" unread. Leftovers are an error even though the part before them parsed.
      if (!problem_ && at_ < pieces_.size()) {
        const Piece& p = pieces_[at_];
        if (p.text == ")") {
          fail(p.column, "this ')' has no '(' before it; remove it or add the '('");
        } else if (p.text == "&&" || p.text == "||") {
          fail(p.column, quoted(p.text) + " joins conditions; in a value write " + quoted(p.text.substr(1)));
        } else {
          fail(p.column, "an operator is missing before " + quoted(p.text) + ": + - * / & | ^ join values");
        }
      }
    }
    e_.operators = operators_;
    out.expression = std::move(e_);
    out.problem = std::move(problem_);
    return out;
  }

 private:
  // Parses operators of this level, taking operands from the level above, so a + b * 2 multiplies
  // first. The loop groups to the left: 10 - 3 - 2 becomes (10 - 3) - 2, which is 5 and not 9.
  int expression(int level) {
    if (level > 5) return atom();
    int left = expression(level + 1);
    while (!problem_ && at_ < pieces_.size() && level_of(pieces_[at_].text) == level) {
      const Piece op = pieces_[at_++];
      // The count covers the whole expression, including what stands inside parentheses.
      if (++operators_ > kMaxOperators) {
        return fail(op.column, "an expression takes at most " + std::to_string(kMaxOperators) +
                                   " operators; compute a part of it first, in an assignment of its own");
      }
      if (at_ == pieces_.size()) return fail(op.column, "nothing after " + quoted(op.text) + ": write the value it takes");
      const int right = expression(level + 1);
      if (problem_) return -1;
      // A part is shown from where it begins.
      left = add({ExprNode::Kind::binary, 0, "", "", op.text[0], left, right, e_.at(left).column});
      if (op.text == "/" ) check_divisor(right);
    }
    return left;
  }

  // The divisor is judged as a byte, so 128 + 128 is refused too: 256 wraps to 0. Const
  // expressions are skipped here, as exact_value gives no result for a zero divisor. A divisor
  // that depends on a variable passes.
  void check_divisor(int right) {
    const auto divisor = names_.const_value ? std::nullopt : byte_value(e_, right);
    if (divisor && *divisor == 0) {
      fail(e_.at(right).column, "a division by 0: the divisor is 0 here; divide by another value");
    }
  }

  int atom() {
    if (problem_) return -1;
    // Reached when '(' is the last piece; a trailing operator is caught in expression. pieces_
    // cannot be empty here, because run handles that case first.
    if (at_ == pieces_.size()) return fail(pieces_.back().column, "a value is missing at the end of the expression");
    const Piece p = pieces_[at_++];
    if (p.text == "(") {
      e_.parenthesised = true;
      if (at_ < pieces_.size() && pieces_[at_].text == ")") return fail(p.column, "nothing between '(' and ')'");
      const int inner = expression(1);
      if (problem_) return -1;
      if (at_ == pieces_.size() || pieces_[at_].text != ")") {
        return fail(p.column, "this '(' has no ')' after it; close it where its part of the expression ends");
      }
      ++at_;
      // The group now starts at its parenthesis. In "(a + b) * 2" at column 5 the sum moves from 6
      // to 5, and the product built on it takes 5 as well.
      e_.nodes[static_cast<std::size_t>(inner)].column = p.column;
      return inner;
    }
    if (p.text == ")") return fail(p.column, "this ')' has no '(' before it; remove it or add the '('");
    if (p.text == "&&" || p.text == "||") {
      return fail(p.column, quoted(p.text) + " joins conditions; in a value write " + quoted(p.text.substr(1)));
    }
    if (is_negative_number(p.text)) return fail(p.column, negative_number_fix(p.text));
    // An operator where a value must begin, as in "a + * b" or at the very start.
    if (level_of(p.text) || is_operator(p.text)) {
      return fail(p.column, "a value is missing before " + quoted(p.text));
    }
    if (is_number(p.text)) return number(p);
    if (p.text == "rand") {
      if (names_.const_value) return fail(p.column, "a const is made of numbers and earlier constants, not 'rand'");
      return add({ExprNode::Kind::rand, 0, "", "", 0, -1, -1, p.column});
    }
    const auto open = p.text.find('[');
    if (open != std::string::npos) return indexed(p, open);
    if (p.text.find_first_of("()") != std::string::npos) {
      return fail(p.column, quoted(p.text) + " cannot stand in a value (a bit is tested with 'if', not read); "
                                             "parentheses go around a part of an expression: '(b + 1) * 2'");
    }
    return name(p);
  }

  // The range applies to numbers written in the expression; values of named constants do not pass
  // through here.
  int number(const Piece& p) {
    const long value = number_value(p.text);
    if (value < 0) return fail(p.column, quoted(p.text) + " is not a number");
    if (value > 255) return fail(p.column, quoted(p.text) + " does not fit a byte: values are 0 to 255 ($00 to $FF)");
    return add({ExprNode::Kind::number, value, "", "", 0, -1, -1, p.column});
  }

  // A constant, or else a name the program may read.
  int name(const Piece& p) {
    // Constants are looked up first, so a constant wins over a variable of the same name and
    // leaves a plain number in the tree.
    if (auto value = constant(p.text)) return add({ExprNode::Kind::number, *value, "", "", 0, -1, -1, p.column});
    // The lookup may have failed with its own message about a const defined further down; stop
    // before a second reason is sought.
    if (problem_) return -1;
    if (names_.const_value) {
      return fail(p.column, "a const is made of numbers and earlier constants; " + quoted(p.text) + " is neither");
    }
    if (!is_name(p.text)) return fail(p.column, quoted(p.text) + " is not a value: write a number or a name");
    if (names_.known && !names_.known(p.text)) return fail(p.column, unknown(p.text));
    return add({ExprNode::Kind::name, 0, p.text, "", 0, -1, -1, p.column});
  }

  // A number or constant index goes into the node's value with its index text left empty; a
  // variable index goes into the index text. The closing ']' is checked before the text between
  // the brackets is cut out, so that length cannot go below zero.
  int indexed(const Piece& p, std::size_t open) {
    const std::string table = p.text.substr(0, open);
    if (names_.const_value) return fail(p.column, "a const is made of numbers and earlier constants, not table reads");
    if (p.text.back() != ']' || p.text.find('[', open + 1) != std::string::npos) {
      return fail(p.column, "write a table read as " + quoted(table + "[i]") + ": the index is a number, a constant "
                                                                           "or a variable");
    }
    const std::string index = p.text.substr(open + 1, p.text.size() - open - 2);
    if (!is_name(table)) return fail(p.column, quoted(table) + " is not the name of a table or variable");
    if (names_.known && !names_.known(table)) return fail(p.column, unknown(table));
    // Points at the index itself: for "tab[300]" at column 9, open is 3 and the index begins at
    // column 13.
    const int index_column = p.column + static_cast<int>(open) + 1;
    ExprNode node{ExprNode::Kind::indexed, 0, table, "", 0, -1, -1, p.column};
    if (is_number(index)) {
      node.value = number_value(index);
      if (node.value < 0 || node.value > 255) return fail(index_column, quoted(index) + " is not an index from 0 to 255");
    } else if (auto value = constant(index)) {
      node.value = *value;
    } else if (problem_) {
      return -1;
    } else if (is_name(index) && (!names_.known || names_.known(index))) {
      node.index = index;
    } else {
      return fail(index_column, is_name(index) ? unknown(index)
                                                : "an index is a number, a constant or a variable, not " + quoted(index));
    }
    return add(std::move(node));
  }

  // Gives the value of a constant already defined. Empty can mean two things, no such constant or
  // a constant used too early, so callers must look at problem_ to tell them apart.
  std::optional<long> constant(const std::string& text) {
    if (names_.constants) {
      if (auto it = names_.constants->find(text); it != names_.constants->end()) return it->second;
    }
    if (names_.const_lines) {
      if (auto it = names_.const_lines->find(text); it != names_.const_lines->end()) {
        // Column 0 makes fail use the piece being read, since only the text is known here.
        fail(0, quoted(text) + " is used before its 'const' on line " + std::to_string(it->second) +
                    "; move the const above its first use");
      }
    }
    return std::nullopt;
  }

  std::string unknown(const std::string& name) const {
    return "unknown name " + quoted(name) + ": a value reads a variable, a constant, a table or a register";
  }

  int add(ExprNode node) {
    e_.nodes.push_back(std::move(node));
    return static_cast<int>(e_.nodes.size()) - 1;
  }

  // Keeps the first problem and drops later ones, which would often just follow from it. Returning
  // -1 lets callers report and leave in one statement.
  int fail(int column, std::string message) {
    if (!problem_) problem_ = ExpressionProblem{column ? column : current_column(), std::move(message)};
    return -1;
  }

  // Callers step past a piece before judging it, so the one in hand is at at_ - 1. With no pieces
  // this gives 0, the whole line.
  int current_column() const {
    const std::size_t i = at_ > 0 ? at_ - 1 : 0;
    return i < pieces_.size() ? pieces_[i].column : 0;
  }

  std::vector<Piece> pieces_;
  // Held by reference, so the caller's names must outlive the parser.
  const ExpressionNames& names_;
  // The next unread piece; it only moves forward.
  std::size_t at_ = 0;
  int operators_ = 0;
  Expression e_;
  std::optional<ExpressionProblem> problem_;
};

// Applies one operator without wrapping to a byte. ok is only ever cleared, on a division by 0, so
// the caller must set it to true beforehand.
long apply_exact(char op, long long a, long long b, bool& ok) {
  switch (op) {
    case '+': return static_cast<long>(a + b);
    case '-': return static_cast<long>(a - b);
    case '*': return static_cast<long>(a * b);
    case '/':
      if (b == 0) ok = false;
      return b == 0 ? 0 : static_cast<long>(a / b);
    case '&': return static_cast<long>(a & b);
    case '|': return static_cast<long>(a | b);
    default: return static_cast<long>(a ^ b);
  }
}

}  // namespace

bool Expression::is_constant(int i) const { return byte_value(*this, i).has_value(); }

// Gives -1 for a malformed octal number: "010" is 8, but "09" is refused. A lone "0" takes the
// ordinary path.
long number_value(std::string_view word) {
  // DASM reads a decimal number with a leading 0 as octal.
  if (word.size() > 1 && word[0] == '0') {
    long value = 0;
    for (const char c : word) {
      if (c < '0' || c > '7') return -1;
      value = value * 8 + (c - '0');
      // Already beyond a byte, so stopping here keeps a long row of digits from overflowing.
      if (value > 65535) return value;
    }
    return value;
  }
  return constant_value(word);
}

ParsedExpression parse_expression(WordSpan words, const ExpressionNames& names) {
  return Parser(pieces_of(words), names).run(words.empty() ? 0 : words.front().column);
}

// Wraps after every operator, not just at the end: (200 + 100) / 2 is 44 / 2 = 22, where
// exact_value gives 150. Empty for an index of -1 and for any part that reads a name, a table or
// rand.
std::optional<int> byte_value(const Expression& e, int i) {
  if (i < 0) return std::nullopt;
  const ExprNode& n = e.at(i);
  if (n.kind == ExprNode::Kind::number) return static_cast<int>(n.value & 0xFF);
  if (n.kind != ExprNode::Kind::binary) return std::nullopt;
  const auto a = byte_value(e, n.left);
  const auto b = byte_value(e, n.right);
  if (!a || !b) return std::nullopt;
  bool ok = true;
  if (n.op == '/' && *b == 0) return 255;  // as the run-time division gives
  return static_cast<int>(apply_exact(n.op, *a, *b, ok) & 0xFF);
}

// Needs a valid index and a tree of number and binary nodes only, which a successful parse with
// const_value set gives; other nodes have -1 for children, and that is not checked here.
std::optional<long long> exact_value(const Expression& e, int i) {
  const ExprNode& n = e.at(i);
  if (n.kind == ExprNode::Kind::number) return n.value;
  const auto a = exact_value(e, n.left);
  const auto b = exact_value(e, n.right);
  if (!a || !b) return std::nullopt;
  bool ok = true;
  // Eight operators multiply bytes past any integer type; a value far
  // outside a byte is an error either way, so products are held at a limit.
  constexpr long long limit = 1LL << 40;
  const long long x = *a, y = *b;
  long long r;
  // Dividing the limit tests the product without computing it: with x = 2^30 the quotient is 1024,
  // so y = 2048 is held at the limit. The x != 0 test guards that division.
  if (n.op == '*' && x != 0 && std::llabs(y) > limit / std::llabs(x)) {
    r = (x < 0) != (y < 0) ? -limit : limit;
  } else {
    r = apply_exact(n.op, x, y, ok);
  }
  if (!ok) return std::nullopt;
  return r;
}

}  // namespace vexmor::check
