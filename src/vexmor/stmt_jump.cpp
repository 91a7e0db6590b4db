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
  // The dispatch: the index (whole pieces), the table's label three times
  // and 64 characters of its own.
  Cursor c = o.reserve(Token::kReadable + 3 * table.size() + 64);
  c.put("\tLDA ");
  c.put(s[2]);  // a memory address even when it is a number
  c.put("\n\tASL\n\tTAX\n\tLDA .");
  c.put(table);
  c.put(",x\n\tPHA\n\tINX\n\tLDA .");
  c.put(table);
  c.put(",x\n\tPHA\n\tRTS\n.");
  c.put(table);
  c.put('\n');
  o.commit(c);
  for (int i = 4; i < kSlots && is_digit(s[i].front()); ++i) {
    const Token target = s[i].without_line_end();
    // Two lines, each the target's whole pieces and 16 characters.
    c = o.reserve(2 * (Token::kReadable + 16));
    c.put("\t.byte >(.");
    c.put(target);
    c.put("-1)\n\t.byte <(.");
    c.put(target);
    c.put("-1)\n");
    o.commit(c);
  }
}

}  // namespace vexmor
