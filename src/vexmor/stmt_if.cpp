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
  std::string_view line;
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

bool is_extra_kernel_test(const Context& ctx, Token condition) {
  for (const auto& test : ctx.options.kernel_tests) {
    if (test == condition.without_line_end().text()) return true;
  }
  return false;
}

Outcome subroutine_test(Context& ctx, Token name, bool negated) {
  ctx.out.put_line("\tjsr ", name);
  return pick(negated, {Branch::beq, "\tBNE "}, {Branch::bne, "\tBEQ "});
}

Outcome collision_test(Context& ctx, const Tokens& s, Token condition, bool negated) {
  // A name ends at its only ")", so the token begins with a name exactly
  // when its text up to the first ")" is that name.
  const std::size_t close = condition.find(')');
  const std::string_view head =
      close == std::string_view::npos ? std::string_view{} : condition.first(close + 1).text();
  for (const CollisionName& c : kCollisions) {
    if (head != c.name && head != c.other_order) continue;
    ctx.out.put_line(c.line);
    if (c.bit == 7) {
      return pick(negated, {Branch::bpl, "\tBMI "}, {Branch::bmi, "\tBPL "});
    }
    return pick(negated, {Branch::bvc, "\tBVS "}, {Branch::bvs, "\tBVC "});
  }
  fail(Message::cannot_parse_collision, s[0]);
}

Outcome bit_test(Context& ctx, const Tokens& s, Token condition, bool negated) {
  const BitAccess access = read_bit_access(condition);
  if (!is_digit(access.digit)) fail(Message::bit_variable);
  const int bit = number(access.digit);
  if (bit > 7) fail(Message::bit_not_of_a_byte, s[0], {&access.digit, 1});
  if (!access.has_open) fail(Message::bit_without_parenthesis, s[0]);
  Output& o = ctx.out;
  if (bit >= 6) {
    o.put_line("\tBIT ", access.name.text());
    if (bit == 7) {
      return pick(negated, {Branch::bmi, "\tBPL "}, {Branch::bpl, "\tBMI "});
    }
    return pick(negated, {Branch::bvs, "\tBVC "}, {Branch::bvc, "\tBVS "});
  }
  o.put_line("\tLDA ", access.name.text());
  if (bit == 0) {
    o.put("\tLSR\n");
    return pick(negated, {Branch::bcs, "\tBCC "}, {Branch::bcc, "\tBCS "});
  }
  o.put("\tAND #");
  o.put_number(1L << bit);
  o.put('\n');
  return pick(negated, {Branch::bne, "\tBEQ "}, {Branch::beq, "\tBNE "});
}

// The operator decides before anything is printed, so a line such as
// "if a then 20" is rejected instead of compiling to a test without branch.
Outcome comparison_outcome(const Tokens& s, Token left) {
  const Token op = s[3];
  if (op.begins("<>")) return {Branch::bne, "     BEQ "};
  switch (op.front()) {
    case '=': return {Branch::beq, "     BNE "};
    case '<': return {Branch::bcc, "     BCS "};
    case '>': return {Branch::bcs, "     BCC "};
    default: break;
  }
  const std::string_view shown = op.without_line_end().text();
  if (!shown.empty()) fail(Message::comparison_where, s[0], shown);
  const std::string_view left_shown = left.without_line_end().text();
  if (left_shown.empty()) fail(Message::condition_missing, s[0]);
  fail(Message::comparison_after, s[0], left_shown);
}

// Two index loads, the load and the compare.
constexpr std::size_t kComparisonRoom = 4 * kValueLineRoom;

Outcome comparison(Context& ctx, const Tokens& s, Token condition) {
  Outcome outcome = comparison_outcome(s, condition);
  Operand left = take_index(condition);
  Operand right = take_index(s[4]);
  // Index loads, the load (never with "#") and the compare, through one
  // reservation.
  Cursor c = ctx.out.reserve(kComparisonRoom);
  if (left.indexed) {
    put_index_load(c, left);
    c.put("\tLDA ");
    put_indexed(c, left);
  } else {
    c.put("\tLDA ");
    c.put(left.name);
    c.put('\n');
  }
  if (right.indexed) {
    put_index_load(c, right);
    c.put("\tCMP ");
    put_indexed(c, right);
  } else {
    put_operand_line(c, "\tCMP ", right.name);
  }
  ctx.out.commit(c);
  return outcome;
}

