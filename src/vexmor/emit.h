// Emission helpers shared by the generators, and the conditional branch
// emitters with their plain and long-branch forms.
#pragma once

#include <string_view>

#include "context.h"

namespace vexmor {

// The character's code (0 to 255) minus the code of "0"; callers treat any
// result outside 0..9 as no digit.
inline int number(char c) { return static_cast<unsigned char>(c) - '0'; }

// The text without its trailing line end, if it has one: the last token of
// a line keeps the line's end, and a branch target is written several
// times inside a line.
inline std::string_view removeCR(std::string_view text) {
  return !text.empty() && text.back() == '\n' ? text.substr(0, text.size() - 1) : text;
}

// Into a reservation: `text`, the operand token with the "#" the operand
// rule asks for, and a line end. `text` takes its own length, "#" one byte
// and the operand its whole pieces, in which the line end falls.
inline constexpr std::size_t operand_line_room(std::size_t text) {
  return text + 1 + Token::kReadable;
}
inline void put_operand_line(Cursor& c, std::string_view text, Token operand) {
  c.put(text);
  if (is_immediate(operand.front())) c.put('#');
  c.put(operand);
  c.put('\n');
}
// The same with the token as it is written, never with "#" (an address).
inline void put_token_line(Cursor& c, std::string_view text, Token token) {
  c.put(text);
  c.put(token);
  c.put('\n');
}

// The length of an instruction with its tab and blank ("\tLDA ").
inline constexpr std::size_t kInstruction = 5;

enum class Branch { bmi, bpl, bne, beq, bcc, bcs, bvc, bvs };

// Emits a conditional branch to the BASIC label `label`, without the line
// end it may carry. The label is read in 16-byte pieces: it must be
// readable up to the next multiple of 16 past its end (a token's text,
// a loop's label). With smart branching on, the assembler chooses between
// the short branch and an inverted branch over a jmp.
void branch(Context& ctx, Branch kind, std::string_view label);

}  // namespace vexmor
