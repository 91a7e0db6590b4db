#include "decimal_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "simd.h"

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

// Counting up in one 16-byte piece behind a prefix: every carry, the
// bytes around the number left alone, and no step from all nines.
TEST(IncrementDecimal, CountsUpBehindAPrefixAndStopsAtAllNines) {
  char text[16];
  std::memset(text, '#', sizeof text);
  std::memcpy(text, "L00", 3);
  int end = 3;
  for (unsigned n = 1; n <= 100000; ++n) {
    if (!simd::increment_decimal(text, 2, end)) {
      ASSERT_EQ(std::string(text + 2, static_cast<std::size_t>(end - 2)), std::string(end - 2, '9'));
      std::string grown = std::to_string(n);
      std::memcpy(text + 2, grown.data(), grown.size());
      end = static_cast<int>(2 + grown.size());
    }
    ASSERT_EQ(std::string(text, 2), "L0");
    ASSERT_EQ(std::string(text + 2, static_cast<std::size_t>(end - 2)), std::to_string(n));
    ASSERT_EQ(std::string(text + end, 16 - static_cast<std::size_t>(end)), std::string(16 - end, '#'));
  }
}

}  // namespace
}  // namespace vexmor
