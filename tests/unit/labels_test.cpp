#include "labels.h"

#include <gtest/gtest.h>

namespace vexmor {
namespace {

TEST(LabelRegistry, FirstDefinitionKeepsItsTextRepetitionsAreNumbered) {
  LabelRegistry labels;
  labels.begin_line();
  labels.add_line_name("10");
  EXPECT_EQ(labels.define("then", "skipthen"), "skipthen");
  EXPECT_EQ(labels.define("10", "skip10"), "skip10");
  EXPECT_EQ(labels.define("10", "skip10"), "skip10_1");
  EXPECT_EQ(labels.define("then", "skipthen"), "skipthen_1");

  // Names of the line are forgotten with it; then-derived texts are not.
  labels.begin_line();
  labels.add_line_name("20");
  EXPECT_EQ(labels.define("20", "skip20"), "skip20");
  EXPECT_EQ(labels.define("then", "skipthen"), "skipthen_2");
}

}  // namespace
}  // namespace vexmor
