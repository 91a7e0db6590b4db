// Reads the score from a screenshot the way a player does: digit by digit,
// matching each digit's pixels against the font in the cartridge image.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "png_image.h"

namespace vexmor::emulator {

// One digit of the font as the cartridge stores it: 8 bytes, the bottom
// line first, bit 7 the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

// The ten digits stored at `address` in a 4 KB cartridge image; empty when
// they do not fit in it.
std::vector<Glyph> font_in_rom(const std::vector<std::uint8_t>& rom, int address);

// The digits shown below the playfield, left to right, with '?' for a shape
// that is no digit of `font`; empty when nothing is drawn there. Each font
// line covers two screen lines.
std::string read_score(const Image& image, const std::vector<Glyph>& font);

}  // namespace vexmor::emulator
