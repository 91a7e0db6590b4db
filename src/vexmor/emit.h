// Emission helpers shared by the generators, and the conditional branch
// emitters with their plain and long-branch forms.
#pragma once

#include <string_view>

#include "context.h"

namespace vexmor {

// Prints "#" when the operand starting with `first` is an immediate (see
// is_immediate). Returns 1 when it printed the mark.
inline int printimmed(Context& ctx, char first) {
  if (is_immediate(first)) {
    ctx.out.put('#');
    return 1;
  }
  return 0;
}

// The character's code (0 to 255) minus the code of "0"; callers treat any
// result outside 0..9 as no digit.
inline int number(char c) { return static_cast<unsigned char>(c) - '0'; }

// The text without its trailing line end, if it has one. (The name is
// historical: carriage returns never reach a token.)
inline std::string_view removeCR(std::string_view text) {
  return !text.empty() && text.back() == '\n' ? text.substr(0, text.size() - 1) : text;
}

// Prints `text`, the operand with the "#" the operand rule asks for, and a
// line end.
inline void print_operand_line(Context& ctx, std::string_view text, std::string_view operand) {
  ctx.out.put(text);
  printimmed(ctx, operand.empty() ? '\0' : operand[0]);
  ctx.out.put(operand);
  ctx.out.put('\n');
}
// The same for an operand that is a token, into a reservation: `text`
// takes its own length, "#" one byte and the operand its whole pieces, in
// which the line end falls.
inline constexpr std::size_t operand_line_room(std::size_t text) {
  return text + 1 + Token::kReadable;
}
inline void put_operand_line(Cursor& c, std::string_view text, Token operand) {
  c.put(text);
  if (is_immediate(operand.front())) c.put('#');
  c.put(operand);
  c.put('\n');
}
// And in a reservation of its own.
inline void print_operand_line(Context& ctx, std::string_view text, Token operand) {
  Cursor c = ctx.out.reserve(operand_line_room(text.size()));
  put_operand_line(c, text, operand);
  ctx.out.commit(c);
}

enum class Branch { bmi, bpl, bne, beq, bcc, bcs, bvc, bvs };

// Emits a conditional branch to the BASIC label `label`, without the line
// end it may carry. The label is read in 16-byte pieces: it must be
// readable up to the next multiple of 16 past its end (a token's text,
// a loop's label). With smart branching on, the assembler chooses between
// the short branch and an inverted branch over a jmp.
void branch(Context& ctx, Branch kind, std::string_view label);

// The emitters `next` uses.
inline void bne(Context& ctx, std::string_view l) { branch(ctx, Branch::bne, l); }
inline void bcc(Context& ctx, std::string_view l) { branch(ctx, Branch::bcc, l); }
inline void bcs(Context& ctx, std::string_view l) { branch(ctx, Branch::bcs, l); }

}  // namespace vexmor
