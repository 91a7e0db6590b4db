// Playfield and display statements: each loads the kernel routine's inputs
// and calls it.
//
//   pfpixel x y [on|off|flip]        X, Y, A = mode; jsr pfpixel
//   pfhline x y xend [mode]          X, Y, temp3 = far end, A = mode
//   pfvline x y yend [mode]
//   pfscroll left|right|up|down      A = direction; jsr pfscroll
//   drawscreen                       jsr drawscreen
#include "emit.h"
#include "errors.h"
#include "generators.h"
#include "operands.h"

namespace vexmor {

namespace {

// Mode words are told apart by their first two characters: "fl" flips,
// "of" clears, anything else sets.
char mode_digit(Token word) {
  if (word.begins("fl")) return '2';
  if (word.begins("of")) return '1';
  return '0';
}

void put_mode(Cursor& c, Token word) {
  c.put("\tLDA #");
  c.put(mode_digit(word));
  c.put('\n');
}

// A routine's operand lines (three at most), its fixed lines ("\tSTA temp3",
// the mode, the call: well under 64 characters) through one reservation.
constexpr std::size_t kRoutineRoom = 3 * operand_line_room(kInstruction) + 64;

void line_routine(Context& ctx, const Tokens& s, std::string_view call) {
  Cursor c = ctx.out.reserve(kRoutineRoom);
  put_operand_line(c, "\tLDX ", s[2]);
  put_operand_line(c, "\tLDY ", s[3]);
  put_operand_line(c, "\tLDA ", s[4]);
  c.put("\tSTA temp3\n");
  put_mode(c, s[5]);
  c.put(call);
  ctx.out.commit(c);
}

}  // namespace

void pfpixel(Context& ctx, const Tokens& s) {
  Cursor c = ctx.out.reserve(kRoutineRoom);
  put_operand_line(c, "\tLDX ", s[2]);
  put_operand_line(c, "\tLDY ", s[3]);
  put_mode(c, s[4]);
  c.put("\tjsr pfpixel\n");
  ctx.out.commit(c);
}

void pfhline(Context& ctx, const Tokens& s) {
  line_routine(ctx, s, "\tjsr pfhline\n");
}

void pfvline(Context& ctx, const Tokens& s) {
  line_routine(ctx, s, "\tjsr pfvline\n");
}

// Down is 4, not 3: the kernel tests the direction bits.
void pfscroll(Context& ctx, const Tokens& s) {
  ctx.out.put("\tLDA #");
  const Token word = s[2];
  char digit;
  if (word.begins("le")) {
    digit = '0';
  } else if (word.begins("ri")) {
    digit = '1';
  } else if (word.begins("up")) {
    digit = '2';
  } else if (word.begins("do")) {
    digit = '4';
  } else {
    fail(Message::pfscroll_direction);
  }
  ctx.out.put(digit);
  ctx.out.put("\n\tjsr pfscroll\n");
}

void drawscreen(Context& ctx) { ctx.out.put("\tjsr drawscreen\n"); }

}  // namespace vexmor
