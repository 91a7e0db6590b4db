#include "line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace vexmor {
namespace {

// A stream that has at most `step` characters ready at a time, as a pipe
// does, so that lines cross the reader's refills.
class Trickle : public std::streambuf {
 public:
  Trickle(std::string text, std::size_t step) : text_(std::move(text)), step_(step) {}

 protected:
  int_type underflow() override {
    if (at_ == text_.size()) return traits_type::eof();
    std::size_t n = std::min(step_, text_.size() - at_);
    setg(text_.data() + at_, text_.data() + at_, text_.data() + at_ + n);
    at_ += n;
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string text_;
  std::size_t step_;
  std::size_t at_ = 0;
};

// What the reader must give: the text up to a Ctrl-Z, without carriage
// returns, in lines that end after a "\n" or at `max_chars` characters.
std::vector<std::string> expected_lines(std::string text, int max_chars) {
  text = text.substr(0, text.find('\x1a'));
  std::erase(text, '\r');
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
    end = std::min(end, at + static_cast<std::size_t>(max_chars));
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

enum class Reading { kCopied, kInPlace };

std::vector<std::string> read_lines(std::istream& in, int max_chars,
                                    Reading how = Reading::kCopied) {
  LineReader reader(in);
  std::vector<char> buffer(static_cast<std::size_t>(max_chars) + 1 + LineReader::kReadSlack);
  std::vector<std::string> lines;
  for (;;) {
    int n = -1;
    const char* line = buffer.data();
    if (how == Reading::kInPlace) {
      line = reader.read_line_in_place(buffer.data(), max_chars, n);
      EXPECT_EQ(line == nullptr, n < 0);
    } else {
      n = reader.read_line(buffer.data(), max_chars);
      if (n >= 0) {
        EXPECT_EQ(buffer[static_cast<std::size_t>(n)], '\0');
      }
    }
    if (n < 0) return lines;
    lines.emplace_back(line, static_cast<std::size_t>(n));
  }
}

// Random texts rich in line ends, carriage returns, NULs and the odd
// Ctrl-Z, read whole and a few characters at a time, with line limits
// around the 16-byte pieces of the copy; copied out and read in place.
TEST(LineReader, GivesTheLinesOfTheTextUpToCtrlZ) {
  std::mt19937 rng(26);
  const char alphabet[] = {'a', 'b', ' ', '\n', '\n', '\r', '\0', '\x1a'};
  for (int round = 0; round < 400; ++round) {
    std::string text(rng() % 300, 'x');
    for (char& c : text) c = alphabet[rng() % (round % 2 == 0 ? 7 : 8)];
    for (int max_chars : {1, 15, 16, 17, 40, 499}) {
      std::vector<std::string> want = expected_lines(text, max_chars);
      for (Reading how : {Reading::kCopied, Reading::kInPlace}) {
        std::istringstream whole(text);
        ASSERT_EQ(read_lines(whole, max_chars, how), want) << ::testing::PrintToString(text);
        Trickle trickle(text, 1 + rng() % 20);
        std::istream piecemeal(&trickle);
        ASSERT_EQ(read_lines(piecemeal, max_chars, how), want) << ::testing::PrintToString(text);
      }
    }
  }
}

// Lines that straddle the reader's 64 KB chunks, some with a carriage
// return at a chunk's edge.
TEST(LineReader, ReadsAcrossChunks) {
  std::string text;
  for (int i = 0; text.size() < 300000; ++i) {
    text += " a = " + std::to_string(i) + (i % 7 == 0 ? "\r\n" : "\n");
  }
  for (Reading how : {Reading::kCopied, Reading::kInPlace}) {
    std::istringstream in(text);
    EXPECT_EQ(read_lines(in, 499, how), expected_lines(text, 499));
  }
}

}  // namespace
}  // namespace vexmor
