// Words of the forms the build command reads before the compiler (its own
// statements, lowered line for line), which the dialect table does not
// list: the editors colour, describe and complete them like the table's.
#pragma once

#include <string_view>

namespace vexmor::lsp {

// A block of playfield rows ("X" lit, "." dark) closed by "end".
inline constexpr std::string_view kPlayfieldBlock = "playfield:";

// "const NAME = VALUE": a name for a number known when the program is built.
inline constexpr std::string_view kConstWord = "const";

// "if COND then PART else PART": what runs when the condition does not hold.
inline constexpr std::string_view kElseWord = "else";

// The playfield statements' modes ("pfpixel 4 5 on", "pfscroll left"):
// words of those statements, not statements of their own.
inline constexpr std::string_view kModeWords[] = {"on", "off", "flip", "left", "right", "up", "down"};

}  // namespace vexmor::lsp
