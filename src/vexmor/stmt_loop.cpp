// for / next: counted loops with the test at the bottom.
//
//   for v = start to end [step s]   LDA start / STA v / .<line>for<v>
//   next [v]                        update v, compare with end, branch back
//
// `next` closes the innermost open loop, whatever variable it names.
#include <cctype>
#include <cstring>

#include "decimal_text.h"
#include "emit.h"
#include "errors.h"
#include "generators.h"

namespace vexmor {

namespace {

// Lower case as the C locale has it, the one the compiler runs in.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool is_step_keyword(Token token) {
  const char* word = "step";
  for (std::size_t i = 0; i < 4; ++i) {
    if (lower(token.at(i)) != word[i]) return false;
  }
  return true;
}

// The low byte of the step read as a decimal number the way atoi reads it:
// blanks skipped, an optional sign, digits up to the first other character.
unsigned step_low_byte(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  unsigned value = 0;
  for (; is_digit(*text); ++text) value = (value * 10 + number(*text)) & 0xFF;
  return negative ? (0U - value) & 0xFF : value;
}

// The lines of a next before its branch: at most four lines of an
// instruction and an operand, and a carry line.
constexpr std::size_t kNextRoom = 4 * operand_line_room(kInstruction) + 5;

}  // namespace

void dofor(Context& ctx, const Tokens& s) {
  if (ctx.numfors >= kMaxLoopDepth) {
    char depth[kMaxDecimalLength];
    fail(Message::loops_nested, s[0], {depth, format_decimal(depth, kMaxLoopDepth)});
  }
  Output& o = ctx.out;
  Cursor c = o.reserve(2 * operand_line_room(kInstruction));
  put_operand_line(c, "\tLDA ", s[4]);
  put_token_line(c, "\tSTA ", s[2]);
  o.commit(c);

  LoopRecord& loop = ctx.loops[ctx.numfors];
  // The stored label ends in a line end, so its label line is followed by
  // an empty line; the branch emitters leave that line end out. A
  // variable that ends its line brings its own line end along; it stays
  // after the label's text, so a repeated label gets its suffix in front.
  const Token var = s[2];
  const std::string_view defined =
      ctx.labels.define(s[0].text(), s[0].text(), "for", var.without_line_end().text());
  std::memcpy(loop.label_text, defined.data(), defined.size());
  std::size_t size = defined.size();
  if (var.carries_line_end()) loop.label_text[size++] = '\n';
  loop.label_text[size++] = '\n';
  loop.label_size = size;
  c = o.reserve(1 + size + 1);
  c.put('.');
  c.put(loop.label());
  c.put('\n');
  o.commit(c);
  loop.end.assign(s[6]);
  loop.var.assign(var);
  if (is_step_keyword(s[7])) {
    loop.step.assign(s[8]);
  } else {
    loop.step.assign(std::string_view("1"));
  }
  ++ctx.numfors;
}

void next(Context& ctx, const Tokens& s) {
  if (ctx.numfors == 0) fail(Message::next_without_for, s[0]);
  const LoopRecord& loop = ctx.loops[--ctx.numfors];
  const std::string_view label = loop.label();
  const Token var = loop.var.token();
  const Token end = loop.end.token();
  const Token step = loop.step.token();
  Output& o = ctx.out;
  // The lines before the branch go out through one reservation.
  Cursor c = o.reserve(kNextRoom);

  // The step must match exactly: a step that carries the line end takes
  // the general form.
  if (step.text() == "1") {
    put_token_line(c, "\tLDA ", var);
    put_operand_line(c, "\tCMP ", end);
    put_token_line(c, "\tINC ", var);
    o.commit(c);
    branch(ctx, Branch::bcc, label);
    return;
  }
  if (step.text() == "-1" || step.text() == "255") {
    put_token_line(c, "\tDEC ", var);
    if (end.text() == "1") {
      o.commit(c);
      branch(ctx, Branch::bne, label);
      return;
    }
    put_token_line(c, "\tLDA ", var);
    put_operand_line(c, "\tCMP ", end);
    o.commit(c);
    branch(ctx, Branch::bcs, label);
    return;
  }

  put_token_line(c, "\tLDA ", var);
  c.put("\tCLC\n");
  put_operand_line(c, "\tADC ", step);
  put_token_line(c, "\tSTA ", var);
  put_operand_line(c, "\tCMP ", end);
  o.commit(c);
  const bool constant = is_immediate(step.front());
  if (constant) {
    bool downward = (step_low_byte(loop.step.c_str()) & 0x80) != 0;
    branch(ctx, downward ? Branch::bcs : Branch::bcc, label);
    return;
  }
  // A step variable's sign decides at run time: bit 7 set counts down.
  // The loop's variable is followed by "step", so its label never carries
  // the line's end: both branches go to the same label.
  std::string_view sign = ctx.labels.define(s[0].text(), s[0].text(), "bcs");
  o.put_line("\tLDX ", step);
  o.put_line("\tBMI .", sign);
  branch(ctx, Branch::bcc, label);
  o.put("\tCLC\n");
  o.put_line(".", sign);
  branch(ctx, Branch::bcs, label);
}

}  // namespace vexmor
