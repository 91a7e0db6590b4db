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

// The slots up to the last non-empty one; each slot's length must agree
// with its text.
inline std::vector<std::string> slots_of(const Statement& s) {
  int last = kSlots - 1;
  while (last >= 0 && s.slot[last][0] == '\0') --last;
  std::vector<std::string> texts;
  for (int i = 0; i <= last; ++i) {
    texts.emplace_back(s.slot[i]);
    EXPECT_EQ(s.token(i).text(), texts.back()) << "length of slot " << i;
  }
  return texts;
}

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