// Which form the statement has: 0 for the label form (the token after
// "then" is a jump target, alone or before a remark), 1 for the statement
// form (anything else, and the statement words that stand alone).
// `condition` stands for slot 2, the condition without its "!".
int islabel(const Tokens& s, Token condition) {
  auto token = [&](int i) { return i == 2 ? condition : s[i]; };
  int w = 48;
  // Slot 1 is the keyword, which begins with "if".
  for (int i = 2, last = std::min(47, s.extent() - 1); i <= last; ++i) {
    // The first character sorts out most tokens without making them.
    const char first = i == 2 ? condition.front() : s.first_char(i);
    if (first == 't' && token(i).begins("then")) {
      w = i + 1;
      break;
    }
  }
  const Token word = token(w);
  if (is_digit(word.front())) return 0;
  const Token after = token(w + 1);
  bool remark_follows = after.front() == ':' && token(w + 2).begins("rem");
  if (!remark_follows && !after.empty()) return 1;
  return word.begins("drawscreen") || word.begins("player0:") || word.begins("player1:") ||
                 word.begins("asm") || word.begins("next") || word.begins("return")
             ? 1
             : 0;
}

// The label a then-part's code is skipped to: "skip" and the line's label
// (slot 0). Most often the registry hands back that text itself, which
// then goes out from the label token in whole pieces; a text already
// taken comes back numbered, longer, and is copied, since the then-part
// defines labels of its own.
class SkipLabel {
 public:
  SkipLabel(LabelRegistry& labels, Token label) : label_(label) {
    const std::string_view defined = labels.define(label.text(), kSkip, label.text());
    numbered_ = defined.size() != kSkip.size() + label.size();
    if (numbered_) {
      std::memcpy(copy_, defined.data(), defined.size());
      size_ = defined.size();
    }
  }

  // Its label line: ".", the label and a line end, in a room of
  // kLineRoom.
  static constexpr std::size_t kLineRoom = 1 + LabelRegistry::kMaxLabelLength + 1;
  void put_line(Cursor& c) const {
    c.put('.');
    if (numbered_) {
      c.put(std::string_view(copy_, size_));
    } else {
      c.put(kSkip);
      c.put(label_);
    }
    c.put('\n');
  }

 private:
  static constexpr std::string_view kSkip = "skip";
  Token label_;
  bool numbered_ = false;
  char copy_[LabelRegistry::kMaxLabelLength];
  std::size_t size_ = 0;
};

// The kinds of condition, each compiled by its own test above.
enum class Condition { kernel_test, collision, bit, comparison };

// An if statement as its slots hold it: slot 0 the line's label, slot 1
// the keyword, slot 2 the condition, then the then-position (slot 3) and
// the label form's target or the then-part. A comparison takes three slots
// (left, operator, right), which puts its then-position at slot 5. The
// label is read only by the statement form, where it names the skip label.
struct IfStatement {
  Token condition;  // slot 2, without its "!"
  bool negated;
  Condition kind;
  int then_at;      // the then-position; the label form's target follows it
};

IfStatement read_if(const Context& ctx, const Tokens& s) {
  const bool negated = s[2].front() == '!';
  const Token condition = negated ? s[2].after(1) : s[2];
  Condition kind = Condition::comparison;
  if (condition.begins("joy") || condition.begins("switch") || is_extra_kernel_test(ctx, condition)) {
    kind = Condition::kernel_test;
  } else if (condition.begins("collision(")) {
    kind = Condition::collision;
  } else if (condition.find(')') != std::string_view::npos) {
    kind = Condition::bit;
  }
  return {condition, negated, kind, kind == Condition::comparison ? 5 : 3};
}

// The longest instruction of a skip line ("     BEQ ").
constexpr std::size_t kSkipInstruction = 9;

}  // namespace

void doif(Context& ctx, const Tokens& s) {
  const IfStatement st = read_if(ctx, s);
  Outcome outcome;
  switch (st.kind) {
    case Condition::kernel_test: outcome = subroutine_test(ctx, st.condition, st.negated); break;
    case Condition::collision: outcome = collision_test(ctx, s, st.condition, st.negated); break;
    case Condition::bit: outcome = bit_test(ctx, s, st.condition, st.negated); break;
    case Condition::comparison: outcome = comparison(ctx, s, st.condition); break;
  }

  if (islabel(s, st.condition) == 0) {
    branch(ctx, outcome.branch, s[st.then_at + 1].text());
    return;
  }

  const SkipLabel skip(ctx.labels, s[0]);  // the line's label
  Cursor c = ctx.out.reserve(kSkipInstruction + SkipLabel::kLineRoom);
  c.put(outcome.skip);
  skip.put_line(c);
  ctx.out.commit(c);

  // The then-part starts at the then-position token, which becomes the
  // nested statement's label.
  keywords(ctx, s.then_part(st.then_at));

  c = ctx.out.reserve(SkipLabel::kLineRoom);
  skip.put_line(c);
  ctx.out.commit(c);
}

}  // namespace vexmor
