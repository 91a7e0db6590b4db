// A floor under the size of the compiler's code, read before DASM runs: DASM
// takes time that grows with the square of a program's labels when they
// move between its passes, so a program far too large for any cartridge is
// refused here, in time that grows with its length, and never assembled.
#pragma once

#include <cstddef>
#include <string_view>

namespace vexmor::tools {

// Bytes the compiler's assembly `program` (asm blocks included) certainly
// assembles to: one for each 6502 instruction outside conditional
// and repeat blocks (every instruction takes one byte or more). 0 when the
// program moves its origin, opens a segment or defines a macro, so that
// nothing can be said.
std::size_t certain_code_bytes(std::string_view program);

}  // namespace vexmor::tools
