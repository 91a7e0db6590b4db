// Buffered text output: generated assembly is collected in a large block
// and handed to the stream only when the block is full or at the end, so
// the per-line cost is a few memcpy calls.
#pragma once

#include <cstddef>
#include <cstring>
#include <iosfwd>
#include <string_view>

#include "statement.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexmor {

// A slot's text and terminator fit in four pieces of 16 bytes, which the
// slot's overread bytes allow to be read whole.
inline constexpr int kSlotPieces = 4;
static_assert(kSlotPieces * 16 >= kSlotSize && kSlotPieces * 16 <= kSlotSize + kSlotOverread);

// Writes into a reservation of the output (Output::reserve). Slot texts
// need the room of kSlotPieces pieces, however short they are.
struct Cursor {
  char* at;

  void put(char c) { *at++ = c; }
  void put(std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  void put_slot(const char* text) {
#if defined(__SSE2__)
    for (int piece = 0; piece < kSlotPieces; ++piece, text += 16, at += 16) {
      __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(at), chunk);
      int ends = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_setzero_si128()));
      if (ends != 0) {
        at += __builtin_ctz(static_cast<unsigned>(ends));
        return;
      }
    }
#else
    put(std::string_view(text));
#endif
  }
  // `n` characters of `text`, which is readable up to the next multiple of
  // 16; the room must reach that far too.
  void put_padded(const char* text, std::size_t n) {
    for (std::size_t i = 0; i < n; i += 16) std::memcpy(at + i, text + i, 16);
    at += n;
  }
};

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

  // The text of a statement slot (see statement.h), which is followed by
  // enough readable bytes that it can be copied in 16-byte pieces without
  // measuring it first. Most tokens take one piece.
  void put_slot(const char* text) {
    Cursor c{reserve(kSlotPieces * 16)};
    c.put_slot(text);
    commit(c.at);
  }
  void put_number(long value);

  // For a line built from several pieces: room for `n` (at most a block)
  // more bytes, filled through a local cursor (see Cursor) and handed back
  // with commit. The compiler keeps a local cursor in a register, which it
  // cannot do for the member across character stores.
  char* reserve(std::size_t n) {
    if (kBlock - used_ < n) flush_block();
    return buffer_ + used_;
  }
  void commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_); }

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
