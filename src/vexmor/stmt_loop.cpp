// for / next: counted loops with the test at the bottom.
//
//   for v = start to end [step s]   LDA start / STA v / .<line>for<v>
//   next [v]                        update v, compare with end, branch back
//
// `next` closes the innermost open loop, whatever variable it names.
#include <cctype>
#include <string>

#include "emit.h"
#include "errors.h"
#include "generators.h"

namespace vexmor {

namespace {

// Lower case as the C locale has it, the one the compiler runs in.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool is_step_keyword(const char* token) {
  const char* word = "step";
  for (int i = 0; i < 4; ++i) {
    if (lower(token[i]) != word[i]) return false;
  }
  return true;
}

inline void put_line(Context& ctx, std::string_view text, std::string_view value) {
  ctx.out.put(text);
  ctx.out.put(value);
  ctx.out.put('\n');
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

}  // namespace

void dofor(Context& ctx, const View& s) {
  if (ctx.numfors >= kMaxLoopDepth) {
    fail_prerror("Error: loops nested deeper than " +
                 std::to_string(kMaxLoopDepth) + " in line " + s[0]);
  }
  print_slot_line(ctx, "\tLDA ", s[4]);
  put_line(ctx, "\tSTA ", s[2]);

  LoopRecord& loop = ctx.loops[ctx.numfors];
  // The stored label ends in a line end, so its label line is followed by
  // an empty line; the branch emitters strip that line end in place. A
  // variable that ends its line brings its own line end along; it stays
  // after the label's text, so a repeated label gets its suffix in front.
  std::string_view var = s[2];
  bool carried = !var.empty() && var.back() == '\n';
  if (carried) var.remove_suffix(1);
  loop.label.assign(ctx.labels.define(s[0], s[0], "for", var));
  if (carried) loop.label += '\n';
  loop.label += '\n';
  ctx.out.put('.');
  ctx.out.put(loop.label);
  ctx.out.put('\n');
  loop.end = s[6];
  loop.var = s[2];
  loop.step = is_step_keyword(s[7]) ? s[8] : "1";
  ++ctx.numfors;
}

void next(Context& ctx, const View& s) {
  if (ctx.numfors == 0) {
    fail(std::string("next without for in line ") + s[0] + "\n");
  }
  LoopRecord& loop = ctx.loops[--ctx.numfors];
  char* label = loop.label.data();
  const std::string& step = loop.step;

  // The step must match exactly: a step that carries the line end takes
  // the general form.
  if (step == "1") {
    put_line(ctx, "\tLDA ", loop.var);
    print_operand_line(ctx, "\tCMP ", loop.end);
    put_line(ctx, "\tINC ", loop.var);
    bcc(ctx, label);
    return;
  }
  if (step == "-1" || step == "255") {
    put_line(ctx, "\tDEC ", loop.var);
    if (loop.end == "1") {
      bne(ctx, label);
      return;
    }
    put_line(ctx, "\tLDA ", loop.var);
    print_operand_line(ctx, "\tCMP ", loop.end);
    bcs(ctx, label);
    return;
  }

  put_line(ctx, "\tLDA ", loop.var);
  ctx.out.put("\tCLC\n");
  ctx.out.put("\tADC ");
  bool constant = printimmed(ctx, step[0]) == 1;
  ctx.out.put(step);
  ctx.out.put('\n');
  put_line(ctx, "\tSTA ", loop.var);
  print_operand_line(ctx, "\tCMP ", loop.end);
  if (constant) {
    bool downward = (step_low_byte(step.c_str()) & 0x80) != 0;
    branch(ctx, downward ? Branch::bcs : Branch::bcc, label);
    return;
  }
  // A step variable's sign decides at run time: bit 7 set counts down.
  std::string_view sign = ctx.labels.define(s[0], s[0], "bcs");
  put_line(ctx, "\tLDX ", step);
  put_line(ctx, "\tBMI .", sign);
  bcc(ctx, label);
  ctx.out.put("\tCLC\n");
  put_line(ctx, ".", sign);
  bcs(ctx, label);
}

}  // namespace vexmor
