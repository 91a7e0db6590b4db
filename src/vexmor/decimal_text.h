// Counters printed as decimal text. Automatic labels and branch targets are
// numbered one up from the last, so the text is carried forward a digit at
// a time instead of divided out for every use.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace vexmor {

class DecimalText {
 public:
  // The digits of `n`. They sit in a buffer of kBuffer bytes, so they can
  // be copied in one fixed-size piece.
  std::string_view of(unsigned n) {
    if (length_ == 0 || n != value_ + 1) {
      set(n);
    } else {
      increment();
    }
    value_ = n;
    return {text_, length_};
  }

  static constexpr std::size_t kBuffer = 16;

 private:
  void set(unsigned n) {
    char digits[kBuffer];
    std::size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n != 0);
    for (length_ = 0; count > 0;) text_[length_++] = digits[--count];
  }
  void increment() {
    std::size_t i = length_;
    while (i > 0 && text_[i - 1] == '9') text_[--i] = '0';
    if (i > 0) {
      ++text_[i - 1];
      return;
    }
    // All nines: one digit more.
    std::memmove(text_ + 1, text_, length_);
    text_[0] = '1';
    ++length_;
  }

  char text_[kBuffer] = {};
  std::size_t length_ = 0;
  unsigned value_ = 0;
};

}  // namespace vexmor
