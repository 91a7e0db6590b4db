// goto, gosub, return and on ... goto.
#include "errors.h"
#include "generators.h"

namespace vexmor {

// goto <label>   JMP .label
//   The target keeps its line end at the end of a line.
void dogoto(Context& ctx, const Tokens& s) { ctx.out.put_line("\tJMP .", s[2]); }

// gosub <label>  JSR .label; at most four ahead of their returns in the
// source text (a compile-time count, not a run-time stack).
void gosub(Context& ctx, const Tokens& s) {
  if (ctx.options.count_gosubs) {
    if (ctx.numgosubs >= kMaxPendingGosubs) fail(Message::gosubs_nested, s[0]);
    ++ctx.numgosubs;
  }
  ctx.out.put_line("\tJSR .", s[2]);
}

// return         RTS
void doreturn(Context& ctx, const Tokens& s) {
  if (ctx.options.count_gosubs) {
    if (ctx.numgosubs == 0) fail(Message::return_without_gosub, s[0]);
    --ctx.numgosubs;
  }
  ctx.out.put("\tRTS\n");
}

// on <v> goto <label> <label> ...
//   Pushes the chosen target's address minus one, high byte first, and
//   returns into it through RTS. The index is not checked at run time.
void ongoto(Context& ctx, const Tokens& s) {
  std::string_view table = ctx.labels.define(s[0].text(), s[0].text(), "jumptable");
  Output& o = ctx.out;
  o.put("\tLDA ");
  o.put(s[2]);  // a memory address even when it is a number
  o.put("\n\tASL\n\tTAX\n\tLDA .");
  o.put(table);
  o.put(",x\n\tPHA\n\tINX\n\tLDA .");
  o.put(table);
  o.put(",x\n\tPHA\n\tRTS\n.");
  o.put_line(table);
  for (int i = 4; i < kSlots && is_digit(s[i].front()); ++i) {
    const Token target = s[i].without_line_end();
    o.put("\t.byte >(.");
    o.put(target);
    o.put("-1)\n\t.byte <(.");
    o.put(target);
    o.put("-1)\n");
  }
}

}  // namespace vexmor
