#include "dispatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "compiler.h"
#include "context.h"
#include "errors.h"
#include "tokenizer.h"

namespace vexmor {
namespace {

class Dispatch : public ::testing::Test {
 protected:
  Dispatch() : ctx(in, out, options) {}

  void load(const std::string& raw, const char* label) {
    std::memset(s.slot, 0, sizeof s.slot);
    char spaced[kSpacedSize];
    spaceoperators(raw.c_str(), spaced);
    bool blankrun = false;
    splittokens(spaced, s, blankrun);
    if (label != nullptr) set_slot(s.slot[0], label);
  }

  std::string assembly() {
    ctx.out.flush();
    return out.str();
  }

  std::istringstream in;
  std::ostringstream out;
  Options options;
  Context ctx;
  Statement s;
};

// Generators work on the statement itself through the view: the branch
// emitter's stripping of the line end shows in the caller's slot.
TEST_F(Dispatch, GeneratorsChangeTheCallersStatement) {
  load(" if a<b then 20\n", "L00");
  keywords(ctx, s);
  EXPECT_STREQ(s.slot[6], "20");
  EXPECT_EQ(assembly(), "\tLDA a\n\tCMP b\n\tbcc .20\n");
}

// The colon count includes slot 0: a label ":" makes the line's first
// statement count as the one after the first colon, so it runs twice.
TEST_F(Dispatch, ColonInTheLabelSlotCounts) {
  load(": a=1\n", nullptr);
  ASSERT_STREQ(s.slot[0], ":");
  keywords(ctx, s);
  EXPECT_EQ(assembly(), "\tLDA #1\n\n\tSTA a\n\tLDA #1\n\n\tSTA a\n");
}

// The error names slot 0 as the statement carries it.
TEST_F(Dispatch, UnknownStatementNamesTheLabelSlot) {
  load(" x=1:y 2\n", "7OR");
  try {
    keywords(ctx, s);
    FAIL() << "expected an error";
  } catch (const CompileError& e) {
    EXPECT_EQ(e.message, "Error: cannot parse line 7OR\n");
  }
  EXPECT_EQ(assembly(), "\tLDA #1\n\tSTA x\n");
}

}  // namespace
}  // namespace vexmor
