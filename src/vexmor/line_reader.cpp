#include "line_reader.h"

#include <algorithm>
#include <cstring>
#include <istream>

#include "simd.h"

namespace vexmor {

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

int LineReader::read_line_in_pieces(char* buffer, int max_chars) {
  int length = 0;
  while (length < max_chars) {
    if (pos_ == end_ && !refill()) break;
    std::size_t n = std::min(end_ - pos_, static_cast<std::size_t>(max_chars - length));
    const char* from = chunk_ + pos_;
    // Everything up to the first special character is one copy; a line end
    // goes with it.
    std::size_t plain = simd::copy_to_line_end(from, n, buffer + length, kEndOfFile);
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
