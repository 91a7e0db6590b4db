#include "dispatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "compiler.h"
#include "context.h"
#include "errors.h"
#include "slot_texts.h"

namespace vexmor {
namespace {

class Dispatch : public ::testing::Test {
 protected:
  Dispatch() : ctx(in, out, options) {}

  void load(const std::string& raw, const char* label) {
    s.clear();
    bool blankrun = false;
    tokenize_line(raw, s, blankrun);
    if (label != nullptr) s.set(0, label);
  }

  void compile_statement() { keywords(ctx, Tokens(s, kSlots)); }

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

// Generators read their statement and leave it as it was: the branch
// leaves the line end out, the negation its "!", the index its "[" and
// the jump table its targets' line end, and the slots keep them all.
TEST_F(Dispatch, GeneratorsLeaveTheStatementAlone) {
  for (const char* line : {" if !joy0up then 20\n", " if a[1]<b then c(2)=1 : goto 30\n",
                           " a[1]=b[2] : on x goto 10 20\n"}) {
    load(line, "L00");
    const Statement before = s;
    compile_statement();
    for (int i = 0; i < kSlots; ++i) {
      EXPECT_EQ(s.token(i).text(), before.token(i).text()) << line << " slot " << i;
    }
  }
  EXPECT_NE(assembly().find("\tbne .20\n"), std::string::npos);
}

// The colon count includes slot 0: a label ":" makes the line's first
// statement count as the one after the first colon, so it runs twice.
TEST_F(Dispatch, ColonInTheLabelSlotCounts) {
  load(": a=1\n", nullptr);
  ASSERT_EQ(s.token(0).text(), ":");
  compile_statement();
  EXPECT_EQ(assembly(), "\tLDA #1\n\n\tSTA a\n\tLDA #1\n\n\tSTA a\n");
}

// The error names slot 0 as the statement carries it.
TEST_F(Dispatch, UnknownStatementNamesTheLabelSlot) {
  load(" x=1:y 2\n", "7OR");
  try {
    compile_statement();
    FAIL() << "expected an error";
  } catch (const CompileError& e) {
    EXPECT_EQ(e.message, "Error: cannot parse line 7OR\n");
  }
  EXPECT_EQ(assembly(), "\tLDA #1\n\tSTA x\n");
}

// A statement word is a keyword when it begins with the keyword's leading
// letters, however long it is; a word that differs in any of them, or is
// shorter, is not (the tenth letter of drawscreen counts as the first).
TEST_F(Dispatch, KeywordsMatchOnTheirLeadingLetters) {
  struct Case {
    const char* line;
    const char* emits;  // nullptr: no statement of that name
  };
  const Case cases[] = {
      {" drawscreenx\n", "\tjsr drawscreen\n"},
      {" drawscreeX\n", nullptr},
      {" drawscrexn\n", nullptr},
      {" pfpi 1 2 on\n", "\tLDX #1\n"},
      {" player2:\n", nullptr},
      {" on x goto 10\n", "\tLDA x\n\tASL\n"},
      {" on x gosub 10\n", nullptr},
      {" gosu 10\n", nullptr},
      {" retur\n", nullptr},
      {" i\n", nullptr},
      {" n = 1\n", "\tLDA #1\n"},  // a name that hashes as "next" does
      {" da = 1\n", "\tLDA #1\n"},  // and one that shares data's bucket
  };
  for (const Case& c : cases) {
    load(c.line, "L00");
    const std::size_t before = assembly().size();
    std::string error;
    try {
      compile_statement();
    } catch (const CompileError& e) {
      error = e.message;
    }
    const std::string added = assembly().substr(before);
    if (c.emits != nullptr) {
      EXPECT_EQ(error, "") << c.line;
      EXPECT_EQ(added.rfind(c.emits, 0), 0u) << c.line << added;
    } else {
      EXPECT_EQ(error, "Error: cannot parse line L00\n") << c.line;
    }
  }
}

}  // namespace
}  // namespace vexmor
