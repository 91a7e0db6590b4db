// Numbers printed as decimal text: one formatter for every number the
// compiler writes, and counters whose text is carried forward a digit at a
// time. Automatic labels and branch targets are numbered one up from the
// last, so their text is incremented instead of divided out for every use.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "simd.h"

namespace vexmor {

// Room for any long, its sign included.
inline constexpr std::size_t kMaxDecimalLength = 24;

// Writes the decimal digits of `value` (a "-" first when negative) to `to`
// and returns how many characters it wrote.
inline std::size_t format_decimal(char* to, long value) {
  std::size_t n = 0;
  if (value < 0) to[n++] = '-';
  unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value)
                                      : static_cast<unsigned long>(value);
  const std::size_t first = n;
  do {
    to[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  for (std::size_t i = first, j = n - 1; i < j; ++i, --j) {
    const char digit = to[i];
    to[i] = to[j];
    to[j] = digit;
  }
  return n;
}

class DecimalText {
 public:
  // The digits of `n`. They sit in a buffer of kBuffer bytes, so they can
  // be copied in one fixed-size piece.
  std::string_view of(unsigned n) {
    if (length_ == 0 || n != value_ + 1) {
      length_ = format_decimal(text_, static_cast<long>(n));
    } else {
      increment();
    }
    value_ = n;
    return {text_, length_};
  }

  static constexpr std::size_t kBuffer = 16;

 private:
  // In one 16-byte piece, so the copy that follows is served from it.
  void increment() {
    if (simd::increment_decimal(text_, 0, static_cast<int>(length_))) return;
    // All nines: a one and a zero more.
    std::memset(text_, '0', length_ + 1);
    text_[0] = '1';
    ++length_;
  }

  char text_[kBuffer] = {};
  std::size_t length_ = 0;
  unsigned value_ = 0;
};

}  // namespace vexmor
