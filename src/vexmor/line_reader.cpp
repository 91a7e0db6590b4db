#include "line_reader.h"

#include <istream>

namespace vexmor {

namespace {
constexpr char kEndOfFile = 26;  // Ctrl-Z ends text-mode input
}

bool LineReader::refill() {
  if (finished_) return false;
  std::streamsize got = in_.rdbuf() ? in_.rdbuf()->sgetn(chunk_, kChunk) : 0;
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
