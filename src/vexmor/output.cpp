#include "output.h"

#include <cstring>
#include <ostream>

namespace vexmor {

Output::~Output() = default;

void Output::put_number(long value) {
  char digits[24];
  char* const end = digits + sizeof digits;
  char* first = end;
  bool negative = value < 0;
  unsigned long magnitude = negative ? 0UL - static_cast<unsigned long>(value)
                                     : static_cast<unsigned long>(value);
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) *--first = '-';
  put(std::string_view(first, static_cast<std::size_t>(end - first)));
}

void Output::flush_block() {
  if (!failed_ && used_ > 0) {
    sink_.write(buffer_, static_cast<std::streamsize>(used_));
    if (!sink_) failed_ = true;
  }
  used_ = 0;
}

void Output::put_slow(std::string_view text) {
  while (!text.empty()) {
    if (used_ == kBlock) flush_block();
    std::size_t n = std::min(text.size(), kBlock - used_);
    std::memcpy(buffer_ + used_, text.data(), n);
    used_ += n;
    text.remove_prefix(n);
  }
}

bool Output::flush() {
  flush_block();
  if (!failed_) {
    sink_.flush();
    if (!sink_) failed_ = true;
  }
  return !failed_;
}

}  // namespace vexmor
