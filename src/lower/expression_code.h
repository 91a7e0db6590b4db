// 6502 code for an expression, written as the lines of an asm block: the
// value is computed in A, its parts kept in the kernel's expression bytes
// (vx_expr0 ... vx_expr5, see kernel/ram_map.h), never in a byte of the
// program's. Operands that are variables, constants and table reads are
// used where they lie; a product or quotient by a constant is the
// shortest shift-and-add sequence (byte_math.h), by a variable a call of
// the kernel's vx_multiply or vx_divide.
#pragma once

#include <string>
#include <vector>

#include "check/expression.h"

namespace vexmor::lower {

// The operand of a value read where it lies: "#5", "b", "t+3", or "t,x"
// after `index_load` ("\tLDX i").
struct Operand {
  std::string text;
  std::string index_load;
};

class ExpressionCode {
 public:
  ExpressionCode(const check::Expression& e, std::vector<std::string>& code, int first_temp = 0)
      : e_(e), code_(code), next_temp_(first_temp) {}

  // A = the expression.
  void load();
  // The expression where a comparison can read it: its own operand when it
  // is a single value, else a temporary byte it is stored in.
  std::string operand_for_comparison();
  int temps_used() const { return next_temp_; }

  // Whether node `i` is read where it lies (a constant, a variable, a table).
  bool is_plain(int i) const;
  Operand operand(int i) const;

 private:
  void load(int i);
  void binary(int i);
  void product(int i);
  int need(int i) const;
  void apply(char op, const std::string& operand);
  std::string take_temp();
  void emit(std::string line) { code_.push_back(std::move(line)); }

  const check::Expression& e_;
  std::vector<std::string>& code_;
  int next_temp_;
};

// The code that stores A in an assignment's target ("a", "t[3]", "t[i]").
std::vector<std::string> store_code(const std::string& target);

}  // namespace vexmor::lower
