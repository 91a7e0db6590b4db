// A minimal PNG reader for the emulator's screenshots (8-bit RGB or RGBA,
// not interlaced): enough to look at single pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexmor::emulator {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row

  const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads `path`; returns false and sets `error` for files it cannot read.
bool read_png(const std::string& path, Image& image, std::string& error);

std::string to_hex(const Rgb& c);

}  // namespace vexmor::emulator
