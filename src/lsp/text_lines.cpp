/*
 * Turns UTF-16 line and column positions into byte offsets and back by scanning from the start of
 * the text or line on each call; no line index is kept. Splitting and offset lookup share one pair
 * of helpers for line ends, so both agree on where a line begins. Columns are counted from UTF-8
 * lead bytes alone, and replace_range applies an edit through text_offset.
 */
#include "text_lines.h"

#include <algorithm>

namespace vexmor::lsp {
namespace {

// Bytes of the UTF-8 sequence a byte begins (1 for a stray byte), and its
// UTF-16 code units: two for a character beyond the basic plane.
std::size_t sequence_bytes(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xC0 && lead < 0xE0) return 2;
  return 1;
}

// Where the line from `start` ends (its line end's first byte, or npos),
// and where the next line begins.
std::size_t line_end(std::string_view text, std::size_t start) { return text.find_first_of("\r\n", start); }
std::size_t next_line(std::string_view text, std::size_t end) {
  // compare clips its count at the end of the text, so a final lone "\r" is one byte.
  return end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
}

}  // namespace

std::vector<std::string_view> split_text_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const auto end = line_end(text, start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = next_line(text, end);
  }
  return lines;
}

int utf16_length(std::string_view line, std::size_t bytes) {
  bytes = std::min(bytes, line.size());
  int units = 0;
  for (std::size_t i = 0; i < bytes;) {
    const std::size_t n = sequence_bytes(static_cast<unsigned char>(line[i]));
    units += n == 4 ? 2 : 1;
    i += n;
  }
  return units;
}

int utf16_length(std::string_view line) { return utf16_length(line, line.size()); }

std::size_t byte_offset(std::string_view line, int character) {
  std::size_t i = 0;
  int units = 0;
  while (i < line.size()) {
    // Cut to the bytes left, so a truncated sequence cannot carry i past the line.
    const std::size_t n = std::min(sequence_bytes(static_cast<unsigned char>(line[i])), line.size() - i);
    const int width = n == 4 ? 2 : 1;
    // With a four-byte character first, column 1 stops at byte 0 and column 2 reaches byte 4.
    if (units + width > character) break;
    units += width;
    i += n;
  }
  return i;
}

std::size_t text_offset(std::string_view text, Position p) {
  std::size_t start = 0;
  for (int line = 0; line < p.line; ++line) {
    const auto end = line_end(text, start);
    if (end == std::string_view::npos) return text.size();
    start = next_line(text, end);
  }
  auto end = line_end(text, start);
  if (end == std::string_view::npos) end = text.size();
  // A negative column counts as 0, and a column past the line stays before its line end.
  return start + byte_offset(text.substr(start, end - start), std::max(p.character, 0));
}

void replace_range(std::string& text, Range range, std::string_view replacement) {
  std::size_t from = text_offset(text, range.start);
  std::size_t to = text_offset(text, range.end);
  // A reversed range would otherwise underflow the length.
  if (to < from) std::swap(from, to);
  text.replace(from, to - from, replacement);
}

}  // namespace vexmor::lsp
