// let: the assignment statement, with or without the keyword.
//
//   [let] target = first [operator second]
//
// Forms, tried in this order: bit assignment (name(n) = 0 or 1), random
// value (= rand...), score arithmetic (score = n, score = score +/- n), the
// INC/DEC shortcut (a = a + 1), and the general load / operate / store.
#include <cstring>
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
  const char* label;
  Operand target;
  Operand first;
  Operand second;
  const char* op;  // position 5: only its first character counts
};

Assignment read_assignment(const View& s) {
  bool short_form = s[2][0] == '=';
  int base = short_form ? -1 : 0;
  Assignment a{s[0], take_index(s[2 + base]), take_index(s[4 + base]), {},
               s[5 + base]};
  // After a ":" the tokens belong to the next statement: leave them whole.
  a.second = a.op[0] == ':' ? Operand{s[6 + base], false, {}} : take_index(s[6 + base]);
  return a;
}

inline void put_line(Context& ctx, std::string_view text) {
  ctx.out.put(text);
  ctx.out.put('\n');
}

// An operand printed plain ("#" for constants) or indexed.
// Inlined, so the instruction's length is known where it is written.
[[gnu::always_inline]] inline void print_value(Context& ctx, std::string_view instruction,
                                               const Operand& op) {
  ctx.out.put(instruction);
  if (op.indexed) {
    print_indexed(ctx, op);
  } else {
    printimmed(ctx, op.name[0]);
    ctx.out.put_slot(op.name);
    ctx.out.put('\n');
  }
}

// name(d) = 0 or 1
void bit_assignment(Context& ctx, const Assignment& a) {
  const char* target = a.target.name;
  const char* close = std::strchr(target, ')');
  if (close == target || !is_digit(close[-1])) {
    fail("Error: variables in bit access not supported\n");
  }
  if (number(close[-1]) > 7 || (close - target >= 2 && is_digit(close[-2]))) {
    fail_prerror("Error: a bit number is one digit from 0 to 7 in line " +
                 std::string(a.label));
  }
  int bit = number(close[-1]);
  const char* open = std::strchr(target, '(');
  std::string_view name(target, open ? static_cast<std::size_t>(open - target)
                                     : std::strlen(target));
  Output& o = ctx.out;
  o.put("\tLDA ");
  o.put(name);
  o.put('\n');
  switch (a.first.name[0]) {
    case '0':
      o.put("\tAND #");
      o.put_number(255 - (1 << bit));
      break;
    case '1':
      o.put("\tORA #");
      o.put_number(1 << bit);
      break;
    default:
      fail("Error: can only assign immediate 0 or 1 to a bit\n");
  }
  o.put("\n\tSTA ");
  o.put(name);
  o.put('\n');
}

// Score digits 0 (units) to 5, gathered from the first six characters of
// the value, rightmost first.
struct ScoreDigits {
  int digit[6] = {};
};

ScoreDigits gather_digits(const char* value) {
  ScoreDigits d;
  std::size_t length = std::strlen(value);
  int next = 0;
  for (int pos = 5; pos >= 0; --pos) {
    if (static_cast<std::size_t>(pos) >= length) continue;
    int v = number(value[pos]);
    if (v >= 0 && v <= 9) d.digit[next++] = v;
  }
  return d;
}

void put_packed(Context& ctx, std::string_view instruction, const ScoreDigits& d,
                int low) {
  ctx.out.put(instruction);
  ctx.out.put("#$");
  ctx.out.put_number(d.digit[low + 1]);
  ctx.out.put_number(d.digit[low]);
  ctx.out.put('\n');
}

