// Playfield and display statements: each loads the kernel routine's inputs
// and calls it.
//
//   pfpixel x y [on|off|flip]        X, Y, A = mode; jsr pfpixel
//   pfhline x y xend [mode]          X, Y, temp3 = far end, A = mode
//   pfvline x y yend [mode]
// With the playfield_stores option, these three with constant arguments
// write the playfield's bytes directly: a read, an ORA, AND or EOR with the
// pixels' bits and a store for each byte (a whole byte is one store).
//   pfscroll left|right|up|down      A = direction; jsr pfscroll
//   drawscreen                       jsr drawscreen
#include <algorithm>
#include <string>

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

// --- direct stores ---

constexpr int kColumns = 32;
constexpr int kRows = 11;

// A constant operand 0-255 (12, $1F, %0101), or -1.
int constant_byte(Token token) {
  std::string_view text = token.without_line_end().text();
  int base = 10;
  if (!text.empty() && (text[0] == '$' || text[0] == '%')) {
    base = text[0] == '$' ? 16 : 2;
    text.remove_prefix(1);
  }
  if (text.empty()) return -1;
  int value = 0;
  for (const char c : text) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
    if (digit >= base) return -1;
    value = value * base + digit;
    if (value > 255) return -1;
  }
  return value;
}

// Column c's bit in its byte: columns 0-7 and 16-23 have their leftmost in
// bit 7, 8-15 and 24-31 in bit 0 (the kernel's layout).
int column_bit(int column) {
  const int i = column % 8;
  return (column / 8) % 2 == 0 ? 0x80 >> i : 1 << i;
}

// The store of `mask`'s bits of playfield byte `index` in mode `mode`
// ('0' set, '1' clear, '2' flip).
void put_store(std::string& code, int index, int mask, char mode) {
  const std::string name = "vx_pf" + std::to_string(index);
  if (mask == 0xFF && mode != '2') {
    code += mode == '0' ? "\tLDA #255\n" : "\tLDA #0\n";
  } else {
    code += "\tLDA " + name + "\n";
    code += mode == '0' ? "\tORA #" + std::to_string(mask) : mode == '1' ? "\tAND #" + std::to_string(0xFF ^ mask)
                                                                       : "\tEOR #" + std::to_string(mask);
    code += '\n';
  }
  code += "\tSTA " + name + "\n";
}

// The stores of a pfpixel (`line` 0), pfhline ('h') or pfvline ('v') with
// constant arguments; false when one is not a constant or nothing lies in
// the playfield (the routine clips and skips as ever).
bool put_stores(Context& ctx, const Tokens& s, char line) {
  if (!ctx.options.playfield_stores) return false;
  const int arguments = line ? 3 : 2;
  int v[3] = {};
  for (int i = 0; i < arguments; ++i) {
    v[i] = constant_byte(s[2 + i]);
    if (v[i] < 0) return false;
  }
  const char mode = mode_digit(s[2 + arguments]);
  std::string code;
  if (line == 'h') {
    const int row = v[1], first = std::min(v[0], v[2]), last = std::min(std::max(v[0], v[2]), kColumns - 1);
    if (row >= kRows || first > last) return false;
    for (int block = first / 8; block <= last / 8; ++block) {
      int mask = 0;
      for (int c = std::max(first, block * 8); c <= std::min(last, block * 8 + 7); ++c) mask |= column_bit(c);
      put_store(code, block * kRows + row, mask, mode);
    }
  } else if (line == 'v') {
    const int column = v[0], first = std::min(v[1], v[2]), last = std::min(std::max(v[1], v[2]), kRows - 1);
    if (column >= kColumns || first > last) return false;
    for (int row = first; row <= last; ++row) put_store(code, column / 8 * kRows + row, column_bit(column), mode);
  } else {
    if (v[0] >= kColumns || v[1] >= kRows) return false;
    put_store(code, v[0] / 8 * kRows + v[1], column_bit(v[0]), mode);
  }
  ctx.out.put(code);
  return true;
}

}  // namespace

void pfpixel(Context& ctx, const Tokens& s) {
  if (put_stores(ctx, s, 0)) return;
  Cursor c = ctx.out.reserve(kRoutineRoom);
  put_operand_line(c, "\tLDX ", s[2]);
  put_operand_line(c, "\tLDY ", s[3]);
  put_mode(c, s[4]);
  c.put("\tjsr pfpixel\n");
  ctx.out.commit(c);
}

void pfhline(Context& ctx, const Tokens& s) {
  if (put_stores(ctx, s, 'h')) return;
  line_routine(ctx, s, "\tjsr pfhline\n");
}

void pfvline(Context& ctx, const Tokens& s) {
  if (put_stores(ctx, s, 'v')) return;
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
