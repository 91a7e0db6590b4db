// Reads the program from the input stream in text mode: carriage returns
// never reach a line, and a character of code 26 (Ctrl-Z) ends the input.
// The driver and the block statements share one reader, so block lines are
// taken from the same position the driver would read next.
#pragma once

#include <cstddef>
#include <iosfwd>

namespace vexmor {

class LineReader {
 public:
  explicit LineReader(std::istream& in) : in_(in) {}
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Reads at most `max_chars` characters into `buffer` (which holds
  // max_chars + 1), stopping after a line end. Writes the terminator and
  // returns the length; returns -1 at the end of the input.
  int read_line(char* buffer, int max_chars);

 private:
  static constexpr std::size_t kChunk = 1 << 16;

  bool refill();

  std::istream& in_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool finished_ = false;
  char chunk_[kChunk];
};

}  // namespace vexmor
