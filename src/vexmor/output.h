// Buffered text output: generated assembly is collected in a large block
// and handed to the stream only when the block is full or at the end, so
// the per-line cost is a few memcpy calls.
#pragma once

#include <cstddef>
#include <cstring>
#include <iosfwd>
#include <string_view>

namespace vexmor {

class Output {
 public:
  explicit Output(std::ostream& sink) : sink_(sink) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output();

  void put(char c) {
    if (used_ == kBlock) flush_block();
    buffer_[used_++] = c;
  }
  void put(std::string_view text) {
    if (text.size() > kBlock - used_) {
      put_slow(text);
      return;
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
  }
  void put(const char* text) { put(std::string_view(text)); }
  void put_number(long value);

  // Hands everything collected to the stream and flushes it. Returns false
  // when the stream has failed (a full disk, a closed pipe).
  bool flush();
  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t kBlock = 1 << 16;

  void flush_block();
  void put_slow(std::string_view text);

  std::ostream& sink_;
  std::size_t used_ = 0;
  bool failed_ = false;
  char buffer_[kBlock];
};

}  // namespace vexmor
