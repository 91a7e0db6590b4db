/*
 * Empties the collected block into the sink when room runs out or flush() is called. The first
 * stream failure is remembered: later blocks are dropped, and flush() returns false.
 */
#include "output.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "decimal_text.h"

namespace vexmor {

Output::Output(std::ostream& sink) : sink_(sink), buffer_(new char[kBlock + kSlack]) {}

// Writes nothing, so flush() must come first or the text still in the block is lost.
Output::~Output() = default;

// A programming error, not a property of the input: no message can help.
void Cursor::overrun() { std::abort(); }

void Output::put_number(long value) {
  Cursor c = reserve(kMaxDecimalLength);
  c.at += format_decimal(c.at, value);
  commit(c);
}

int Output::lines_written() {
  // Starts at counted_, so repeated calls count no line end twice.
  lines_ += static_cast<int>(std::count(buffer_.get() + counted_, buffer_.get() + used_, '\n'));
  counted_ = used_;
  return lines_;
}

void Output::flush_block() {
  // Must precede the resets below, which give up the block's bytes.
  if (counting_) lines_written();
  counted_ = 0;
  if (!failed_ && used_ > 0) {
    sink_.write(buffer_.get(), static_cast<std::streamsize>(used_));
    if (!sink_) failed_ = true;
  }
  // Reset even after a failure, so callers still get room.
  used_ = 0;
}

void Output::put_slow(std::string_view text) {
  while (!text.empty()) {
    if (used_ == kBlock) flush_block();
    // With 65530 bytes used, a 10-character text goes out as 6, then 4 after the flush.
    std::size_t n = std::min(text.size(), kBlock - used_);
    std::memcpy(buffer_.get() + used_, text.data(), n);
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
