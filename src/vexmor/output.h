// Buffered text output: generated assembly is collected in a large block
// and handed to the stream only when the block is full or at the end, so
// the per-line cost is a few copies.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <string_view>

#include "statement.h"

namespace vexmor {

// Writes into a reservation of the output (Output::reserve): a line built
// from several pieces is checked for room once, and the compiler keeps the
// local cursor in a register, which it cannot do for a member across
// character stores. Output::commit checks that the cursor stayed inside;
// with VEXMOR_CHECK_RESERVATIONS (the sanitizer build) every write is
// checked against the end as well.
struct Cursor {
  char* at;
  char* end;

  void put(char c) {
    check(1);
    *at++ = c;
  }
  void put(std::string_view text) {
    check(text.size());
    std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  // A token goes out in whole pieces (Token::kReadable bytes, whatever its
  // length), which its statement's padding allows to be read; the room
  // must allow them to be written.
  void put(Token token) {
    check(Token::kReadable);
    // Most tokens are one piece: the other three go out only for longer ones.
    std::memcpy(at, token.data(), 16);
    if (token.size() >= 16) std::memcpy(at + 16, token.data() + 16, Token::kReadable - 16);
    at += token.size();
  }
  // `n` characters of `text`, which is readable up to the next multiple of
  // 16; the room must reach that far too.
  void put_padded(const char* text, std::size_t n) {
    check((n + 15) / 16 * 16);
    // Most texts (labels, numbers, short lines) are one piece, copied
    // without the loop the longer ones take.
    if (n == 0) return;
    std::memcpy(at, text, 16);
    for (std::size_t i = 16; i < n; i += 16) std::memcpy(at + i, text + i, 16);
    at += n;
  }

 private:
  // A room too small for what a line writes stops the program instead of
  // overwriting memory.
  void check([[maybe_unused]] std::size_t footprint) const {
#if defined(VEXMOR_CHECK_RESERVATIONS)
    if (footprint > static_cast<std::size_t>(end - at)) overrun();
#endif
  }

 public:
  [[noreturn]] static void overrun();
};

class Output {
 public:
  // The largest single reservation.
  static constexpr std::size_t kMaxReservation = 4096;

  explicit Output(std::ostream& sink);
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
    std::memcpy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
  }
  void put(const char* text) { put(std::string_view(text)); }
  void put(Token token) {
    Cursor c = reserve(Token::kReadable);
    c.put(token);
    commit(c);
  }
  void put_number(long value);

  // `text` and a line end.
  template <typename Text>
  void put_line(const Text& text) {
    put(text);
    put('\n');
  }
  // `text`, `value` and a line end.
  template <typename Value>
  void put_line(std::string_view text, const Value& value) {
    put(text);
    put(value);
    put('\n');
  }
  // The same for a token, in one reservation: the line end falls inside
  // the token's pieces.
  void put_line(std::string_view text, Token token) {
    Cursor c = reserve(text.size() + Token::kReadable);
    c.put(text);
    c.put(token);
    c.put('\n');
    commit(c);
  }

  // Room for `n` more bytes (at most kMaxReservation), to be filled through
  // the cursor and handed back with commit.
  Cursor reserve(std::size_t n);
  void commit(const Cursor& c);

  // Hands everything collected to the stream and flushes it. Returns false
  // when the stream has failed (a full disk, a closed pipe).
  bool flush();
  bool failed() const { return failed_; }

  // Line ends written so far (flushed or not), for the line marks; counted
  // only once count_lines() has been called, before anything is written.
  void count_lines() { counting_ = true; }
  int lines_written();

 private:
  static constexpr std::size_t kBlock = 1 << 16;

  void flush_block();
  void put_slow(std::string_view text);

  std::ostream& sink_;
  std::size_t used_ = 0;
  bool failed_ = false;
  bool counting_ = false;
  std::size_t counted_ = 0;  // bytes of the block whose line ends are in lines_
  int lines_ = 0;
  // A block of its own, so a write past it is one that AddressSanitizer
  // sees, not a change to a neighbouring field. A token's pieces may reach
  // past the last reservation's end, never past kSlack.
  static constexpr std::size_t kSlack = Token::kReadable;
  std::unique_ptr<char[]> buffer_;
};

inline Cursor Output::reserve(std::size_t n) {
  if (n > kMaxReservation) std::abort();  // a reservation larger than any line needs
  if (kBlock - used_ < n) flush_block();
  char* at = buffer_.get() + used_;
  return {at, at + n};
}

inline void Output::commit(const Cursor& c) {
  if (c.at > c.end) Cursor::overrun();
  used_ = static_cast<std::size_t>(c.at - buffer_.get());
}

}  // namespace vexmor
