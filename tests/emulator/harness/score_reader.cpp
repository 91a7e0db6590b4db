#include "score_reader.h"

#include "screen_geometry.h"

namespace vexmor::emulator {
namespace {

constexpr int kWidth = 160;                // picture pixels a line
constexpr int kGlyphLines = 16;            // 8 font lines of 2 screen lines
constexpr int kScoreSearchTop = kPictureTop + 1 + kLinesPerRow * kPlayfieldRows;

std::uint8_t used_columns(const Glyph& g) {
  std::uint8_t any = 0;
  for (const auto byte : g) any |= byte;
  return any;
}

// Columns left of a glyph's leftmost pixel and font lines above its top one.
int blank_columns(const Glyph& g) {
  int n = 0;
  while (n < 8 && !(used_columns(g) & (0x80 >> n))) ++n;
  return n;
}
int blank_lines_above(const Glyph& g) {
  int n = 0;
  while (n < 8 && g[7 - n] == 0) ++n;
  return n;
}

class Picture {
 public:
  explicit Picture(const Image& image)
      : image_(image), background_(image.at(column_of_x(kBackgroundColumn), kBackgroundRow)) {}

  bool lit(int x, int line) const {
    if (x < 0 || x >= kWidth || line < 0 || line >= image_.height) return false;
    return image_.at(column_of_x(x), line) != background_;
  }
  int height() const { return image_.height; }

  // True when the 16 lines from (x, top) show `g` exactly, in the columns
  // the glyph uses (the next digit may start right after them).
  bool shows(const Glyph& g, int x, int top) const {
    const std::uint8_t columns = used_columns(g);
    for (int line = 0; line < kGlyphLines; ++line) {
      const std::uint8_t byte = g[7 - line / 2];
      for (int bit = 0; bit < 8; ++bit) {
        const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> bit);
        if ((columns & mask) && lit(x + bit, top + line) != ((byte & mask) != 0)) return false;
      }
    }
    return true;
  }

 private:
  const Image& image_;
  Rgb background_;
};

}  // namespace

std::vector<Glyph> font_in_rom(const std::vector<std::uint8_t>& rom, int address) {
  // A 2 KB image, a 4 KB one, or bank 1 of a larger one (every bank has the font).
  const std::size_t bank = rom.size() == 2048 ? 2048 : 4096;
  const std::size_t start = static_cast<std::size_t>(address) & (bank - 1);
  if (address < 0 || rom.size() % bank != 0 || rom.empty() || start + 80 > bank) return {};
  std::vector<Glyph> font(10);
  for (std::size_t i = 0; i < 80; ++i) font[i / 8][i % 8] = rom[start + i];
  return font;
}

std::string read_score(const Image& image, const std::vector<Glyph>& font) {
  const Picture picture(image);
  // The digits are the runs of lit columns below the playfield.
  bool column_lit[kWidth] = {};
  for (int x = 0; x < kWidth; ++x) {
    for (int line = kScoreSearchTop; line < picture.height() && !column_lit[x]; ++line) {
      column_lit[x] = picture.lit(x, line);
    }
  }
  std::string digits;
  for (int x = 0; x < kWidth;) {
    if (!column_lit[x]) {
      ++x;
      continue;
    }
    int end = x;
    while (end < kWidth && column_lit[end]) ++end;
    int top = kScoreSearchTop;
    const auto line_lit = [&](int line) {
      for (int dx = x; dx < end; ++dx) {
        if (picture.lit(dx, line)) return true;
      }
      return false;
    };
    while (!line_lit(top)) ++top;  // the run has a lit pixel below kScoreSearchTop
    char seen = '?';
    for (std::size_t d = 0; d < font.size() && seen == '?'; ++d) {
      const Glyph& g = font[d];
      if (picture.shows(g, x - blank_columns(g), top - 2 * blank_lines_above(g))) seen = static_cast<char>('0' + d);
    }
    digits += seen;
    x = end;
  }
  return digits;
}

}  // namespace vexmor::emulator
