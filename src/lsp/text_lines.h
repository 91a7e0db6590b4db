// A document's text as LSP sees it: lines ended by "\n", "\r\n" or a "\r"
// alone, as the build reads them, positions in UTF-16 code units, which the
// checker's byte columns are converted to and from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexmor::lsp {

struct Position {
  int line = 0;       // 0-based
  int character = 0;  // UTF-16 code units from the start of the line
};

struct Range {
  Position start;
  Position end;
};

// The lines of `text` without their line ends; a text ending in a line end
// has an empty last line, as editors show it.
std::vector<std::string_view> split_text_lines(std::string_view text);

// UTF-16 code units in the first `bytes` bytes of `line` (clamped).
int utf16_length(std::string_view line, std::size_t bytes);
int utf16_length(std::string_view line);
// The byte offset in `line` of UTF-16 column `character` (clamped to the
// line; a column inside a character moves to its start).
std::size_t byte_offset(std::string_view line, int character);

// Byte offset of `p` in `text` (clamped to the text).
std::size_t text_offset(std::string_view text, Position p);

// `text` with `range` replaced by `replacement` (an incremental change).
void replace_range(std::string& text, Range range, std::string_view replacement);

}  // namespace vexmor::lsp
