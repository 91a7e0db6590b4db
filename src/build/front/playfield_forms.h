// The `playfield:` block, lowered line for line into the dialect so every
// message keeps its line: up to 11 rows of 32 pixels (X lit, . dark),
// indented, closed by `end` in the first column, become an asm block whose
// row lines are kernel macros (kernel/playfield_block.asm) that copy the
// rows from a table in ROM, in the kernel's own layout, into the playfield
// when the block runs. (Playfield statements with constant arguments are the
// compiler's: Options::playfield_stores.)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "words/diagnostic.h"

namespace vexmor::tools {

struct LoweredBlocks {
  std::string source;              // the same lines, each block as an asm block
  std::vector<Diagnostic> errors;  // a wrong row, on its line and column
};

// `source` is tidied (check::tidy_source).
LoweredBlocks lower_playfield_blocks(std::string_view source);

}  // namespace vexmor::tools
