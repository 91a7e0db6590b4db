/*
 * Turns a parsed expression into 6502 lines that leave its byte value in A, and writes the store
 * that ends an assignment. load walks the tree: a plain node becomes an LDA, * and / go to
 * product, the other operators to binary, and both call load again for their sides. Temporaries
 * are handed out like a stack through next_temp_, and load leaves that counter as it found it. X
 * belongs to no one for long, so an index is loaded again once other code may have used X.
 */
#include "expression_code.h"

#include <algorithm>

#include "byte_math.h"

namespace vexmor::lower {
namespace {

using check::ExprNode;

std::string number_operand(int v) { return "#" + std::to_string(v); }

}  // namespace

bool ExpressionCode::is_plain(int i) const {
  if (check::byte_value(e_, i)) return true;
  const auto kind = e_.at(i).kind;
  return kind == ExprNode::Kind::name || kind == ExprNode::Kind::indexed;
}

// Meant for plain nodes only, since a node that is neither a value nor a name is read as a table.
// index_load has to run before the operand is used; LDX leaves A and the carry alone.
Operand ExpressionCode::operand(int i) const {
  if (const auto v = check::byte_value(e_, i)) return {number_operand(*v), ""};
  const ExprNode& n = e_.at(i);
  if (n.kind == ExprNode::Kind::name) return {n.name, ""};
  if (!n.index.empty()) return {n.name + ",x", "\tLDX " + n.index};
  return {n.value == 0 ? n.name : n.name + "+" + std::to_string(n.value), ""};
}

void ExpressionCode::load() { load(e_.root); }

// The text goes into a BASIC if, so numbers carry no "#" and tables read as t[i]. The temporary
// stays taken; the caller hands temps_used() on so that the next side does not overwrite it.
std::string ExpressionCode::operand_for_comparison() {
  const int root = e_.root;
  if (check::byte_value(e_, root)) return std::to_string(*check::byte_value(e_, root));
  if (e_.top().kind == ExprNode::Kind::name) return e_.top().name;
  if (e_.top().kind == ExprNode::Kind::indexed) {
    const ExprNode& n = e_.top();
    return n.name + "[" + (n.index.empty() ? std::to_string(n.value) : n.index) + "]";
  }
  load(root);
  const std::string temp = take_temp();
  emit("\tSTA " + temp);
  return temp;
}

std::string ExpressionCode::take_temp() { return "vx_expr" + std::to_string(next_temp_++); }

// Temporaries a node's code holds at once, to compute the hungrier side of
// a binary node first.
int ExpressionCode::need(int i) const {
  if (is_plain(i) || e_.at(i).kind != ExprNode::Kind::binary) return 0;
  const ExprNode& n = e_.at(i);
  const int l = need(n.left), r = need(n.right);
  if (is_plain(n.right)) return l;
  if (is_plain(n.left)) return r;
  // The first result fills one byte while the second side runs. With the hungrier side first, that
  // byte plus the smaller need fits into the larger need; two sides that need 1 each require 2.
  return l == r ? l + 1 : std::max(l, r);
}

void ExpressionCode::load(int i) {
  if (is_plain(i)) {
    const Operand o = operand(i);
    if (!o.index_load.empty()) emit(o.index_load);
    emit("\tLDA " + o.text);
    return;
  }
  const ExprNode& n = e_.at(i);
  if (n.kind == ExprNode::Kind::rand) {
    emit("\tJSR randomize");
    return;
  }
  if (n.op == '*' || n.op == '/') {
    product(i);
  } else {
    binary(i);
  }
}

void ExpressionCode::apply(char op, const std::string& operand) {
  switch (op) {
    case '+':
      emit("\tCLC");
      emit("\tADC " + operand);
      break;
    case '-':
      emit("\tSEC");
      emit("\tSBC " + operand);
      break;
    case '&': emit("\tAND " + operand); break;
    case '|': emit("\tORA " + operand); break;
    default: emit("\tEOR " + operand); break;
  }
}

// + - & | ^: the right side read where it lies when it can be; a left side
// that can is read by the operation after the right side is computed
// (l - r as l + ~r + 1); otherwise one side waits in a temporary.
void ExpressionCode::binary(int i) {
  const ExprNode& n = e_.at(i);
  if (is_plain(n.right)) {
    load(n.left);
    const Operand o = operand(n.right);
    if (!o.index_load.empty()) emit(o.index_load);
    apply(n.op, o.text);
    return;
  }
  const int saved = next_temp_;
  if (is_plain(n.left)) {
    load(n.right);
    const Operand o = operand(n.left);
    if (!o.index_load.empty()) emit(o.index_load);
    // A holds the right side. For 10 - 3, EOR turns 3 into 252, and 252 + 10 + 1 = 263 leaves 7.
    if (n.op == '-') {
      emit("\tEOR #$FF");
      emit("\tSEC");
      emit("\tADC " + o.text);
    } else {
      apply(n.op, o.text);
    }
    return;
  }
  // On equal needs the right side goes first, so a subtraction ends with the left side in A and a
  // plain SBC, without the EOR.
  const bool right_first = need(n.right) >= need(n.left);
  load(right_first ? n.right : n.left);
  const std::string temp = take_temp();
  emit("\tSTA " + temp);
  load(right_first ? n.left : n.right);
  if (n.op == '-' && !right_first) {
    emit("\tEOR #$FF");
    emit("\tSEC");
    emit("\tADC " + temp);
  } else {
    apply(n.op, temp);
  }
  next_temp_ = saved;
}

// * and /: by a constant a sequence on A, by anything else the kernel's
// routine with A the left side and vx_factor the right.
void ExpressionCode::product(int i) {
  const ExprNode& n = e_.at(i);
  const int saved = next_temp_;
  if (const auto k = check::byte_value(e_, n.right)) {
    if (n.op == '/' && *k == 0) {
      emit("\tLDA #255");  // as the routine gives for a variable 0
      return;
    }
    const Sequence s = n.op == '*' ? multiply_by(*k) : divide_by(*k);
    // A product with 0 skips its left side altogether, so a rand in it is not called.
    if (s.steps.size() == 1 && s.steps[0] == Step::zero) {
      emit("\tLDA #0");
      return;
    }
    load(n.left);
    // Both bytes are taken after the left side is loaded, when its own temporaries are free again,
    // and one after the other, so they differ.
    std::string memory;
    if (s.needs_memory()) {
      if (is_plain(n.left)) {
        memory = operand(n.left).text;  // X still holds its index
      } else {
        memory = take_temp();
        emit("\tSTA " + memory);
      }
    }
    const std::string stored = s.needs_stored() ? take_temp() : "";
    for (auto& line : sequence_code(s, memory, stored)) emit(std::move(line));
    next_temp_ = saved;
    return;
  }
  const std::string routine = n.op == '*' ? "\tJSR vx_multiply" : "\tJSR vx_divide";
  // LDX, LDY and STY leave A alone, so the left side stays there while the factor is set.
  if (is_plain(n.right)) {
    load(n.left);
    const Operand o = operand(n.right);
    if (!o.index_load.empty()) emit(o.index_load);
    emit("\tLDY " + o.text);
    emit("\tSTY vx_factor");
  } else if (is_plain(n.left)) {
    // Loading a plain left side calls no routine, so the factor can already be in place.
    load(n.right);
    emit("\tSTA vx_factor");
    load(n.left);
  } else {
    // The right side waits in a temporary, not in vx_factor, because the left side may contain a
    // product that overwrites vx_factor.
    load(n.right);
    const std::string temp = take_temp();
    emit("\tSTA " + temp);
    load(n.left);
    emit("\tLDY " + temp);
    emit("\tSTY vx_factor");
  }
  emit(routine);
  next_temp_ = saved;
}

std::vector<std::string> store_code(const std::string& target) {
  const auto open = target.find('[');
  if (open == std::string::npos) return {"\tSTA " + target};
  const std::string table = target.substr(0, open);
  // For "t[10]", open is 1 and the size 5, so the two characters "10" are taken.
  const std::string index = target.substr(open + 1, target.size() - open - 2);
  const long value = check::number_value(index);
  if (value >= 0) return {"\tSTA " + (value == 0 ? table : table + "+" + std::to_string(value))};
  // LDX does not disturb the value waiting in A.
  return {"\tLDX " + index, "\tSTA " + table + ",x"};
}

}  // namespace vexmor::lower