// score = n, score = score + n, score = score - n (n a constant or a name)
void score_arithmetic(Context& ctx, const Assignment& a) {
  char kind = a.op[0];
  bool arithmetic = kind == '+' || kind == '-';
  const Operand& value = arithmetic ? a.second : a.first;
  // The score works on bare names and constants: an index anywhere in the
  // statement, even on the first operand that adding does not read, would
  // compile to something other than what is written.
  if (a.target.indexed || a.first.indexed || a.second.indexed) {
    fail_prerror("Error: the score takes no index in line " +
                 std::string(a.label));
  }
  bool constant = static_cast<signed char>(value.name[0]) <= '9';
  ScoreDigits d = gather_digits(value.name);
  if (!arithmetic) {
    if (!constant) {
      fail_prerror("Error: the score can only be set to a number in line " +
                   std::string(a.label));
    }
    put_packed(ctx, "\tLDA ", d, 0);
    put_line(ctx, "\tSTA score+2");
    put_packed(ctx, "\tLDA ", d, 2);
    put_line(ctx, "\tSTA score+1");
    put_packed(ctx, "\tLDA ", d, 4);
    put_line(ctx, "\tSTA score");
    return;
  }
  const char* op = kind == '+' ? "\tADC " : "\tSBC ";
  put_line(ctx, "\tSED");
  put_line(ctx, kind == '+' ? "\tCLC" : "\tSEC");
  const char* bytes[] = {"score+2", "score+1", "score"};
  for (int byte = 0; byte < 3; ++byte) {
    ctx.out.put("\tLDA ");
    put_line(ctx, bytes[byte]);
    if (constant) {
      put_packed(ctx, op, d, 2 * byte);
    } else if (byte == 0) {
      ctx.out.put(op);
      ctx.out.put_slot(value.name);
      ctx.out.put('\n');
    } else {
      ctx.out.put(op);
      put_line(ctx, "#0");
    }
    ctx.out.put("\tSTA ");
    put_line(ctx, bytes[byte]);
  }
  put_line(ctx, "\tCLD");
}

bool is_shortcut(const Assignment& a) {
  char kind = a.op[0];
  if (kind != '+' && kind != '-') return false;
  const char* n = a.second.name;
  if (n[0] != '1' || is_digit(n[1])) return false;
  if (std::strncmp(a.target.name, a.first.name, 20) != 0) return false;
  if (a.target.indexed != a.first.indexed) return false;
  return !a.target.indexed || a.target.index == a.first.index;
}

// a = a + 1, a[i] = a[i] - 1
void shortcut(Context& ctx, const Assignment& a) {
  if (a.target.indexed) print_index_load(ctx, a.target);
  ctx.out.put(a.op[0] == '+' ? "\tINC " : "\tDEC ");
  ctx.out.put_slot(a.target.name);
  if (a.target.indexed) ctx.out.put(",x");
  ctx.out.put('\n');
}

// The operation and the store of the general form; the load (or the call
// of randomize) is already printed.
void operate_and_store(Context& ctx, const Assignment& a) {
  if (!is_empty(a.op)) {
    if (a.second.indexed) print_index_load(ctx, a.second);
    switch (a.op[0]) {
      case '+':
        put_line(ctx, "\tCLC");
        print_value(ctx, "\tADC ", a.second);
        break;
      case '-':
        put_line(ctx, "\tSEC");
        print_value(ctx, "\tSBC ", a.second);
        break;
      case '&': print_value(ctx, "\tAND ", a.second); break;
      case '|': print_value(ctx, "\tORA ", a.second); break;
      case '^': print_value(ctx, "\tEOR ", a.second); break;
      case '*': put_line(ctx, "\tASL"); break;  // one shift, whatever the
      case '/': put_line(ctx, "\tLSR"); break;  // operand says
      case ':': break;
      default: fail(std::string("Error: cannot parse line ") + a.label);
    }
  }
  if (a.target.indexed) print_index_load(ctx, a.target);
  print_value(ctx, "\tSTA ", a.target);
}

}  // namespace

void let(Context& ctx, const View& s) {
  Assignment a = read_assignment(s);
  if (find_in_slot(a.target.name, ')') != nullptr) {
    bit_assignment(ctx, a);
    return;
  }
  if (begins(a.first.name, "rand")) {
    put_line(ctx, "\t  JSR randomize");
    operate_and_store(ctx, a);
    return;
  }
  if (begins(a.target.name, "score") &&
      !begins(a.target.name, "scorec")) {
    score_arithmetic(ctx, a);
    return;
  }
  if (is_shortcut(a)) {
    shortcut(ctx, a);
    return;
  }
  if (a.first.indexed) print_index_load(ctx, a.first);
  print_value(ctx, "\tLDA ", a.first);
  operate_and_store(ctx, a);
}

}  // namespace vexmor
