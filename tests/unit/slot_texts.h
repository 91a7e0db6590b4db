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

// Tokenizes `raw` from a buffer of exactly the line, its terminator and
// the readable bytes the tokenizer may look at after it, so that the
// sanitizer sees any read beyond them. The padding is junk, as the
// driver's can be.
inline SplitResult tokenize_line(const std::string& raw, Statement& s, bool& blankrun) {
  const std::size_t size = raw.size() + 1 + simd::kOverread;
  auto line = std::make_unique<char[]>(size);
  std::memset(line.get(), 'x', size);
  std::memcpy(line.get(), raw.c_str(), raw.size() + 1);
  return tokenize(line.get(), s, blankrun);
}

}  // namespace vexmor
