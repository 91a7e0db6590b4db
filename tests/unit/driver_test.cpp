#include "driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "compiler.h"
#include "context.h"
#include "errors.h"
#include "slot_texts.h"
#include "tokenizer.h"

namespace vexmor {
namespace {


using Slots = std::vector<std::string>;

// Compound conditions, rewritten the way the driver does it before the
// dispatcher sees the line.
class Rewrite : public ::testing::Test {
 protected:
  Rewrite() : ctx(in, out, options) {}

  // Tokenizes `raw` into `main` with `label` in slot 0 and rewrites it,
  // carrying what `second` holds from one rewrite to the next as the
  // driver does.
  bool rewrite(const std::string& raw, const char* label = "L00") {
    main.clear();
    bool blankrun = false;
    tokenize_line(raw, main, blankrun);
    if (main.token(0).empty()) main.set(0, label);
    return rewrite_compound(ctx, main, second, kSlots, &second_extent);
  }

  std::istringstream in;
  std::ostringstream out;
  Options options;
  Context ctx;
  Statement main;
  Statement second;
  int second_extent = kSlots;
};

TEST_F(Rewrite, AndBecomesANestedIf) {
  EXPECT_FALSE(rewrite(" if a<b&&c<d then x=1\n", "L01"));
  EXPECT_EQ(slots_of(main), (Slots{"L01", "if", "a", "<", "b", "then0", "if", "c", "<",
                                   "d", "then", "x", "=", "1\n"}));
  EXPECT_EQ(ctx.splitcounter, 1);

  // A one-token first condition: the "&&" in slot 3.
  EXPECT_FALSE(rewrite(" if joy0up&&a<b then 20\n"));
  EXPECT_EQ(slots_of(main),
            (Slots{"L00", "if", "joy0up", "then1", "if", "a", "<", "b", "then", "20\n"}));
  EXPECT_EQ(ctx.splitcounter, 2);
}

TEST_F(Rewrite, OrSplitsIntoTwoStatementsWithTheSameThenPart) {
  ctx.splitcounter = 1;
  EXPECT_TRUE(rewrite(" if a<b||c<d then 20\n", "L02"));
  EXPECT_EQ(slots_of(main), (Slots{"L02", "if", "a", "<", "b", "then", "20\n"}));
  EXPECT_EQ(slots_of(second), (Slots{"1OR", "if", "c", "<", "d", "then", "20\n"}));
  EXPECT_EQ(ctx.splitcounter, 2);

  EXPECT_TRUE(rewrite(" if collision(player0,player1)||collision(player0,playfield) then 30\n"));
  EXPECT_EQ(slots_of(main), (Slots{"L00", "if", "collision(player0,player1)", "then", "30\n"}));
  EXPECT_EQ(slots_of(second),
            (Slots{"2OR", "if", "collision(player0,playfield)", "then", "30\n"}));

  // One-token then three-token condition, and three-token then one-token.
  EXPECT_TRUE(rewrite(" if joy0up||a<b then 20\n"));
  EXPECT_EQ(slots_of(main), (Slots{"L00", "if", "joy0up", "then", "20\n"}));
  EXPECT_EQ(slots_of(second), (Slots{"3OR", "if", "a", "<", "b", "then", "20\n"}));
  EXPECT_TRUE(rewrite(" if a<b||joy0up then 20\n"));
  EXPECT_EQ(slots_of(main), (Slots{"L00", "if", "a", "<", "b", "then", "20\n"}));
  EXPECT_EQ(slots_of(second), (Slots{"4OR", "if", "joy0up", "then", "20\n"}));
}

TEST_F(Rewrite, BothOperatorsAndThenOr) {
  EXPECT_TRUE(rewrite(" if a||b&&c then 20\n"));
  EXPECT_EQ(slots_of(main), (Slots{"L00", "if", "a", "then", "if", "c", "then", "20\n"}));
  EXPECT_EQ(slots_of(second),
            (Slots{"1OR", "if", "b", "then0", "if", "c", "then", "20\n"}));
  EXPECT_EQ(ctx.splitcounter, 2);
}

// Shapes the rewrite does not cover are passed on as they stand or half
// rewritten, for the conditional statement to see.
TEST_F(Rewrite, OtherShapesPassHalfRewritten) {
  // A second "&&" stays.
  EXPECT_FALSE(rewrite(" if a&&b&&c then 20\n"));
  EXPECT_EQ(slots_of(main),
            (Slots{"L00", "if", "a", "then0", "if", "b", "&&", "c", "then", "20\n"}));

  // A second condition longer than three tokens: "||" becomes "then" and
  // nothing is removed.
  EXPECT_TRUE(rewrite(" if a||b+1<c then 20\n"));
  EXPECT_EQ(slots_of(main),
            (Slots{"L00", "if", "a", "then", "b", "+", "1", "<", "c", "then", "20\n"}));
  EXPECT_EQ(slots_of(second), (Slots{"1OR", "if", "b", "+", "1", "<", "c", "then", "20\n"}));

  // "&&" or "||" in another slot: nothing happens.
  EXPECT_FALSE(rewrite(" if a+1<b&&c then 20\n"));
  EXPECT_EQ(slots_of(main),
            (Slots{"L00", "if", "a", "+", "1", "<", "b", "&&", "c", "then", "20\n"}));

  // A word that only begins with "if" is examined too, and left alone.
  EXPECT_FALSE(rewrite(" iffy=1\n"));
  EXPECT_EQ(slots_of(main), (Slots{"L00", "iffy", "=", "1\n"}));
  EXPECT_EQ(ctx.splitcounter, 2);
}

// The second statement is reused; what one split leaves in it never shows
// in a later, shorter one.
TEST_F(Rewrite, SecondStatementHoldsOnlyTheCurrentSplit) {
  std::string full = " if a||b then";
  for (int slot = 6; slot < kSlots; ++slot) full += " t";  // slots 6 to 49
  EXPECT_TRUE(rewrite(full));
  EXPECT_EQ(slot_text(second, 47), "t");

  EXPECT_TRUE(rewrite(" if a<b||c<d then 20\n"));
  EXPECT_EQ(slots_of(second), (Slots{"1OR", "if", "c", "<", "d", "then", "20\n"}));
}

TEST_F(Rewrite, AndRefusesToPushATokenOutOfSlot49) {
  // 50 tokens exactly: slots 0 (empty) to 49.
  std::string full = " if a&&b then x=1";
  for (int slot = 9; slot < kSlots; ++slot) full += " t";
  try {
    rewrite(full + "\n");
    FAIL() << "expected an error";
  } catch (const CompileError& e) {
    EXPECT_EQ(e.message, "Error: more than 50 tokens in line L00\n");
  }

  // One token fewer leaves room for the shift.
  full = " if a&&b then x=1";
  for (int slot = 9; slot < kSlots - 1; ++slot) full += " t";
  EXPECT_FALSE(rewrite(full + "\n"));
  EXPECT_EQ(slot_text(main, 49), "t\n");

  // A remark's last word may go: nobody reads it.
  full = " if a&&b then rem";
  for (int slot = 7; slot < kSlots; ++slot) full += " t";
  EXPECT_FALSE(rewrite(full + "\n"));
  EXPECT_EQ(slot_text(main, 49), "t");
}

struct Result {
  std::string out, err;
  int status;
};

Result compile_text(const std::string& program, const Options& options = {}) {
  std::istringstream in(program);
  std::ostringstream out, err;
  Result r;
  r.status = compile(in, out, err, options);
  r.out = out.str();
  r.err = err.str();
  return r;
}

const char* kRomSpaceLine =
    "       echo \"    \",[(scoretable - *)]d , \"bytes of ROM space left\")\n";

class SideFile : public ::testing::Test {
 protected:
  SideFile() {
    dir = std::filesystem::temp_directory_path() /
          ("vexmor-unit-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    options.side_file = (dir / "vexmor_variable_redefs.h").string();
  }
  ~SideFile() override { std::filesystem::remove_all(dir); }

  std::string side_file() {
    std::FILE* f = std::fopen(options.side_file.c_str(), "rb");
    if (f == nullptr) return "<missing>";
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    return text;
  }

  std::filesystem::path dir;
  Options options;
};

// The table of aliases has no fixed size: more than 49 dim statements, and
// rows far beyond 99 characters, are all written.
TEST_F(SideFile, HoldsAnyNumberOfRowsOfAnyLength) {
  std::string program;
  std::string expected;
  for (int i = 0; i < 60; ++i) {
    std::string row = "alias" + std::to_string(i) + " = name" + std::to_string(i);
    program += " dim " + row + "\n";
    expected = row + "\n \n" + expected;
  }
  std::string wide = " dim";
  std::string wide_row;
  for (int i = 0; i < 10; ++i) {  // one line of 434 characters
    std::string word = "w" + std::to_string(i) + std::string(40, 'x');
    wide += " " + word;
    wide_row += word + " ";
  }
  program += wide;  // last line, no line end
  expected = wide_row + "\n" + expected;

  Result r = compile_text(program, options);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "Vexmor compilation complete.\n\n");
  EXPECT_EQ(side_file(),
            "; This file contains variable mapping for the current project.\n\n" + expected);
}

TEST_F(SideFile, OpenFailureEndsTheRunAfterTheRomSpaceLine) {
  std::filesystem::create_directories(options.side_file);  // a folder in its place
  Result r = compile_text("10 dim speed = a\n", options);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, std::string(".10 ; 10 dim speed = a\n\n") + kRomSpaceLine);
  EXPECT_EQ(r.err, "Cannot open vexmor_variable_redefs.h for writing\n");
}

TEST_F(SideFile, FailedRunLeavesAnEarlierFileAlone) {
  ASSERT_EQ(compile_text(" dim speed = a\n", options).status, 0);
  std::string before = side_file();
  Result r = compile_text(" dim other = b\n GOTO 10\n", options);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(side_file(), before);
}

// Every compilation starts from zero: counters of one run do not leak into
// the next one in the same process.
TEST_F(SideFile, EachRunStartsAfresh) {
  const std::string program = " x=1\n if a<b&&c<d then x=1\n dim s = a\n";
  Result first = compile_text(program, options);
  std::string first_file = side_file();
  Result second = compile_text(program, options);
  EXPECT_EQ(first.out, second.out);
  EXPECT_NE(first.out.find(".L00 ;"), std::string::npos);
  EXPECT_NE(first.out.find(".skipthen0"), std::string::npos);
  EXPECT_EQ(side_file(), first_file);
}

// Input that arrives one line at a time, like a program typed into a pipe;
// it notes the assembly already written each time it is asked for more.
class LineByLine : public std::streambuf {
 public:
  LineByLine(std::vector<std::string> lines, const std::ostringstream& out)
      : lines_(std::move(lines)), out_(out) {}
  std::vector<std::string> seen;

 protected:
  int_type underflow() override {
    if (gptr() != egptr()) return traits_type::to_int_type(*gptr());
    if (next_ == lines_.size()) return traits_type::eof();
    seen.push_back(out_.str());
    std::string& line = lines_[next_++];
    setg(line.data(), line.data(), line.data() + line.size());
    return traits_type::to_int_type(*gptr());
  }
  std::streamsize showmanyc() override { return -1; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  const std::ostringstream& out_;
};

TEST_F(SideFile, EachLinesCodeIsWrittenBeforeTheNextLineIsRead) {
  std::ostringstream out, err;
  LineByLine input({"10 x=1\n", " y=2\n"}, out);
  std::istream in(&input);
  ASSERT_EQ(compile(in, out, err, options), 0);
  ASSERT_EQ(input.seen.size(), 2u);
  EXPECT_EQ(input.seen[0], "");
  EXPECT_EQ(input.seen[1], ".10 ; 10 x=1\n\n\tLDA #1\n\n\tSTA x\n");
  EXPECT_EQ(out.str(), input.seen[1] + ".L00 ;  y=2\n\n\tLDA #2\n\n\tSTA y\n" + kRomSpaceLine);
}

}  // namespace
}  // namespace vexmor
