// Emission helpers shared by the generators, and the eight conditional
// branch emitters with their plain and long-branch forms.
#pragma once

#include <iosfwd>
#include <string_view>

#include "context.h"

namespace vexmor {

// Prints "#" when the operand starting with `first` is an immediate: its
// first character, taken as a signed byte, is "9" or below. Returns 1 when
// it printed the mark.
inline int printimmed(Context& ctx, char first) {
  if (static_cast<signed char>(first) <= '9') {
    ctx.out.put('#');
    return 1;
  }
  return 0;
}

// The character's code (0 to 255) minus the code of "0"; callers treat any
// result outside 0..9 as no digit.
int number(char c);

// Removes one trailing line end ("\n" or "\r") in place and returns the
// length left.
std::size_t removeCR(char* token);

// Writes the message and a line end to the error stream.
void prerror(std::ostream& err, std::string_view message);

// Prints `text`, the operand with the "#" the operand rule asks for, and a
// line end.
inline void print_operand_line(Context& ctx, std::string_view text,
                               std::string_view operand) {
  ctx.out.put(text);
  printimmed(ctx, operand.empty() ? '\0' : operand[0]);
  ctx.out.put(operand);
  ctx.out.put('\n');
}
// The same for an operand that is a statement slot.
inline void print_slot_line(Context& ctx, std::string_view text, const char* slot) {
  ctx.out.put(text);
  printimmed(ctx, slot[0]);
  ctx.out.put_slot(slot);
  ctx.out.put('\n');
}

enum class Branch { bmi, bpl, bne, beq, bcc, bcs, bvc, bvs };

// Emits a conditional branch to the BASIC label `label` (its line end is
// stripped in place). With smart branching on, the assembler chooses
// between the short branch and an inverted branch over a jmp.
void branch(Context& ctx, Branch kind, char* label);

inline void bmi(Context& ctx, char* l) { branch(ctx, Branch::bmi, l); }
inline void bpl(Context& ctx, char* l) { branch(ctx, Branch::bpl, l); }
inline void bne(Context& ctx, char* l) { branch(ctx, Branch::bne, l); }
inline void beq(Context& ctx, char* l) { branch(ctx, Branch::beq, l); }
inline void bcc(Context& ctx, char* l) { branch(ctx, Branch::bcc, l); }
inline void bcs(Context& ctx, char* l) { branch(ctx, Branch::bcs, l); }
inline void bvc(Context& ctx, char* l) { branch(ctx, Branch::bvc, l); }
inline void bvs(Context& ctx, char* l) { branch(ctx, Branch::bvs, l); }

}  // namespace vexmor
