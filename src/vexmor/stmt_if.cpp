// if: the conditional statement.
//
//   if <condition> then <label>        one conditional branch to .label
//   if <condition> then <statements>   a short branch over the statements'
//                                      code to .skip<line>
//
// Conditions: a kernel test (joy..., switch...), a collision latch, a bit of
// a variable (name(n)), or a comparison (a < b, with optional a[i] indexes).
// A leading "!" negates the first three.
#include <algorithm>
#include <cstring>
#include <string>

#include "dispatcher.h"
#include "emit.h"
#include "errors.h"
#include "generators.h"
#include "operands.h"

namespace vexmor {

namespace {

// How one condition is compiled once its test lines are printed: the branch
// taken when it holds (label form), and the mnemonic that skips the
// then-part when it does not (statement form).
struct Outcome {
  Branch branch;
  std::string_view skip;
};

struct CollisionName {
  std::string_view name;
  std::string_view other_order;
  const char* line;
  int bit;
};

constexpr CollisionName kCollisions[] = {
    {"collision(missile0,player1)", "collision(player1,missile0)", "\tBIT CXM0P", 7},
    {"collision(missile0,player0)", "collision(player0,missile0)", "\tBIT CXM0P", 6},
    {"collision(missile1,player0)", "collision(player0,missile1)", "\tBIT CXM1P", 7},
    {"collision(missile1,player1)", "collision(player1,missile1)", "\tBIT CXM1P", 6},
    {"collision(player0,playfield)", "collision(playfield,player0)", "\tBIT CXP0FB", 7},
    {"collision(player0,ball)", "collision(ball,player0)", "\tBIT CXP0FB", 6},
    {"collision(player1,playfield)", "collision(playfield,player1)", "\tBIT CXP1FB", 7},
    {"collision(player1,ball)", "collision(ball,player1)", "\tBIT CXP1FB", 6},
    {"collision(missile0,playfield)", "collision(playfield,missile0)", "\tBIT CXM0FB", 7},
    {"collision(missile0,ball)", "collision(ball,missile0)", "\tBIT CXM0FB", 6},
    {"collision(missile1,playfield)", "collision(playfield,missile1)", "\tBIT CXM1FB", 7},
    {"collision(missile1,ball)", "collision(ball,missile1)", "\tBIT CXM1FB", 6},
    {"collision(ball,playfield)", "collision(playfield,ball)", "\tBIT CXBLPF", 7},
    {"collision(player0,player1)", "collision(player1,player0)", "\tBIT CXPPMM", 7},
    {"collision(missile0,missile1)", "collision(missile1,missile0)", "\tBIT CXPPMM", 6},
};

// Picks the plain or the negated half of a family's outcome.
Outcome pick(bool negated, Outcome plain, Outcome inverted) {
  return negated ? inverted : plain;
}

Outcome subroutine_test(Context& ctx, const char* name, bool negated) {
  ctx.out.put("\tjsr ");
  ctx.out.put_slot(name);
  ctx.out.put('\n');
  return pick(negated, {Branch::beq, "\tBNE "}, {Branch::bne, "\tBEQ "});
}

Outcome collision_test(Context& ctx, const View& s, bool negated) {
  // A name ends at its only ")", so the token begins with a name exactly
  // when its text up to the first ")" is that name.
  char* close = find_in_slot(s[2], ')');
  const std::string_view head(s[2], close ? static_cast<std::size_t>(close - s[2]) + 1 : 0);
  for (const CollisionName& c : kCollisions) {
    if (head != c.name && head != c.other_order) continue;
    ctx.out.put(c.line);
    ctx.out.put('\n');
    if (c.bit == 7) {
      return pick(negated, {Branch::bpl, "\tBMI "}, {Branch::bmi, "\tBPL "});
    }
    return pick(negated, {Branch::bvc, "\tBVS "}, {Branch::bvs, "\tBVC "});
  }
  fail(std::string("Error: cannot parse line ") + s[0]);
}

Outcome bit_test(Context& ctx, const View& s, bool negated) {
  const char* token = s[2];
  const char* close = std::strchr(token, ')');
  if (close == token || !is_digit(close[-1])) {
    fail("Error: variables in bit access not supported\n");
  }
  int bit = number(close[-1]);
  if (bit > 7) {
    fail_prerror(std::string("Error: bit number ") + close[-1] +
                 " is not a bit of a byte (0 to 7) in line " + s[0]);
  }
  const char* open = std::strchr(token, '(');
  if (open == nullptr) {
    fail_prerror(std::string("Error: bit access without \"(\" after the "
                             "variable name in line ") + s[0]);
  }
  std::string_view name(token, static_cast<std::size_t>(open - token));
  Output& o = ctx.out;
  if (bit >= 6) {
    o.put("\tBIT ");
    o.put(name);
    o.put('\n');
    if (bit == 7) {
      return pick(negated, {Branch::bmi, "\tBPL "}, {Branch::bpl, "\tBMI "});
    }
    return pick(negated, {Branch::bvs, "\tBVC "}, {Branch::bvc, "\tBVS "});
  }
  o.put("\tLDA ");
  o.put(name);
  o.put('\n');
  if (bit == 0) {
    o.put("\tLSR\n");
    return pick(negated, {Branch::bcs, "\tBCC "}, {Branch::bcc, "\tBCS "});
  }
  o.put("\tAND #");
  o.put_number(1L << bit);
  o.put('\n');
  return pick(negated, {Branch::bne, "\tBEQ "}, {Branch::beq, "\tBNE "});
}

// A token as the user wrote it, for a message.
std::string without_line_end(const char* token) {
  std::string text(token);
  if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
    text.pop_back();
  }
  return text;
}

// The operator decides before anything is printed, so a line such as
// "if a then 20" is rejected instead of compiling to a test without branch.
Outcome comparison_outcome(const View& s) {
  const char* op = s[3];
  if (begins(op, "<>")) return {Branch::bne, "     BEQ "};
  switch (op[0]) {
    case '=': return {Branch::beq, "     BNE "};
    case '<': return {Branch::bcc, "     BCS "};
    case '>': return {Branch::bcs, "     BCC "};
    default: break;
  }
  std::string shown = without_line_end(op);
  if (shown.empty()) {
    std::string left = without_line_end(s[2]);
    if (left.empty()) {
      fail_prerror(std::string("Error: condition missing in line ") + s[0]);
    }
    fail_prerror("Error: comparison needs =, <>, < or > after \"" + left +
                 "\" in line " + s[0]);
  }
  fail_prerror("Error: comparison needs =, <>, < or > where \"" + shown +
               "\" stands in line " + s[0]);
}

Outcome comparison(Context& ctx, const View& s) {
  Outcome outcome = comparison_outcome(s);
  Operand left = take_index(s[2]);
  Operand right = take_index(s[4]);
  Output& o = ctx.out;
  if (left.indexed) print_index_load(ctx, left);
  o.put("\tLDA ");
  if (left.indexed) {
    print_indexed(ctx, left);
  } else {
    o.put_slot(left.name);
    o.put('\n');
  }
  if (right.indexed) print_index_load(ctx, right);
  o.put("\tCMP ");
  if (right.indexed) {
    print_indexed(ctx, right);
  } else {
    printimmed(ctx, right.name[0]);
    o.put_slot(right.name);
    o.put('\n');
  }
  return outcome;
}

// Slots beyond the last one read as empty.
const char* slot_or_empty(const View& s, int i) { return i < kSlots ? s[i] : ""; }

}  // namespace

