/*
 * Decodes a PNG file into rows of RGB pixels. read_png walks the chunks for the header fields and
 * the joined IDAT bytes, inflates those with zlib, has unfilter rebuild the bytes in place and
 * then copies each pixel's colour, dropping alpha. The image's width and height are set while the
 * chunks are read, so they may have changed even when it returns false.
 */
#include "png_image.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace vexmor::emulator {
namespace {

std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Returns the neighbour closest to a + b - c, ties going to a, then b. For a=10, b=20, c=15 the
// distances are 5, 5 and 0, so c wins.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the per-row filters in place; `bpp` bytes a pixel.
bool unfilter(std::vector<std::uint8_t>& data, int width, int height, int bpp) {
  const std::size_t stride = static_cast<std::size_t>(width) * bpp;
  // The first row has no row above it and is predicted from zeros.
  std::vector<std::uint8_t> previous(stride, 0);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = data.data() + y * (stride + 1);
    const int filter = row[0];
    std::uint8_t* px = row + 1;
    for (std::size_t i = 0; i < stride; ++i) {
      // Left neighbours are already rebuilt because px is overwritten from left to right; the
      // first pixel's count as 0.
      const int a = i >= static_cast<std::size_t>(bpp) ? px[i - bpp] : 0;
      const int b = previous[i];
      const int c = i >= static_cast<std::size_t>(bpp) ? previous[i - bpp] : 0;
      int add = 0;
      switch (filter) {
        case 0: break;
        case 1: add = a; break;
        case 2: add = b; break;
        case 3: add = (a + b) / 2; break;
        case 4: add = paeth(a, b, c); break;
        default: return false;
      }
      // The cast wraps modulo 256, as the filters need: 250 + 10 gives 4.
      px[i] = static_cast<std::uint8_t>(px[i] + add);
    }
    std::copy(px, px + stride, previous.begin());
  }
  return true;
}

}  // namespace

bool read_png(const std::string& path, Image& image, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (file.size() < 8 || !std::equal(signature.begin(), signature.end(), file.begin())) {
    error = path + ": not a PNG file";
    return false;
  }
  int bit_depth = 0, colour_type = 0, interlace = 0;
  std::vector<std::uint8_t> compressed;
  // Besides its body a chunk takes 12 bytes: length, type and CRC, 4 each.
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::uint32_t length = be32(&file[at]);
    if (at + 12 + length > file.size()) break;
    const std::string type(file.begin() + at + 4, file.begin() + at + 8);
    const std::uint8_t* body = &file[at + 8];
    if (type == "IHDR" && length >= 13) {
      image.width = static_cast<int>(be32(body));
      image.height = static_cast<int>(be32(body + 4));
      bit_depth = body[8];
      colour_type = body[9];
      interlace = body[12];
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks, so they are joined before
      // inflating.
      compressed.insert(compressed.end(), body, body + length);
    }
    at += 12 + length;
  }
  // Without an IHDR chunk bit_depth is still 0, so such a file is refused here too.
  if (bit_depth != 8 || (colour_type != 2 && colour_type != 6) || interlace != 0 || image.width <= 0) {
    error = path + ": only 8-bit RGB/RGBA PNG files without interlacing are read";
    return false;
  }
  const int bpp = colour_type == 2 ? 3 : 4;
  // Each row carries one filter byte in front: 320 x 228 in RGB takes 228 * 961 = 219108 bytes.
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(image.height) * (image.width * bpp + 1));
  uLongf raw_size = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &raw_size, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK ||
      raw_size != raw.size() || !unfilter(raw, image.width, image.height, bpp)) {
    error = path + ": damaged image data";
    return false;
  }
  image.pixels.clear();
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* px = raw.data() + y * (image.width * bpp + 1) + 1;
    for (int x = 0; x < image.width; ++x, px += bpp) image.pixels.push_back({px[0], px[1], px[2]});
  }
  return true;
}

std::string to_hex(const Rgb& c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

}  // namespace vexmor::emulator
