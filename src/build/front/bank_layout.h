// The program of a bank-switched cartridge: the compiler's assembly of the
// planned source (bank_plan.h) cut into banks for kernel/banked_start.asm.
//
//   - each bank's lines go between VX_BANK_BEGIN N and VX_BANK_END N, every
//     bank of the image gets both (an empty bank still has its entries and
//     vectors);
//   - sprite tables (player0:/player1:) and a pfcolors table move into the
//     VX_TABLES macro, which bank 1 holds with the kernel, so drawscreen
//     (which always runs there) shows a sprite whichever bank defines it;
//   - outside bank 1 a jsr to a kernel routine becomes a jsr to its stub
//     (vx_far_NAME, kernel/banked_start.asm);
//   - a label reached from another bank gets a global name (vx_to_N) beside
//     its label line, since each bank is a scope of its own for local labels;
//     so does the vblank line (vx_vblank), which drawscreen calls;
//   - each bank ends with a jump into the next bank's first line (the lines
//     run on in order, as they read) and with its stubs: a far goto pushes
//     its target - 1 and jumps to the target bank's switch entry; a far gosub
//     (each one its own stub) first pushes its way back, a piece of VX_SHARED
//     that selects the calling bank and jumps to the line after the call,
//     which the callee's plain return goes through (2 bytes of stack);
//   - the compiler's closing ROM-space line is replaced by one a bank.
//
// Banks are cut, and labels found, by the compiler's line marks
// (vexmor::LineMark), which come out renumbered for the banked program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "build/front/bank_plan.h"
#include "vexmor/compiler.h"

namespace vexmor::tools {

// Banks in the image for a program whose highest bank is `banks`: 2, 4 or 8.
int image_banks_for(int banks);

struct BankedSources {
  std::string wrapper;  // the image's banks, the vblank line's bank, a pfcolors table
  std::string program;
  // The marks, each at its line of `program`. The lines that move into
  // VX_TABLES (sprite and pfcolors tables) leave the ranges of their marks;
  // what the layout adds (global labels, stubs, bank ends) falls in the
  // range of the mark before it.
  std::vector<LineMark> marks;
};

// `assembly` is the compiler's output for plan.source, `marks` its line marks.
BankedSources banked_sources(const BankPlan& plan, std::string_view assembly, const std::vector<LineMark>& marks,
                             int image_banks);

// Whether a line of the banked program begins a bank's tail: the jump on
// into the next bank and the far-jump stubs, which run between lines and
// belong to none.
bool begins_bank_tail(std::string_view line);
inline constexpr std::string_view kBankEnd = "\tVX_BANK_END ";

// The bank-switching scheme of an image of 2, 4 or 8 banks: "F8", "F6", "F4".
const char* bank_scheme(int image_banks);

}  // namespace vexmor::tools
