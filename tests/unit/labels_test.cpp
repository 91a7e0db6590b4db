#include "labels.h"

#include <gtest/gtest.h>

namespace vexmor {
namespace {

// A line's name as the driver hands it over: a token of a statement.
Token line_name(const char* text) {
  static Statement holder;
  holder.set(0, text);
  return holder.token(0);
}

TEST(LabelRegistry, FirstDefinitionKeepsItsTextRepetitionsAreNumbered) {
  LabelRegistry labels;
  labels.begin_line();
  labels.add_line_name(line_name("10"));
  EXPECT_EQ(labels.define("then", "skipthen"), "skipthen");
  EXPECT_EQ(labels.define("10", "skip10"), "skip10");
  EXPECT_EQ(labels.define("10", "skip10"), "skip10_1");
  EXPECT_EQ(labels.define("then", "skipthen"), "skipthen_1");

  // Names of the line are forgotten with it; then-derived texts are not.
  labels.begin_line();
  labels.add_line_name(line_name("20"));
  EXPECT_EQ(labels.define("20", "skip20"), "skip20");
  EXPECT_EQ(labels.define("then", "skipthen"), "skipthen_2");
}

// A source name can look like a numbered repetition ("then_1" as a
// then-token, "i_1" as a loop variable); no name is handed out twice.
TEST(LabelRegistry, NumberedNamesNeverMeetSourceNames) {
  LabelRegistry labels;
  labels.begin_line();
  labels.add_line_name(line_name("10"));
  EXPECT_EQ(labels.define("then", "skipthen"), "skipthen");
  EXPECT_EQ(labels.define("then", "skipthen"), "skipthen_1");
  EXPECT_EQ(labels.define("then_1", "skipthen_1"), "skipthen_1_1");
  EXPECT_EQ(labels.define("then_2", "skipthen_2"), "skipthen_2");
  EXPECT_EQ(labels.define("then", "skipthen"), "skipthen_3");

  EXPECT_EQ(labels.define("10", "10fori_1"), "10fori_1");
  EXPECT_EQ(labels.define("10", "10fori"), "10fori");
  EXPECT_EQ(labels.define("10", "10fori"), "10fori_2");
  EXPECT_EQ(labels.define("10", "10fori_01"), "10fori_01");
}

}  // namespace
}  // namespace vexmor
