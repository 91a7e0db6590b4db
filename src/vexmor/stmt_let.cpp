// let: the assignment statement, with or without the keyword.
//
//   [let] target = first [operator second]
//
// Forms, tried in this order: bit assignment (name(n) = 0 or 1), random
// value (= rand...), score arithmetic (score = n, score = score +/- n), the
// INC/DEC shortcut (a = a + 1), and the general load / operate / store.
#include <string>

#include "emit.h"
#include "errors.h"
#include "generators.h"
#include "operands.h"

namespace vexmor {

namespace {

// The statement read in the numbering of the long form. Without "let" the
// target stands in slot 1 and every later position one slot earlier.
struct Assignment {
  Token label;
  Operand target;
  Operand first;
  Operand second;
  Token op;  // position 5: only its first character counts
};

Assignment read_assignment(const Tokens& s) {
  const int base = s.first_char(2) == '=' ? -1 : 0;
  Token op = s[5 + base];
  // After a ":" the tokens belong to the next statement: leave them whole.
  Operand second = op.front() == ':' ? Operand{s[6 + base]} : take_index(s[6 + base]);
  return {s[0], take_index(s[2 + base]), take_index(s[4 + base]), second, op};
}

// An operand written plain ("#" for constants) or indexed.
// Inlined, so the instruction's length is known where it is written.
[[gnu::always_inline]] inline void put_value(Cursor& c, std::string_view instruction,
                                             const Operand& op) {
  if (op.indexed) {
    c.put(instruction);
    put_indexed(c, op);
  } else {
    put_operand_line(c, instruction, op.name);
  }
}

// The general form goes out through one reservation: at most three index
// loads, the load (or the call of randomize), a carry line, the operation
// and the store.
constexpr std::size_t kAssignmentRoom = 7 * kValueLineRoom;

// name(d) = 0 or 1
void bit_assignment(Context& ctx, const Assignment& a) {
  const BitAccess access = read_bit_access(a.target.name);
  if (!is_digit(access.digit)) fail(Message::bit_variable);
  if (number(access.digit) > 7 || access.two_digits) fail(Message::bit_one_digit, a.label);
  const int bit = number(access.digit);
  Output& o = ctx.out;
  o.put_line("\tLDA ", access.name.text());
  switch (a.first.name.front()) {
    case '0':
      o.put("\tAND #");
      o.put_number(255 - (1 << bit));
      break;
    case '1':
      o.put("\tORA #");
      o.put_number(1 << bit);
      break;
    default:
      fail(Message::bit_value);
  }
  o.put('\n');
  o.put_line("\tSTA ", access.name.text());
}

// Score digits 0 (units) to 5, gathered from the first six characters of
// the value, rightmost first.
struct ScoreDigits {
  int digit[6] = {};
};

ScoreDigits gather_digits(Token value) {
  ScoreDigits d;
  int next = 0;
  for (int pos = 5; pos >= 0; --pos) {
    if (static_cast<std::size_t>(pos) >= value.size()) continue;
    int v = number(value.at(static_cast<std::size_t>(pos)));
    if (v >= 0 && v <= 9) d.digit[next++] = v;
  }
  return d;
}

// The byte of digits `low` and `low + 1` as a packed constant; a digit is
// 0 to 9, one character.
void put_packed(Cursor& c, std::string_view instruction, const ScoreDigits& d, int low) {
  c.put(instruction);
  c.put("#$");
  c.put(static_cast<char>('0' + d.digit[low + 1]));
  c.put(static_cast<char>('0' + d.digit[low]));
  c.put('\n');
}

// Score arithmetic goes out through one reservation: at most eleven lines
// of at most 16 characters of its own, and the operand's whole pieces.
constexpr std::size_t kScoreRoom = 11 * 16 + Token::kReadable;

// score = n, score = score + n, score = score - n (n a constant or a name)
void score_arithmetic(Context& ctx, const Assignment& a) {
  char kind = a.op.front();
  bool arithmetic = kind == '+' || kind == '-';
  const Operand& value = arithmetic ? a.second : a.first;
  // The score works on bare names and constants: an index anywhere in the
  // statement, even on the first operand that adding does not read, would
  // compile to something other than what is written.
  if (a.target.indexed || a.first.indexed || a.second.indexed) {
    fail(Message::score_index, a.label);
  }
  bool constant = is_immediate(value.name.front());
  ScoreDigits d = gather_digits(value.name);
  if (!arithmetic && !constant) fail(Message::score_number, a.label);
  Cursor c = ctx.out.reserve(kScoreRoom);
  if (!arithmetic) {
    put_packed(c, "\tLDA ", d, 0);
    c.put("\tSTA score+2\n");
    put_packed(c, "\tLDA ", d, 2);
    c.put("\tSTA score+1\n");
    put_packed(c, "\tLDA ", d, 4);
    c.put("\tSTA score\n");
    ctx.out.commit(c);
    return;
  }
  const std::string_view op = kind == '+' ? "\tADC " : "\tSBC ";
  c.put(kind == '+' ? "\tSED\n\tCLC\n" : "\tSED\n\tSEC\n");
  const std::string_view bytes[] = {"score+2\n", "score+1\n", "score\n"};
  for (int byte = 0; byte < 3; ++byte) {
    c.put("\tLDA ");
    c.put(bytes[byte]);
    if (constant) {
      put_packed(c, op, d, 2 * byte);
    } else if (byte == 0) {
      c.put(op);
      c.put(value.name);
      c.put('\n');
    } else {
      c.put(op);
      c.put("#0\n");
    }
    c.put("\tSTA ");
    c.put(bytes[byte]);
  }
  c.put("\tCLD\n");
  ctx.out.commit(c);
}

// Names compared over at most their first 20 characters.
bool same_name(Token a, Token b) { return a.first(20).text() == b.first(20).text(); }

bool is_shortcut(const Assignment& a) {
  char kind = a.op.front();
  if (kind != '+' && kind != '-') return false;
  const Token n = a.second.name;
  if (n.front() != '1' || is_digit(n.at(1))) return false;
  if (!same_name(a.target.name, a.first.name)) return false;
  if (a.target.indexed != a.first.indexed) return false;
  return !a.target.indexed || a.target.index.text() == a.first.index.text();
}

// a = a + 1, a[i] = a[i] - 1: an index load and the INC or DEC, through
// one reservation.
void shortcut(Context& ctx, const Assignment& a) {
  Cursor c = ctx.out.reserve(2 * kValueLineRoom);
  if (a.target.indexed) put_index_load(c, a.target);
  c.put(a.op.front() == '+' ? "\tINC " : "\tDEC ");
  if (a.target.indexed) {
    put_indexed(c, a.target);
  } else {
    c.put(a.target.name);
    c.put('\n');
  }
  ctx.out.commit(c);
}

// The operation and the store of the general form; the load (or the call
// of randomize) is already written. An operator it cannot read ends the
// run after what is written so far, as every error does.
[[gnu::always_inline]] inline void operate_and_store(Output& o, Cursor& c, const Assignment& a) {
  if (!a.op.empty()) {
    if (a.second.indexed) put_index_load(c, a.second);
    switch (a.op.front()) {
      case '+':
        c.put("\tCLC\n");
        put_value(c, "\tADC ", a.second);
        break;
      case '-':
        c.put("\tSEC\n");
        put_value(c, "\tSBC ", a.second);
        break;
      case '&': put_value(c, "\tAND ", a.second); break;
      case '|': put_value(c, "\tORA ", a.second); break;
      case '^': put_value(c, "\tEOR ", a.second); break;
      case '*': c.put("\tASL\n"); break;  // one shift, whatever the
      case '/': c.put("\tLSR\n"); break;  // operand says
      case ':': break;
      default:
        o.commit(c);
        fail(Message::cannot_parse_operator, a.label);
    }
  }
  if (a.target.indexed) put_index_load(c, a.target);
  put_value(c, "\tSTA ", a.target);
}

}  // namespace

void let(Context& ctx, const Tokens& s) {
  Assignment a = read_assignment(s);
  if (a.target.name.find(')') != std::string_view::npos) {
    bit_assignment(ctx, a);
    return;
  }
  Output& o = ctx.out;
  if (a.first.name.begins("rand")) {
    Cursor c = o.reserve(kAssignmentRoom);
    c.put("\t  JSR randomize\n");
    operate_and_store(o, c, a);
    o.commit(c);
    return;
  }
  if (a.target.name.begins("score") && !a.target.name.begins("scorec")) {
    score_arithmetic(ctx, a);
    return;
  }
  if (is_shortcut(a)) {
    shortcut(ctx, a);
    return;
  }
  Cursor c = o.reserve(kAssignmentRoom);
  if (a.first.indexed) put_index_load(c, a.first);
  put_value(c, "\tLDA ", a.first);
  operate_and_store(o, c, a);
  o.commit(c);
}

}  // namespace vexmor
