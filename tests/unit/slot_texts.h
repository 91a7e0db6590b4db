// The slot texts of a statement, for comparing with a table, and the
// tokenizer run on a line as the driver hands it over.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "simd.h"
#include "statement.h"
#include "tokenizer.h"

namespace vexmor {

// The slots up to the last non-empty one (a slot's text is its first
// `length` bytes; nothing follows it); an empty slot's first character
// must be cleared, which Tokens::first_char reads.
inline std::vector<std::string> slots_of(const Statement& s) {
  int last = kSlots - 1;
  while (last >= 0 && s.length[last] == 0) --last;
  std::vector<std::string> texts;
  for (int i = 0; i <= last; ++i) {
    texts.emplace_back(s.token(i).text());
    if (texts.back().empty()) {
      EXPECT_EQ(s.slot[i][0], '\0') << "first character of empty slot " << i;
    }
  }
  return texts;
}

// The text of slot `i`.
inline std::string slot_text(const Statement& s, int i) { return std::string(s.token(i).text()); }

// Tokenizes `raw` from a buffer of exactly the line and the readable bytes
// the tokenizer may look at after it, so that the sanitizer sees any read
// beyond them. What follows the line is junk with no terminator, as when
// the line is read in place, in the middle of the input.
inline SplitResult tokenize_line(const std::string& raw, Statement& s, bool& blankrun) {
  const std::size_t size = raw.size() + simd::kOverread;
  auto line = std::make_unique<char[]>(size);
  std::memset(line.get(), 'x', size);
  std::memcpy(line.get(), raw.data(), raw.size());
  return tokenize(line.get(), static_cast<int>(raw.size()), s, blankrun);
}

}  // namespace vexmor
