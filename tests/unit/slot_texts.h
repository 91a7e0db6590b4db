// The slot texts of a statement, for comparing with a table.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statement.h"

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

}  // namespace vexmor
