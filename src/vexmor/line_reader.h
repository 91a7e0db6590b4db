// Reads the program from the input stream in text mode: carriage returns
// never reach a line, and a character of code 26 (Ctrl-Z) ends the input.
// The driver and the block statements share one reader, so block lines are
// taken from the same position the driver would read next.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <utility>

#include "simd.h"

namespace vexmor {

class LineReader {
 public:
  // Readable bytes behind a line: the copy goes in 16-byte pieces.
  static constexpr int kReadSlack = static_cast<int>(simd::kOverread);

  explicit LineReader(std::istream& in) : in_(in) {}
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Reads at most `max_chars` characters into `buffer` (which holds
  // max_chars + 1 + kReadSlack: the copy goes in 16-byte pieces), stopping
  // after a line end. Writes the terminator and
  // returns the length; returns -1 at the end of the input.
  int read_line(char* buffer, int max_chars) {
    if (std::size_t span = plain_span(max_chars, buffer)) {
      pos_ += span;
      buffer[span] = '\0';
      return static_cast<int>(span);
    }
    return read_line_in_pieces(buffer, max_chars);
  }

  // The next line without a copy where it lies whole in the reader's chunk
  // and holds neither "\r" nor Ctrl-Z: its characters, line end included,
  // where they are, valid until the next read. Any other line is read into
  // `buffer` as read_line does, and `buffer` is returned. Sets `length` to
  // the line's length; returns null at the end of the input. At least
  // kReadSlack readable bytes follow the line either way, but in place
  // they are the next line's, not a terminator: hence the length.
  const char* read_line_in_place(char* buffer, int max_chars, int& length) {
    const char* from = chunk_ + pos_;
    if (std::size_t span = plain_span(max_chars, nullptr)) {
      pos_ += span;
      length = static_cast<int>(span);
      return from;
    }
    length = read_line_in_pieces(buffer, max_chars);
    return length < 0 ? nullptr : buffer;
  }

  // Called whenever the reader has consumed everything the input has ready
  // and the next read may wait for more: the driver writes out the code of
  // the lines read so far, so a program fed line by line through a pipe
  // sees each line's code before it sends the next one.
  void on_wait(std::function<void()> hook) { before_wait_ = std::move(hook); }

 private:
  static constexpr std::size_t kChunk = 1 << 16;
  static constexpr char kEndOfFile = 26;  // Ctrl-Z ends text-mode input

  // Most lines lie whole in the chunk and hold neither "\r" nor Ctrl-Z:
  // such a line's length with its line end, or max_chars characters of it,
  // found in one scan that also copies them to `to` unless it is null; 0
  // for any other line.
  std::size_t plain_span(int max_chars, char* to) const {
    const auto most = static_cast<std::size_t>(max_chars);
    if (max_chars <= 0 || end_ - pos_ < most) return 0;
    const char* from = chunk_ + pos_;
    std::size_t plain = simd::copy_to_line_end(from, most, to, kEndOfFile);
    if (plain == most) return plain;
    return from[plain] == '\n' ? plain + 1 : 0;
  }

  // read_line across refills, carriage returns and Ctrl-Z.
  int read_line_in_pieces(char* buffer, int max_chars);
  bool refill();

  std::istream& in_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool finished_ = false;
  std::function<void()> before_wait_;
  // The scan for line ends reads in 16-byte pieces and may look up to 15
  // bytes past the data; they are part of the buffer.
  char chunk_[kChunk + simd::kOverread] = {};
};

}  // namespace vexmor