int islabel(const View& s) {
  int w = 48;
  for (int i = 1, last = std::min(47, s.count - 1); i <= last; ++i) {
    if (begins(s[i], "then")) {
      w = i + 1;
      break;
    }
  }
  const char* word = s[w];
  if (is_digit(word[0])) return 0;
  const char* after = slot_or_empty(s, w + 1);
  bool remark_follows = after[0] == ':' && starts_with(slot_or_empty(s, w + 2), "rem");
  if (!remark_follows) {
    if (after[0] == ':') return 1;
    if (!is_empty(after)) return 1;
  }
  for (const char* keyword :
       {"drawscreen", "player0:", "player1:", "asm", "next", "return"}) {
    if (starts_with(word, keyword)) return 1;
  }
  return 0;
}

void doif(Context& ctx, const View& s) {
  bool negated = false;
  if (s[2][0] == '!') {
    negated = true;
    std::memmove(s[2], s[2] + 1, std::strlen(s[2]));
  }

  Outcome outcome;
  bool compare = false;
  if (begins(s[2], "joy") || begins(s[2], "switch")) {
    outcome = subroutine_test(ctx, s[2], negated);
  } else if (begins(s[2], "collision(")) {
    outcome = collision_test(ctx, s, negated);
  } else if (find_in_slot(s[2], ')') != nullptr) {
    outcome = bit_test(ctx, s, negated);
  } else {
    outcome = comparison(ctx, s);
    compare = true;
  }

  if (islabel(s) == 0) {
    branch(ctx, outcome.branch, s[compare ? 6 : 4]);
    return;
  }

  // Kept: the then-part defines labels of its own.
  std::string skip(ctx.labels.define(s[0], "skip", s[0]));
  ctx.out.put(outcome.skip);
  ctx.out.put('.');
  ctx.out.put(skip);
  ctx.out.put('\n');

  // The then-part starts at the then-position token, which becomes the
  // nested statement's label. The nested view refers to this statement's
  // slots; its slots past the end refer to an empty one.
  const int first = compare ? 5 : 3;
  View nested = ctx.blank_view;
  nested.count = std::max(1, s.count - first);
  std::copy_n(s.slot + first, nested.count, nested.slot);
  keywords(ctx, nested);

  ctx.out.put('.');
  ctx.out.put(skip);
  ctx.out.put('\n');
}

}  // namespace vexmor
