#include "slot_texts.h"
#include "tokenizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "reference_tokenizer.h"

namespace vexmor {
namespace {


void fill(Statement& s, const std::vector<std::string>& texts) {
  std::memset(s.slot, 0, sizeof s.slot);
  s.clear();
  for (std::size_t i = 0; i < texts.size(); ++i) s.set(static_cast<int>(i), texts[i]);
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
  s.clear();
  bool blankrun = false;
  splittokens(spaced.c_str(), s, blankrun);
  EXPECT_EQ(slots_of(s), row.slots);

  s.clear();
  blankrun = false;
  tokenize_line(row.raw, s, blankrun);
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
  s.clear();
  splittokens(" rem x ", s, blankrun);
  EXPECT_TRUE(blankrun);
  EXPECT_EQ(slots_of(s), (std::vector<std::string>{"", "rem", "x"}));

  s.clear();
  splittokens(" 20 y = 1\n", s, blankrun);
  EXPECT_FALSE(blankrun);
  EXPECT_EQ(slots_of(s), (std::vector<std::string>{"20", "y", "=", "1\n"}));

  s.clear();
  splittokens(" z\n", s, blankrun);
  EXPECT_EQ(slots_of(s), (std::vector<std::string>{"", "z\n"}));
}

TEST(SplitTokens, ReportsWhereTheStatementOverflows) {
  bool blankrun = false;
  Statement s;
  s.clear();
  std::string long_token(kMaxTokenLength + 1, 'a');
  SplitResult r = splittokens((" x = " + long_token + "\n").c_str(), s, blankrun);
  EXPECT_EQ(r.overflow_slot, 3);
  EXPECT_EQ(slot_text(s, 3), long_token.substr(0, kMaxTokenLength));

  s.clear();
  std::string exact(kMaxTokenLength, 'b');
  r = splittokens((" x = " + exact + "\n").c_str(), s, blankrun);
  EXPECT_EQ(r.overflow_slot, 3);  // its line end is the 50th character

  s.clear();
  r = splittokens((" x = " + exact).c_str(), s, blankrun);
  EXPECT_EQ(r.overflow_slot, -1);
  EXPECT_EQ(slot_text(s, 3), exact);

  // Fifty tokens fill the statement; a fifty-first does not fit.
  std::string fifty;
  for (int i = 0; i < kSlots; ++i) fifty += "t ";
  s.clear();
  r = splittokens(fifty.c_str(), s, blankrun);
  EXPECT_EQ(r.overflow_slot, -1);
  EXPECT_EQ(slot_text(s, kSlots - 1), "t");

  s.clear();
  r = splittokens((fifty + "u").c_str(), s, blankrun);
  EXPECT_EQ(r.overflow_slot, kSlots);
}

// Everything tokenizing a line leaves behind: the slot texts (the bytes
// after a text are free), the slots past the ones reached byte for byte,
// the slot lengths, the result and the flag.
struct Outcome {
  Statement s;
  SplitResult result;
  bool blankrun;
};

bool operator==(const Outcome& a, const Outcome& b) {
  if (a.result.used != b.result.used) return false;
  for (int i = 0; i <= kSlots; ++i) {
    bool same = i < a.result.used ? a.s.token(i).text() == b.s.token(i).text()
                                  : std::memcmp(a.s.slot[i], b.s.slot[i], kSlotSize) == 0;
    if (!same) return false;
  }
  return std::memcmp(a.s.length, b.s.length, sizeof a.s.length) == 0 &&
         a.result.overflow_slot == b.result.overflow_slot && a.blankrun == b.blankrun;
}

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "used " << o.result.used << ", overflow slot " << o.result.overflow_slot
      << ", blankrun " << o.blankrun << ", slots " << ::testing::PrintToString(slots_of(o.s));
}

// The slots start cleared as the driver clears them, over junk, so that a
// stray write shows.
Outcome prepared(bool blankrun) {
  Outcome o;
  std::memset(o.s.slot, 0x5a, sizeof o.s.slot);
  o.s.clear();
  o.blankrun = blankrun;
  return o;
}

Outcome by_reference(const std::string& raw, bool blankrun) {
  Outcome o = prepared(blankrun);
  o.result = splittokens(spaced_of(raw).c_str(), o.s, o.blankrun);
  return o;
}

Outcome by_one_pass(const std::string& raw, bool blankrun) {
  Outcome o = prepared(blankrun);
  o.result = tokenize_line(raw, o.s, o.blankrun);
  return o;
}

// Lines of the characters and pieces that spacing and splitting treat
// specially, around the cut at 49 characters and the end of the slots.
// Each line draws from its own share of the pieces, so some lines are
// sparse and some dense.
std::string random_line(std::mt19937& rng) {
  static const char* const kPieces[] = {
      " ", "p", "d", "s", "t", "e", "l", "a", "y", "r", "0", "1", ":", "&",
      "|", "<", ">", "=", "+", "-", "*", "/", "^", "\n", "\t", "\xe9", "player0:",
      "player1:", "data:", " step -", " step  ", "&&", "||", "<>", "pl", "da", " s",
  };
  constexpr std::size_t kCount = std::size(kPieces);
  auto below = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  std::size_t length = below(kMaxLineLength + 1);
  std::size_t share = 1 + below(kCount + 2);
  std::string line;
  while (line.size() < length) {
    std::size_t pick = below(share);
    if (pick < kCount) {
      line += kPieces[pick];
    } else if (pick == kCount) {
      line += std::string(40 + below(20), "ax1p"[below(4)]);
    } else {
      line += std::string(1 + below(3), ' ');
    }
  }
  line.resize(length);
  return line;
}

// The one pass against the two readable steps it stands for, on lines rich
// in what either of them treats specially.
TEST(Tokenize, MatchesSpacingThenSplitting) {
  std::mt19937 rng(2600);
  int cut_tokens = 0;
  int full_statements = 0;
  for (int i = 0; i < 10000; ++i) {
    std::string raw = random_line(rng);
    for (bool blankrun : {false, true}) {
      Outcome want = by_reference(raw, blankrun);
      ASSERT_EQ(by_one_pass(raw, blankrun), want)
          << ::testing::PrintToString(raw) << (blankrun ? " after a blank" : "");
      int overflow = want.result.overflow_slot;
      cut_tokens += overflow >= 0 && overflow < kSlots;
      full_statements += overflow >= kSlots;
    }
  }
  // The lines really reach both limits.
  EXPECT_GT(cut_tokens, 1000);
  EXPECT_GT(full_statements, 1000);
}

// The driver reuses one statement and clears only what the previous line
// used beyond the new one: the pass must terminate every slot it reaches
// whatever the slot held. It also reports the line's length, and a colon
// count that, when known, is the one a look at the slots gives.
TEST(Tokenize, OverwritesStaleSlotsAndCountsColons) {
  std::mt19937 rng(2601);
  Statement reused;
  reused.clear();
  int known = 0;
  for (int i = 0; i < 10000; ++i) {
    std::string raw = random_line(rng);
    Outcome want = by_one_pass(raw, false);
    bool blankrun = false;
    SplitResult got = tokenize_line(raw, reused, blankrun);
    ASSERT_EQ(got.used, want.result.used) << ::testing::PrintToString(raw);
    for (int s = 0; s < got.used; ++s) {
      ASSERT_EQ(reused.token(s).text(), want.s.token(s).text())
          << "slot " << s << " of " << ::testing::PrintToString(raw);
    }
    EXPECT_EQ(got.length, static_cast<int>(std::strlen(raw.c_str())));
    if (got.colons >= 0) {
      int colons = 0;
      for (int s = 0; s < got.used; ++s) colons += want.s.slot[s][0] == ':';
      ASSERT_EQ(got.colons, colons) << ::testing::PrintToString(raw);
      ++known;
    }
  }
  EXPECT_GT(known, 1000);
}

struct Reported {
  std::string raw;
  bool blankrun_before;
  std::vector<std::string> slots;
  int used;
  int overflow_slot;
  bool blankrun_after;
};

class TokenizeReports : public ::testing::TestWithParam<Reported> {};

TEST_P(TokenizeReports, TheSlotsTheResultAndTheFlag) {
  const Reported& row = GetParam();
  Outcome got = by_one_pass(row.raw, row.blankrun_before);
  EXPECT_EQ(slots_of(got.s), row.slots);
  EXPECT_EQ(got.result.used, row.used);
  EXPECT_EQ(got.result.overflow_slot, row.overflow_slot);
  EXPECT_EQ(got.blankrun, row.blankrun_after);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, TokenizeReports,
    ::testing::Values(
        // A blank run carried from the last piece swallows leading blanks;
        // an empty piece keeps it.
        Reported{"   \n", true, {"\n"}, 1, -1, false},
        Reported{"", true, {}, 1, -1, true},
        Reported{" x ", false, {"", "x"}, 3, -1, true},
        // A token built by several steps (the character passed over after a
        // lone "&", then a run) is cut at 49 characters all the same.
        Reported{" a&" + std::string(49, 'b'), false,
                 {"", "a", "&", std::string(49, 'b')}, 4, -1, false},
        Reported{" a&" + std::string(50, 'b'), false,
                 {"", "a", "&", std::string(49, 'b')}, 4, 3, false},
        Reported{" x step -" + std::string(49, '1'), false,
                 {"", "x", "step", "-" + std::string(48, '1')}, 4, 3, false},
        // Operators fill the slots: fifty tokens fit, the fifty-first not.
        Reported{"x" + std::string(49, '='), false,
                 [] {
                   std::vector<std::string> v{"x"};
                   v.resize(kSlots, "=");
                   return v;
                 }(),
                 kSlots, -1, true},
        Reported{"x" + std::string(50, '='), false,
                 [] {
                   std::vector<std::string> v{"x"};
                   v.resize(kSlots, "=");
                   return v;
                 }(),
                 kSlots, kSlots, true}));

TEST(ShiftData, MakesRoomAtSlotK) {
  Statement s;
  fill(s, {"", "if", "a", "&&", "b", "then", "20\n"});
  shiftdata(s, 3);
  EXPECT_EQ(slots_of(s),
            (std::vector<std::string>{"", "if", "a", "&&", "&&", "b", "then", "20\n"}));

  // Slot 49 is pushed out; with k of 49 nothing changes.
  fill(s, {});
  s.set(48, "y");
  s.set(49, "z");
  shiftdata(s, 48);
  EXPECT_STREQ(s.slot[48], "y");
  EXPECT_STREQ(s.slot[49], "y");
  shiftdata(s, 49);
  EXPECT_STREQ(s.slot[49], "y");
}

TEST(CompressData, RemovesSlotsAndLeavesTheLastOnesAlone) {
  Statement s;
  fill(s, {"", "if", "a", "||", "b", "then", "20\n"});
  s.set(48, "y");
  s.set(49, "z");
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
