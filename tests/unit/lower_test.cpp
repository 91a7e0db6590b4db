// The build's language lowered to the dialect: the line forms, and the
// shift-and-add sequences for * and / by constants on every byte.
#include <gtest/gtest.h>

#include <string>

#include "lower/byte_math.h"
#include "lower/lowering.h"

namespace {

using vexmor::lower::divide_by;
using vexmor::lower::lower_program;
using vexmor::lower::multiply_by;
using vexmor::lower::run_sequence;

TEST(ByteMath, EverySequenceIsExactOnEveryByte) {
  for (int k = 0; k < 256; ++k) {
    const auto product = multiply_by(k);
    for (int x = 0; x < 256; ++x) ASSERT_EQ(run_sequence(product, x), x * k % 256) << x << " * " << k;
    if (k == 0) continue;
    const auto quotient = divide_by(k);
    for (int x = 0; x < 256; ++x) ASSERT_EQ(run_sequence(quotient, x), x / k) << x << " / " << k;
  }
}

TEST(ByteMath, CommonProductsCostWhatAHandWrittenOneDoes) {
  EXPECT_EQ(multiply_by(1).cycles(), 0);
  EXPECT_EQ(multiply_by(2).cycles(), 2);   // ASL
  EXPECT_EQ(multiply_by(3).cycles(), 7);   // ASL, CLC, ADC x
  EXPECT_EQ(multiply_by(8).cycles(), 6);
  EXPECT_EQ(multiply_by(10).cycles(), 11); // ASL, ASL, CLC, ADC x, ASL
  EXPECT_EQ(divide_by(4).cycles(), 4);     // LSR, LSR
  EXPECT_EQ(divide_by(200).cycles(), 6);   // CMP #200, LDA #0, ROL
}

TEST(Lowering, LinesAndWhatTheyBecome) {
  const struct {
    const char* source;
    const char* lowered;
  } cases[] = {
      // without the new forms a line stays as written, spacing and all
      {"   a=b+1\n10 if a>5 then 10\n", "   a=b+1\n10 if a>5 then 10\n"},
      {"   const N = 5\n   a = N : b = t[N]\n", "  rem const N = 5\n a = 5 : b = t[5]\n"},
      {"   if a >= b then 10\n", " if a > b then 10\n"},
      {"   if a <= 5 then 10\n", " if a < 6 then 10\n"},
      {"   if a <= b then 10\n", " if b > a then 10\n"},
      {"   if 5 < a then 10\n", " if a > 6 then 10\n"},
      {"   if 5 >= a then 10\n", " if a < 6 then 10\n"},
      {"   if 255 < a then 10\n", " if a < 0 then 10\n"},  // never
      {"   if a <= 255 then 10\n", " if a > 0 then 10\n"},  // always
      {"   a = b * 3\n", " asm\n\tLDA b\n\tASL\n\tCLC\n\tADC b\n\tSTA a\nend\n"},
      {"   a = b - (c + 1)\n", " asm\n\tLDA c\n\tCLC\n\tADC #1\n\tEOR #$FF\n\tSEC\n\tADC b\n\tSTA a\nend\n"},
      {"   t[i] = 255 * 5 / 29\n", " asm\n\tLDA #8\n\tLDX i\n\tSTA t,x\nend\n"},
      {"   if a + 1 = b then c = 1\n", " asm : if vx_expr0 = b then c = 1\n\tLDA a\n\tCLC\n\tADC #1\n\tSTA vx_expr0\nend\n"},
      {"   if rand < 5 then 10\n", " asm : if vx_expr0 < 5 then 10\n\tJSR randomize\n\tSTA vx_expr0\nend\n"},
      {"   if a >= (b) then 10\n", " if a > b then 10\n"},
      {"10 if a = 1 then b = 2 else b = 3\n",
       "10 if a = 1 then vx_then_0\n b = 3\n goto vx_end_0\nvx_then_0\n b = 2\nvx_end_0\n"},
      {"   if a = 1 then 10 else 20\n", " if a = 1 then 10\n goto 20\n"},
      // an || then-part is compiled twice: each copy reads its own block
      {"   if a = 1 || b = 1 then c = d * 3\n",
       " if a = 1 || b = 1 then asm\n\tLDA d\n\tASL\n\tCLC\n\tADC d\n\tSTA c\nend\n\tLDA d\n\tASL\n\tCLC\n\tADC d\n\tSTA c\nend\n"},
      {"   data t\n     1, N, $ff\nend\n", "   data t\n     1, N, $ff\nend\n"},
      // a block's own lines follow the code of the line's expressions
      {"   if a + 1 >= 5 then asm\n lda #1\nend\n",
       " asm : if vx_expr0 > 5 then asm\n\tLDA a\n\tCLC\n\tADC #1\n\tSTA vx_expr0\nend\n lda #1\nend\n"},
      {"   const N = 9\n   data t\n     1, N, $ff\nend\n", "  rem const N = 9\n   data t\n     1, 9, $ff\nend\n"},
  };
  for (const auto& c : cases) {
    const auto lowered = lower_program(c.source);
    EXPECT_EQ(lowered.source, c.lowered) << c.source;
  }
}

TEST(Lowering, EveryLineKeepsItsBasicLine) {
  const auto lowered = lower_program(" a = 1\n if a = 1 then b = c * 3 else b = 2\n d = 1\n");
  EXPECT_EQ(lowered.origin, (std::vector<int>{1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3}));
}

}  // namespace
