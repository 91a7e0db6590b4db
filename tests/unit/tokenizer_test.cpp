#include "tokenizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vexmor {
namespace {

// The slots up to the last non-empty one.
std::vector<std::string> slots_of(const Statement& s) {
  int last = kSlots - 1;
  while (last >= 0 && is_empty(s.slot[last])) --last;
  std::vector<std::string> texts;
  for (int i = 0; i <= last; ++i) texts.emplace_back(s.slot[i]);
  return texts;
}

void fill(Statement& s, const std::vector<std::string>& texts) {
  std::memset(s.slot, 0, sizeof s.slot);
  for (std::size_t i = 0; i < texts.size(); ++i) set_slot(s.slot[i], texts[i].c_str());
}

std::string spaced_of(const std::string& raw) {
  char spaced[kSpacedSize];
  spaceoperators(raw.c_str(), spaced);
  return spaced;
}

struct Row {
  const char* raw;
  const char* spaced;  // null: unchanged
  std::vector<std::string> slots;
};

class SpaceAndSplit : public ::testing::TestWithParam<Row> {};

TEST_P(SpaceAndSplit, GivesTheSpacedTextAndTheSlots) {
  const Row& row = GetParam();
  std::string spaced = spaced_of(row.raw);
  EXPECT_EQ(spaced, row.spaced ? row.spaced : row.raw);

  Statement s;
  std::memset(s.slot, 0, sizeof s.slot);
  bool blankrun = false;
  splittokens(spaced.c_str(), s, blankrun);
  EXPECT_EQ(slots_of(s), row.slots);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SpaceAndSplit,
    ::testing::Values(
        Row{"10 x=5\n", "10 x = 5\n", {"10", "x", "=", "5\n"}},
        Row{" x=5\n", " x = 5\n", {"", "x", "=", "5\n"}},
        Row{" if a<b then 20\n", " if a < b then 20\n",
            {"", "if", "a", "<", "b", "then", "20\n"}},
        Row{" if a<>b then 20\n", " if a <> b then 20\n",
            {"", "if", "a", "<>", "b", "then", "20\n"}},
        Row{" if a<=b then 20\n", " if a < =b then 20\n",
            {"", "if", "a", "<", "=b", "then", "20\n"}},
        Row{" if a>=b then 20\n", " if a >  = b then 20\n",
            {"", "if", "a", ">", "=", "b", "then", "20\n"}},
        Row{" if a<-1 then 20\n", " if a < -1 then 20\n",
            {"", "if", "a", "<", "-1", "then", "20\n"}},
        Row{" if a>-1 then 20\n", " if a >  - 1 then 20\n",
            {"", "if", "a", ">", "-", "1", "then", "20\n"}},
        Row{" a=b&c\n", " a = b & c\n", {"", "a", "=", "b", "&", "c\n"}},
        Row{" if a&&b then 20\n", " if a && b then 20\n",
            {"", "if", "a", "&&", "b", "then", "20\n"}},
        Row{" for x=9 to 1 step -1\n", " for x = 9 to 1 step -1\n",
            {"", "for", "x", "=", "9", "to", "1", "step", "-1\n"}},
        Row{" for x=9 to 1 step  -1\n", " for x = 9 to 1 step  -1\n",
            {"", "for", "x", "=", "9", "to", "1", "step", "-1\n"}},
        Row{" for x=9 to 1 step-1\n", " for x = 9 to 1 step - 1\n",
            {"", "for", "x", "=", "9", "to", "1", "step", "-", "1\n"}},
        Row{" a=1:b=2\n", " a = 1 : b = 2\n",
            {"", "a", "=", "1", ":", "b", "=", "2\n"}},
        Row{"10 player0:\n", nullptr, {"10", "player0:\n"}},
        Row{"player0:\n", "player0 : \n", {"player0", ":", "\n"}},
        Row{" data: a=b\n", nullptr, {"", "data:", "a=b\n"}},
        Row{"=x\n", nullptr, {"=x\n"}},
        Row{"\n", nullptr, {"\n"}},
        Row{"10\n", nullptr, {"10\n"}},
        Row{"   \n", nullptr, {"", "\n"}},
        Row{" x = 1 \n", " x  =  1 \n", {"", "x", "=", "1", "\n"}},
        Row{"\tx=1\n", "\tx = 1\n", {"\tx", "=", "1\n"}},
        Row{" x=5", " x = 5", {"", "x", "=", "5"}},
        // Case is kept.
        Row{" GOTO Ten\n", nullptr, {"", "GOTO", "Ten\n"}},
        // The remaining operators, and the pairs.
        Row{" a=b+c-d*e/f^g>h\n", " a = b + c - d * e / f ^ g > h\n",
            {"", "a", "=", "b", "+", "c", "-", "d", "*", "e", "/", "f", "^", "g",
             ">", "h\n"}},
        Row{" if a||b then 20\n", " if a || b then 20\n",
            {"", "if", "a", "||", "b", "then", "20\n"}},
        Row{" a=b|c\n", " a = b | c\n", {"", "a", "=", "b", "|", "c\n"}},
        // The character after a lone "&", "|" or "<" is passed over, even an
        // operator; the one after that is examined again.
        Row{" a=b&-1\n", " a = b & -1\n", {"", "a", "=", "b", "&", "-1\n"}},
        Row{" a=b|=-1\n", " a = b | = - 1\n",
            {"", "a", "=", "b", "|", "=", "-", "1\n"}},
        Row{" a=b<<c\n", " a = b < <c\n", {"", "a", "=", "b", "<", "<c\n"}},
        // The stop at player0:, player1: and data: holds anywhere on the line.
        Row{" x=1:player0:a=b\n", " x = 1 : player0:a=b\n",
            {"", "x", "=", "1", ":", "player0:a=b\n"}},
        Row{" x=1 player1:a=b\n", " x = 1 player1:a=b\n",
            {"", "x", "=", "1", "player1:a=b\n"}},
        // Position 0 is never examined, a pair included.
        Row{"<>x\n", "< > x\n", {"<", ">", "x\n"}},
        // " step  " skips the character after the two blanks, whatever it is.
        Row{" x step  +1\n", nullptr, {"", "x", "step", "+1\n"}},
        // After " step -" the next character is classified at once.
        Row{" x step --1\n", " x step - - 1\n", {"", "x", "step", "-", "-", "1\n"}},
        // " step -" followed by " step  ": both skips apply in turn.
        Row{" x step - step  -1\n", nullptr,
            {"", "x", "step", "-", "step", "-1\n"}},
        // A step skip that runs to the end of the text ends the pass.
        Row{" x step -", nullptr, {"", "x", "step", "-"}},
        Row{" x step  ", nullptr, {"", "x", "step"}},
        // Fewer than two characters: nothing is done.
        Row{"=", nullptr, {"="}},
        Row{"", nullptr, {}}));

// The spaced text never loses a character, however many operators a full
// raw line holds.
TEST(SpaceOperators, KeepsEveryCharacterOfAFullLine) {
  std::string raw = "x" + std::string(kMaxLineLength - 1, '=');
  std::string spaced = spaced_of(raw);
  EXPECT_EQ(spaced.size(), 1 + 3 * (raw.size() - 1));
  std::string expected = "x";
  for (std::size_t i = 1; i < raw.size(); ++i) expected += " = ";
  EXPECT_EQ(spaced, expected);
}

// The blank-run flag outlives a line: a piece of an over-long line that
// ends in a blank makes the next piece's leading blank a no-op, so the
// next piece's first word lands in slot 0. Any other character clears it.
TEST(SplitTokens, BlankRunFlagCarriesOverToTheNextPiece) {
  bool blankrun = false;
  Statement s;
  std::memset(s.slot, 0, sizeof s.slot);
  splittokens(" rem x ", s, blankrun);
  EXPECT_TRUE(blankrun);
  EXPECT_EQ(slots_of(s), (std::vector<std::string>{"", "rem", "x"}));

  std::memset(s.slot, 0, sizeof s.slot);
  splittokens(" 20 y = 1\n", s, blankrun);
  EXPECT_FALSE(blankrun);
  EXPECT_EQ(slots_of(s), (std::vector<std::string>{"20", "y", "=", "1\n"}));

  std::memset(s.slot, 0, sizeof s.slot);
  splittokens(" z\n", s, blankrun);
  EXPECT_EQ(slots_of(s), (std::vector<std::string>{"", "z\n"}));
}

TEST(SplitTokens, ReportsWhereTheStatementOverflows) {
  bool blankrun = false;
  Statement s;
  std::memset(s.slot, 0, sizeof s.slot);
  std::string long_token(kMaxTokenLength + 1, 'a');
  SplitResult r = splittokens((" x = " + long_token + "\n").c_str(), s, blankrun);
  EXPECT_EQ(r.overflow_slot, 3);
  EXPECT_EQ(std::string(s.slot[3]), long_token.substr(0, kMaxTokenLength));

  std::memset(s.slot, 0, sizeof s.slot);
  std::string exact(kMaxTokenLength, 'b');
  r = splittokens((" x = " + exact + "\n").c_str(), s, blankrun);
  EXPECT_EQ(r.overflow_slot, 3);  // its line end is the 50th character

  std::memset(s.slot, 0, sizeof s.slot);
  r = splittokens((" x = " + exact).c_str(), s, blankrun);
  EXPECT_EQ(r.overflow_slot, -1);
  EXPECT_EQ(std::string(s.slot[3]), exact);

  // Fifty tokens fill the statement; a fifty-first does not fit.
  std::string fifty;
  for (int i = 0; i < kSlots; ++i) fifty += "t ";
  std::memset(s.slot, 0, sizeof s.slot);
  r = splittokens(fifty.c_str(), s, blankrun);
  EXPECT_EQ(r.overflow_slot, -1);
  EXPECT_STREQ(s.slot[kSlots - 1], "t");

  std::memset(s.slot, 0, sizeof s.slot);
  r = splittokens((fifty + "u").c_str(), s, blankrun);
  EXPECT_EQ(r.overflow_slot, kSlots);
}

TEST(ShiftData, MakesRoomAtSlotK) {
  Statement s;
  fill(s, {"", "if", "a", "&&", "b", "then", "20\n"});
  shiftdata(s, 3);
  EXPECT_EQ(slots_of(s),
            (std::vector<std::string>{"", "if", "a", "&&", "&&", "b", "then", "20\n"}));

  // Slot 49 is pushed out; with k of 49 nothing changes.
  fill(s, {});
  set_slot(s.slot[48], "y");
  set_slot(s.slot[49], "z");
  shiftdata(s, 48);
  EXPECT_STREQ(s.slot[48], "y");
  EXPECT_STREQ(s.slot[49], "y");
  shiftdata(s, 49);
  EXPECT_STREQ(s.slot[49], "y");
}

TEST(CompressData, RemovesSlotsAndLeavesTheLastOnesAlone) {
  Statement s;
  fill(s, {"", "if", "a", "||", "b", "then", "20\n"});
  set_slot(s.slot[48], "y");
  set_slot(s.slot[49], "z");
  compressdata(s, 3, 2);
  EXPECT_STREQ(s.slot[3], "then");
  EXPECT_STREQ(s.slot[4], "20\n");
  EXPECT_STREQ(s.slot[5], "");
  EXPECT_STREQ(s.slot[46], "y");
  EXPECT_STREQ(s.slot[47], "z");
  EXPECT_STREQ(s.slot[48], "y");
  EXPECT_STREQ(s.slot[49], "z");

  // first at 50 - count or beyond: nothing changes.
  compressdata(s, 48, 2);
  EXPECT_STREQ(s.slot[48], "y");
  EXPECT_STREQ(s.slot[49], "z");
}

// Whole buffers are copied, the bytes after the terminator included.
TEST(ShiftData, CopiesWholeBuffers) {
  Statement s;
  fill(s, {"", "ab"});
  s.slot[1][0] = '\0';
  s.slot[1][1] = 'b';
  shiftdata(s, 1);
  EXPECT_EQ(s.slot[2][1], 'b');
  s.slot[3][0] = '\0';
  s.slot[3][1] = 'c';
  compressdata(s, 1, 2);
  EXPECT_EQ(s.slot[1][1], 'c');
}

}  // namespace
}  // namespace vexmor
