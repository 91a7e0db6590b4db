// goto, gosub, return and on ... goto.
#include <cstring>
#include <string>

#include "errors.h"
#include "generators.h"

namespace vexmor {

namespace {

void put_jump(Context& ctx, std::string_view instruction, const char* target) {
  ctx.out.put(instruction);
  ctx.out.put_slot(target);  // keeps its line end at the end of a line
  ctx.out.put('\n');
}

}  // namespace

// goto <label>   JMP .label
void dogoto(Context& ctx, const View& s) { put_jump(ctx, "\tJMP .", s[2]); }

// gosub <label>  JSR .label; at most four ahead of their returns in the
// source text (a compile-time count, not a run-time stack).
void gosub(Context& ctx, const View& s) {
  if (!ctx.options.count_gosubs) {
    put_jump(ctx, "\tJSR .", s[2]);
    return;
  }
  if (ctx.numgosubs >= kMaxPendingGosubs) {
    fail(std::string("Max. nested gosubs exceeded in line ") + s[0] + "\n");
  }
  ++ctx.numgosubs;
  put_jump(ctx, "\tJSR .", s[2]);
}

// return         RTS
void doreturn(Context& ctx, const View& s) {
  if (ctx.options.count_gosubs) {
    if (ctx.numgosubs == 0) {
      fail(std::string("return without gosub in line ") + s[0] + "\n");
    }
    --ctx.numgosubs;
  }
  ctx.out.put("\tRTS\n");
}

// on <v> goto <label> <label> ...
//   Pushes the chosen target's address minus one, high byte first, and
//   returns into it through RTS. The index is not checked at run time.
void ongoto(Context& ctx, const View& s) {
  std::string_view table = ctx.labels.define(s[0], s[0], "jumptable");
  Output& o = ctx.out;
  o.put("\tLDA ");
  o.put_slot(s[2]);  // a memory address even when it is a number
  o.put("\n\tASL\n\tTAX\n\tLDA .");
  o.put(table);
  o.put(",x\n\tPHA\n\tINX\n\tLDA .");
  o.put(table);
  o.put(",x\n\tPHA\n\tRTS\n.");
  o.put(table);
  o.put('\n');
  for (int i = 4; i < kSlots && is_digit(s[i][0]); ++i) {
    s[i][std::strcspn(s[i], "\r\n")] = '\0';
    o.put("\t.byte >(.");
    o.put_slot(s[i]);
    o.put("-1)\n\t.byte <(.");
    o.put_slot(s[i]);
    o.put("-1)\n");
  }
}

}  // namespace vexmor
