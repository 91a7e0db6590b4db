#include "decimal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vexmor {
namespace {

// Counting up carries through every digit; any other step starts afresh.
TEST(DecimalText, CountsUpAndStartsAfreshOnAJump) {
  DecimalText text;
  EXPECT_EQ(text.of(0), "0");
  for (unsigned n = 1; n <= 100000; ++n) {
    ASSERT_EQ(text.of(n), std::to_string(n));
  }
  EXPECT_EQ(text.of(7), "7");
  EXPECT_EQ(text.of(8), "8");
  EXPECT_EQ(text.of(8), "8");
  EXPECT_EQ(text.of(4294967294u), "4294967294");
  EXPECT_EQ(text.of(4294967295u), "4294967295");
}

}  // namespace
}  // namespace vexmor
