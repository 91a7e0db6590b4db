#include "line_reader.h"

#include <algorithm>
#include <cstring>
#include <istream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexmor {

namespace {

constexpr char kEndOfFile = 26;  // Ctrl-Z ends text-mode input

// Copies the n characters at `text` to `to` up to the first line end,
// carriage return or Ctrl-Z, and returns its position, or n. Reads and
// writes in 16-byte pieces, up to 15 bytes past the n characters.
std::size_t copy_to_special(const char* text, std::size_t n, char* to) {
#if defined(__SSE2__)
  const __m128i newline = _mm_set1_epi8('\n');
  const __m128i carriage = _mm_set1_epi8('\r');
  const __m128i end_of_file = _mm_set1_epi8(kEndOfFile);
  for (std::size_t i = 0; i < n; i += 16) {
    __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), piece);
    __m128i hits = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(piece, newline), _mm_cmpeq_epi8(piece, carriage)),
        _mm_cmpeq_epi8(piece, end_of_file));
    int mask = _mm_movemask_epi8(hits);
    if (mask != 0) {
      return std::min(n, i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask))));
    }
  }
  return n;
#else
  for (std::size_t i = 0; i < n; ++i) {
    to[i] = text[i];
    if (text[i] == '\n' || text[i] == '\r' || text[i] == kEndOfFile) return i;
  }
  return n;
#endif
}

}  // namespace

// Takes only what the input has ready, so a read never waits for more than
// the next line's first characters.
bool LineReader::refill() {
  if (finished_) return false;
  std::streambuf* buf = in_.rdbuf();
  std::streamsize ready = buf ? buf->in_avail() : -1;
  if (buf && ready <= 0) {
    if (before_wait_) before_wait_();
    if (std::istream::traits_type::eq_int_type(
            buf->sgetc(), std::istream::traits_type::eof())) {
      ready = 0;
    } else {
      ready = std::max<std::streamsize>(buf->in_avail(), 1);
    }
  }
  std::streamsize want = std::min<std::streamsize>(
      ready, static_cast<std::streamsize>(kChunk));
  std::streamsize got = want > 0 ? buf->sgetn(chunk_, want) : 0;
  if (got <= 0) {
    finished_ = true;
    return false;
  }
  pos_ = 0;
  end_ = static_cast<std::size_t>(got);
  return true;
}

int LineReader::read_line(char* buffer, int max_chars) {
  int length = 0;
  while (length < max_chars) {
    if (pos_ == end_ && !refill()) break;
    std::size_t n = std::min(end_ - pos_, static_cast<std::size_t>(max_chars - length));
    const char* from = chunk_ + pos_;
    // Everything up to the first special character is one copy; a line end
    // goes with it.
    std::size_t plain = copy_to_special(from, n, buffer + length);
    bool newline = plain < n && from[plain] == '\n';
    std::size_t span = newline ? plain + 1 : plain;
    length += static_cast<int>(span);
    pos_ += span;
    if (newline) break;
    if (plain == n) continue;
    char c = chunk_[pos_++];
    if (c == '\r') continue;
    if (c == kEndOfFile) {
      finished_ = true;
      pos_ = end_;
      break;
    }
    buffer[length++] = c;
    if (c == '\n') break;
  }
  buffer[length] = '\0';
  return length == 0 ? -1 : length;
}

}  // namespace vexmor
