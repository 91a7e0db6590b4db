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
    // Most lines lie whole in the chunk and hold neither "\r" nor Ctrl-Z:
    // one copy up to the line end, or of max_chars characters, inline.
    const auto most = static_cast<std::size_t>(max_chars);
    if (max_chars > 0 && end_ - pos_ >= most) {
      const char* from = chunk_ + pos_;
      std::size_t plain = simd::copy_to_line_end(from, most, buffer, kEndOfFile);
      if (plain == most || from[plain] == '\n') {
        std::size_t span = plain == most ? plain : plain + 1;
        pos_ += span;
        buffer[span] = '\0';
        return static_cast<int>(span);
      }
    }
    return read_line_in_pieces(buffer, max_chars);
  }

  // Called whenever the reader has consumed everything the input has ready
  // and the next read may wait for more: the driver writes out the code of
  // the lines read so far, so a program fed line by line through a pipe
  // sees each line's code before it sends the next one.
  void on_wait(std::function<void()> hook) { before_wait_ = std::move(hook); }

 private:
  static constexpr std::size_t kChunk = 1 << 16;
  static constexpr char kEndOfFile = 26;  // Ctrl-Z ends text-mode input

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
