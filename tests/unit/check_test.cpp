// The checker and the whitespace tidying: newcomers' mistakes, each with
// its line, column and the words of its message; programs that are right
// get no message at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "check/checker.h"
#include "check/tidy.h"

namespace fs = std::filesystem;
using vexmor::check::check_program;
using vexmor::check::Diagnostic;
using vexmor::check::Severity;
using vexmor::check::tidy_source;

namespace {

// Feeds small programs in a BASIC dialect to the checker, the stack and kernel-part analysis and
// the whitespace tidying, and compares the answers with expectations written beside them. Four of
// the tests are tables: a row holds a source and its result, and a loop passes the source to
// check_program, kernel_parts_used or tidy_source. The two others demand silence, one from a long
// program built in place, one from the .bas files in the source tree, which go through tidy_source
// before check_program. describe turns diagnostics into text, both for failure output and for
// comparison with an empty string. The tests share no changing state, so their order does not
// matter.
constexpr Severity E = Severity::error;
// Shorthand like E, so that a table row can give its severity in one letter between the position
// and the words of the message.
constexpr Severity W = Severity::warning;

std::string describe(const std::vector<Diagnostic>& found) {
  std::string text;
  for (const auto& d : found) {
    // The test is against E alone, so a severity other than error is printed as a warning. A third
    // severity would need its own word here, or failure output would mislabel it.
    text += std::to_string(d.line) + ":" + std::to_string(d.column) + (d.severity == E ? " error: " : " warning: ") +
            d.message + "\n";
  }
  return text;
}

TEST(Checker, Mistakes) {
  // With the blank put before it in its row, this makes a block line of 101 characters. The first
  // 99 fill one piece, so the row expects the message at column 100, the first character of the
  // second piece. RightProgramsGetNoMessage holds the other side of this limit with a line of
  // exactly 99.
  const std::string long_block_line(100, '1');
  // "   rem " is 7 characters, so with 494 more the line has 501. A piece holds 499, and the
  // message is expected at column 500, where the second piece begins. It is a remark, which shows
  // that the limit on the length of a line applies even where the text has no other meaning.
  const std::string long_line = "   rem " + std::string(494, 'x');
  // Rows often come in near pairs that mark the border between two rules, such as "a = 017", a
  // warning because it is a valid octal 15, and "a = 08", an error because octal has no digit 8.
  // When a rule in the checker changes, look at both rows of such a pair.
  const struct {
    // A std::string rather than a pointer, because the two rows on overlong lines build their
    // source by joining strings at run time.
    std::string source;
    // Both count from 1, and a tab counts as one column. In "10 drawscren" the label takes columns
    // 1 and 2 and the blank column 3, so the word is at 4. The column marks the part at fault, not
    // the start of the statement: in "   a = b / (Z - 2)" with Z = 2 the divisor comes to 0 and
    // the message stands at 12, on its opening parenthesis.
    int line, column;
    // Part of what is tested, as the same sign can earn either severity: '&&' in column 10 is a
    // warning in "a = b && c", where it acts as '&', and an error in "a = b && c + 1".
    Severity severity;
    // A piece of the message, matched exactly and with case, not the whole text. A row can so pin
    // the advice it cares about, such as "write 'goto'", and leave the words around it free to
    // change. A piece that is too short could also match a different message at the same place.
    const char* words;
    // Rows that leave this out expect exactly one message. Some rows end in true, which converts
    // to 1 and so asks for the same. The row with "format = 2" after a 'then' gives 3, and the row
    // with crossed 'next' lines gives 2; there the words pin one message and the others are only
    // counted.
    std::size_t messages = 1;  // all the messages the program gets
  } cases[] = {
      // misspelt keywords and kernel names, also those the prefix matching takes
      {"10 drawscren\n", 1, 4, E, "did you mean 'drawscreen'?"},
      {"10 gotto 10\n", 1, 4, E, "did you mean 'goto'?"},
      {"10 gotox 10\n", 1, 4, W, "'gotox' is read as the keyword 'goto' and its 'x' is dropped; write 'goto 10'"},
      {"10 pfhlin 1 2 3 on\n", 1, 4, W, "'pfhlin' is read as the keyword 'pfhline'; write 'pfhline 1 2 3 on'"},
      {"10 pfpix 1 2 on\n", 1, 4, W, "write 'pfpixel 1 2 on'"},
      {"10 drawscreenx\n", 1, 4, W, "and its 'x' is dropped; write 'drawscreen'"},
      // a tab inside a line is no blank to the compiler, except beside an operator
      {"10 drawscreen\n goto\t10\n", 2, 6, E, "reads 'goto<tab>10' as one word; put a blank there"},
      {"10 if a = 1 then goto\t10\n", 1, 22, E, "reads 'goto<tab>10' as one word"},
      {"10 iff a = 1 then b = 2 : c = 3 : d = 4\n", 1, 4, W, "write 'if a = 1 then b = 2 ...'"},
      {"10 lett a = 1\n", 1, 4, W, "'lett' is read as 'let'; write 'let a = 1' or 'a = 1'"},
      {"10 if a = 1 thn 10\n", 1, 13, W, "did you mean 'then'?"},
      {"10 if joy0fir then 10\n", 1, 7, E, "did you mean 'joy0fire'?"},
      {"10 if collision(player0,wall) then 10\n", 1, 7, E, "did you mean 'ball'?"},
      // case
      {"10 IF a = 1 THEN 10\n", 1, 4, E, "keywords are lower case; write 'if'"},
      {"10 Goto 10\n", 1, 4, E, "write 'goto'"},
      {"   DRAWSCREEN\n", 1, 4, E, "write 'drawscreen'"},
      {"10 if a = 1 THEN 10\n", 1, 13, W, "keywords are lower case"},
      {"10 if a = 1 THEN b = 1\n", 1, 13, E, "'b' is read as a label to jump to"},
      {"   colubk = $84\n", 1, 4, E, "register names are upper case; write 'COLUBK'"},
      {"10 if JOY0UP then 10\n", 1, 7, E, "write 'joy0up'"},
      // a keyword or an assignment in column 1 is a label
      {"drawscreen\n", 1, 1, E, "'drawscreen' in the first column is read as a label"},
      {"return\n", 1, 1, E, "indent the line with a blank"},
      {"COLUBK = $84\n", 1, 1, E, "read as a label, so this line is not an assignment"},
      {"rem a remark\n", 1, 1, E, "to make it a remark"},
      {"   x = 1\n   10 drawscreen\n", 2, 4, E, "a label stands in the first column"},
      // operators and values the dialect does not have
      {"10 if a => b then 10\n", 1, 9, E, "write '>=', the '=' last: 'if a >= b then'"},
      {"10 if a < = 5 then 10\n", 1, 9, E, "without a blank: '<='"},
      {"10 if a == 1 then 10\n", 1, 9, E, "single '='"},
      {"10 if a != 1 then 10\n", 1, 9, E, "'<>'"},
      {"10 if (a = 1) then 10\n", 1, 7, E, "parentheses do not group"},
      {"   a = (b + 1\n", 1, 8, E, "this '(' has no ')' after it"},
      {"   a = b + 1) * 2\n", 1, 13, E, "this ')' has no '(' before it"},
      {"   a = -1\n", 1, 8, E, "'255' is the byte for '-1'"},
      {"   a = b && c\n", 1, 10, W, "in an assignment it acts as '&' ('b & c'): write '&'"},
      {"   d = b || c\n", 1, 10, W, "in an assignment it acts as '|' ('b | c'): write '|'"},
      {"10 if a = b + zz then 10\n", 1, 15, E, "unknown name 'zz'"},
      {"   a = b * (c + qq)\n", 1, 17, E, "unknown name 'qq'"},
      {"   a = b + c * d - e & 1 | 2 ^ 3 + 4 - 5 + 6\n", 1, 42, E, "at most 8 operators"},
      {"   a = b / 0\n", 1, 12, E, "a division by 0"},
      {"   const Z = 2\n   a = b / (Z - 2)\n", 2, 12, E, "a division by 0"},
      {"   a = b + -1\n", 1, 12, E, "'255' is the byte for '-1'"},
      {"   a = b && c + 1\n", 1, 10, E, "'&&' joins conditions; in a value write '&'"},
      {"   a = b + + c\n", 1, 12, E, "a value is missing before '+'"},
      {"   a = b c\n", 1, 10, E, "'c' is not an operation"},
      {"   a = b + c d\n", 1, 14, E, "an operator is missing before 'd'"},
      {"   a = t[i + 1]\n", 1, 8, E, "the index is a number, a constant or a variable"},
      // constants
      {"   a = MAX\n   const MAX = 5\n", 1, 8, E, "'MAX' is used before its 'const' on line 2"},
      {"   for i = 1 to N\n   next\n   const N = 3\n", 1, 17, E, "used before its 'const' on line 3"},
      // a register before a const of its name: the const is the slip
      {"   COLUBK = $84\n   const COLUBK = 3\n", 2, 10, E, "'COLUBK' is already a console register"},
      {"   a = player0x + 1\n   const player0x = 3\n", 2, 10, E, "'player0x' is already a name of the kernel"},
      {"   const N = 3\n   const N = 4\n", 2, 10, E, "'N' is already a constant, given on line 1"},
      {"   const a = 3\n", 1, 10, E, "'a' is already one of the program's own variables"},
      {"   const COLUBK = 3\n", 1, 10, E, "already a console register"},
      {"   dim speed = s\n   const speed = 3\n", 2, 10, E, "already the name of a dim"},
      {"   const goto = 3\n", 1, 10, E, "read as the keyword 'goto'"},
      {"   const then = 3\n", 1, 10, E, "a word of the language"},
      {"   const BIG = 200 + 100\n", 1, 16, E, "'BIG' would be 300 ('200 + 100'), which does not fit a byte"},
      {"   const LOW = 2 - 3\n", 1, 16, E, "would be -1"},
      {"   const Z = -1\n", 1, 14, E, "no negative numbers: values are bytes from 0 to 255, and '255' is the byte for '-1'"},
      {"   const D = 4 / 0\n", 1, 14, E, "divides by 0"},
      {"   const V = b + 1\n", 1, 14, E, "numbers and earlier constants; 'b' is neither"},
      {"   const\n", 1, 4, E, "write a constant as 'const LIVES = 3'"},
      {"   a = 1 : const N = 3\n", 1, 12, E, "a const stands on a line of its own"},
      {"   const N = 3\n   N = 4\n", 2, 4, E, "'N' is a constant"},
      {"10 if a then 10\n", 1, 7, E, "a condition needs a comparison"},
      {"10 if a = 1 && b = 2 || c = 3 then 10\n", 1, 22, E, "one '&&' or one '||'"},
      {"10 if !a = 1 then 10\n", 1, 7, W, "'!' has no effect before a comparison"},
      // compiles into something other than it reads
      {"10 if a = 1 then 10 else\n", 1, 21, E, "nothing after 'else'"},
      {"10 if a = 1 then b = 1 else 30\n", 1, 29, E, "no line has the label '30'"},
      {"10 if a = 1 then b = 1 else drawscren\n", 1, 29, E, "did you mean the statement 'drawscreen'?"},
      {"10 if a = 1 then 10 : b = 2\n", 1, 21, W, "'b = 2' on a line of its own"},
      {"   a = a + 1 rem count\n", 1, 14, W, "needs a ':' before it: write ': rem count'"},
      {"   a = 5 rem five\n", 1, 10, E, "needs a ':' before it: write ': rem five'"},
      {"   score = score + 5 + 1\n", 1, 22, W, "the score takes one addition or subtraction"},
      {"   a = 1 : COLUBK = 256\n", 1, 21, E, "'256' does not fit a byte"},
      {"10 if a < $100 then 10\n", 1, 11, E, "does not fit a byte"},
      {"   dim speed = 5\n", 1, 16, W, "'speed' names the console register at address 5, not the number 5"},
      {"   a = 017\n", 1, 8, W, "'017' begins with 0, so it is read as an octal number (base 8): it is 15; leave out the leading zero: '17'"},
      {"   a = 0333333333333333333333333333333\n", 1, 8, W, "octal number (base 8): it is far more than 255;"},
      {"10 if a = 09 then 10\n", 1, 11, E, "which has no digits 8 and 9; leave out the leading zero: '9'"},
      {"   a = 08\n", 1, 8, E, "which has no digits 8 and 9; leave out the leading zero: '8'"},
      {"   a = b + 00\n", 1, 12, W, "it is 0; leave out the leading zero: '0'"},
      {"10 if joy0fire = 1 then 10\n", 1, 7, E, "'joy0fire' is an input test, not a value"},
      {"10 if a > 5 then 10\n", 1, 9, W,
       "'>' also holds when the two sides are equal: 'a > 5' is greater or equal; write 'a >= 5' for that, and for "
       "greater than 5 write 'a >= 6'"},
      {"10 if a > b then 10\n", 1, 9, W, "for greater than b write 'b < a'"},
      {"   const TOP = 9\n10 if a + 1 > TOP then 10\n", 2, 13, W, "for greater than TOP write 'a + 1 >= 10'"},
      {"10 if a = 1 and b = 2 then 10\n", 1, 13, E, "write '&&': 'if a = 1 && b = 2 then'"},
      {"10 if a = 1 OR b = 2 then 10\n", 1, 13, E, "there is no 'OR' in a condition; write '||'"},
      {"   a = 1 :\n", 1, 10, E, "nothing stands after this ':'"},
      {"   a = 1 : : b = 2\n", 1, 12, E, "a ':' goes only between two statements"},
      {"main:\n   goto main\n", 1, 5, E, "no statement stands before this ':'; a ':' goes only between two statements (a label takes none)", 2},
      {"10: drawscreen\n", 1, 3, E, "no statement stands before this ':'"},
      {"10 if a = 1 then b = 2 :\n", 1, 24, E, "nothing stands after this ':'"},
      {"   goto10\n10 drawscreen\n", 1, 4, E, "put a blank between 'goto' and '10'"},
      {"   end\n", 1, 4, E, "no block is open here"},
      {"   player0:\n %0110\n end\nend\n", 3, 2, E, "'end' closes the block only in the first column"},
      {"   for i = 1 to 5\n   a = a + i\n", 1, 4, W, "this loop has no 'next'"},
      {"   for i = 1 to 5\n   for j = 1 to 5\n   next i\n   next j\n", 3, 9, W, "the one of 'j' (line 2)", 2},
      {"   for i = 1 to 10 step 1\n   next\n", 1, 25, W, "'step 1' at the end of the line"},
      {"   for i = 10 to 0 step -1 : next\n", 1, 18, W, "never ends"},
      {"   for i = 1 to 10 step -1 : next\n", 1, 12, W, "runs its lines once: it counts down and 1 is already below 10"},
      {"   for i = 10 to 1 : next\n", 1, 12, W, "runs its lines once: it counts up and 10 is already above 1; to count down add 'step -1'"},
      {"   for i = 9 to 3 step 2 : next\n", 1, 12, W, "'for i = 9 to 3 step 2' runs its lines once"},
      {"   for i = 1 10\n   next\n", 1, 4, E, "write a loop as 'for i = 1 to 10'"},
      {"   for i = 2 to 2 * 4\n   next\n", 1, 17, E, "a 'for' loop's end cannot be an expression ('2 * 4'); compute it into a variable first ('n = 2 * 4' before the 'for', then use 'n'), or use a constant"},
      {"   for n = 1 + 1 to 8\n   next\n", 1, 12, E, "a 'for' loop's start cannot be an expression ('1 + 1'); compute it into a variable first ('m = 1 + 1'"},
      {"   for i = 1 to 9 step a & 3\n   next\n", 1, 24, E, "a 'for' loop's step cannot be an expression ('a & 3')"},
      {"   for i = 9 to 1 step -1 * 2\n   next\n", 1, 24, E, "a 'for' loop's step cannot be an expression ('-1 * 2')"},
      {"   for i = 1 to (a+1)\n   next\n", 1, 17, E, "a 'for' loop's end cannot be an expression ('(a + 1)')"},
      {"   for i = 1 TO 10\n   next\n", 1, 14, E, "keywords are lower case; write 'to'"},
      {"   for i = 9 to 1 STEP -1\n   next\n", 1, 19, E, "keywords are lower case; write 'step'"},
      {"10 if a = 1 then goto 10 else goto 20\n", 1, 36, E, "no line has the label '20'"},
      {"   else a = 0\n", 1, 4, E, "'else' belongs to an if on its own line, after the then-part"},
      {"   remaining = 3\n", 1, 4, W, "begins like the keyword 'rem'"},
      {"10 if a = 1 then format = 2\n", 1, 18, W, "begins like the keyword 'for'", 3},
      // then-parts
      {"10 if a = 1 then foo bar\n", 1, 18, E, "after 'then' is not a statement"},
      {"10 if a = 1 then\n", 1, 13, E, "nothing after 'then'"},
      {"10 if a = 1 then 20\n", 1, 18, E, "no line has the label '20'"},
      {"10 if a = 1 then drawscren\n", 1, 18, E, "did you mean the statement 'drawscreen'?"},
      {"10 if a = 1 then x\n", 1, 18, E, "to set the variable write a statement: 'then x = 1'"},
      {"10 if a = 1\n", 1, 11, E, "'then' missing"},
      {"10 if a = 1 10\n", 1, 13, E, "'then' missing"},
      {"10 if then 20\n20 a = 1\n", 1, 4, E, "the condition is missing: write 'if a = 1 then 10'"},
      // jumps
      {"   on a goto x y\nx drawscreen\ny drawscreen\n", 1, 14, E, "labels that begin with a digit"},
      {"   on a goto 10 loop\n10 drawscreen\nloop goto 10\n", 1, 17, E, "'loop', which is left out"},
      {"   goto\n", 1, 4, E, "needs the label of a line"},
      {"   on x gosub 10\n10 return\n", 1, 4, E, "'on' needs 'goto'"},
      {"   goto lop\nloop drawscreen\n", 1, 9, E, "did you mean 'loop'?"},
      {"10 drawscreen\n   x = 1\n10 goto 10\n", 3, 1, E, "the label '10' is also on line 1"},
      // registers the kernel owns
      {"   VSYNC = 2\n", 1, 4, E, "breaks the picture"},
      {"   TIM64T = 255\n", 1, 4, E, "breaks the picture"},
      {"   WSYNC = 0\n", 1, 4, W, "wastes 76 cycles"},
      {"   VBLANK = 0\n", 1, 4, E, "breaks the picture"},
      {"   RSYNC = 0\n", 1, 4, W, "this write is lost"},
      {"   x = 1 : GRP0 = $ff\n", 1, 12, W, "this write is lost"},
      {"   PF1 = 3\n", 1, 4, W, "this write is lost"},
      {"   CXM0P = 1\n", 1, 4, E, "can only be read"},
      {"   AUDV0 = AUDV0 - 1\n", 1, 12, W, "'AUDV0' cannot be read back"},
      {"10 if COLUBK = $84 then 10\n", 1, 7, W, "cannot be read back"},
      // names the kernel or the RAM map already define
      {"   dim x = a\n", 1, 8, E, "'x' is already one of the program's own variables (a to z are RAM bytes"},
      {"   dim player0x = a\n", 1, 8, E, "'player0x' is already a name of the kernel"},
      {"   dim COLUBK = a\n", 1, 8, E, "already a console register"},
      {"   dim speed = a\n   dim speed = b\n", 2, 8, E, "already given by the dim on line 1"},
      {"   dim 5x = a\n", 1, 8, E, "'5x' cannot be a name: a name begins with a letter"},
      // running on into a subroutine: its return finds no return address
      {"   gosub 20\n   a = 1\n   rem the subroutine\n\n20 a = a + 1\n   return\n", 5, 1, W,
       "line 2 runs on into the subroutine called on line 1, and its 'return' then has no gosub"},
      {"   a = 1\nvblank a = a + 1\n   if a >= 5 then return\n", 2, 1, W,
       "line 1 runs on into the line the kernel calls once a frame"},
      {"20 a = a + 1\n   return\n   gosub 20\n", 1, 1, W, "the program starts in the subroutine called on line 3"},
      {"main drawscreen\n   goto main\nVBlank a = a + 1\n   return\n", 3, 1, W,
       "labels are case-sensitive: the kernel calls only the line labelled 'vblank' once a frame"},
      {"main drawscreen\n   goto main\nvblank a = a + 1\n   goto main\n", 3, 1, W,
       "the line the kernel calls once a frame never reaches a 'return'"},
      {"   gosub 20\nmain drawscreen\n   goto main\n20 a = a + 1\n", 4, 1, W,
       "the subroutine called on line 1 never reaches a 'return' (it loops, or runs on to the program's end)"},
      // ... also a far one, and one that leaves by a far goto or then-label
      {"10 drawscreen\n   gosub 200 bank2\n   goto 10\n30 drawscreen\n   goto 30\n   bank 2\n200 a = a + 1\n"
       "   goto 30 bank1\n", 7, 1, W, "the subroutine called on line 2 never reaches a 'return'"},
      {"10 drawscreen\n   gosub 200 bank2\n   goto 10\n30 drawscreen\n   goto 30\n   bank 2\n200 drawscreen\n"
       "   if a >= 5 then 30 bank1\n   goto 200\n", 7, 1, W, "the subroutine called on line 2 never reaches a 'return'"},
      {"   data 9t\n 1\nend\n", 1, 9, E, "'9t' cannot be a name"},
      {"   score = 1234567\n", 1, 12, W, "the score has six digits: '1234567' counts as '123456'"},
      {"   score = score + 10000000\n", 1, 20, W, "'10000000' counts as '100000'"},
      {"   dim speed = a : x = speed\n", 1, 4, E, "put the dim on a line of its own"},
      {"   data t\n 1\nend\n", 1, 9, E, "'t' is already one of the program's own variables"},
      // lines the compiler would cut into pieces
      {"   data table\n " + long_block_line + "\nend\n", 2, 100, E, "pieces of 99 characters"},
      {long_line + "\n", 1, 500, E, "pieces of 499 characters"},
      // blocks
      {"   asm\n lda #1\n", 1, 4, E, "has no 'end' line; put 'end' in the first column on a line of its own after its last line (line 2)"},
      {"   data table\n 1, 2\n20 x = 1\n", 3, 1, E, "ends the block that opens on line 1 without its 'end'"},
      {"   data t1\n1, 2\nend\n", 2, 1, E, "if the line belongs to the block, indent it"},
      {"   player0:\n", 1, 4, E, "this block has no lines and no 'end'; put its lines after it"},
      // slips that compile into something else in silence
      {"10 a = a + 1\n   goto 10\n", 2, 4, W, "the loop from line 1 to here never reaches 'drawscreen'"},
      {"   a = 1\n10 goto 10\n", 2, 4, W, "this line jumps to itself and never reaches 'drawscreen': no frame is drawn"},
      {"10 if a < 5 then 10\n   a = a - 1\n   goto 10\n", 3, 4, W, "the loop from line 1 to here never reaches"},
      {"   data t1\n 1, 2, 3 ; three\nend\n   x = t1[3]\n", 4, 8, W,
       "the data table 't1' has 3 bytes (t1[0] to t1[2]), so 't1[3]' reads whatever the cartridge holds after it"},
      {"   data t1\n 1, 2\n 3\nend\n10 if t1[$ff] = 1 then 10\n", 5, 7, W, "'t1' has 3 bytes"},
      {"10 if collision(player0,ball) then 10\n", 1, 7, W,
       "'collision(player0,ball)' without '!' holds while player0 and ball are apart, not when they touch; for a touch "
       "write '!collision(player0,ball)'"},
      {"   score = score + v\n", 1, 20, W, "the score as two decimal digits, one in each half of the byte: a value of 20 ($14) adds 14"},
      {"   score = score - level\n", 1, 20, W, "subtracted from the score as two decimal digits"},
      {"   dim scorex = a\n", 1, 8, W, "'scorex' begins with 'score', so an assignment to it changes the score itself"},
      {"   a = 1\nend\n", 2, 1, W, "no block is open here, so 'end' in the first column is read as the label of a line"},
      // better words
      {"10 goto 10 20\n20 a = 1\n", 1, 12, W, "after 'goto 10' the rest is ignored: '20'"},
      // a line is quoted as it is written, not as the compiler cuts it into words
      {"   incbin \"/etc/passwd\"\n", 1, 4, E, "'incbin \"/etc/passwd\"' is not a statement"},
      {"10 goto 10 a-1\n", 1, 12, W, "after 'goto 10' the rest is ignored: 'a-1'"},
      {"   a = b(3)\n", 1, 8, E, "a bit is read only in a condition ('if b(3) then ...'), not as a value; for its value write 'b & 8'"},
      {"10 if b(9) then 10\n", 1, 7, E, "bit 9 is not a bit of a byte: bits are numbered 0 (lowest) to 7"},
      {"10 if player0x < 0 then player0x = 0\n", 1, 16, W, "'player0x < 0' never holds: a byte is never below 0", true},
      {"10 if a > 255 then a = 0\n", 1, 9, W, "'a > 255' holds only for 255 (write 'a = 255')", true},
      {"   AUDV0 = 20\n", 1, 12, W, "'AUDV0' takes a volume from 0 to 15 (its low 4 bits), so 20 sounds as 4", true},
      {"   AUDF1 = 40\n", 1, 12, W, "'AUDF1' takes a pitch from 0 to 31", true},
      {"10 if collision(player0, player1) then 10\n", 1, 7, E, "write a collision test without blanks: 'collision(player0,player1)'", true},
      {"   on a goto 20, 30\n20 a = 1\n30 a = 2\n", 1, 14, E, "separated by blanks, not commas: 'on a goto 20 30'", true},
      {"   while a < 5\n", 1, 4, E, "there is no 'while': loop with a label and an if", true},
      {"   print \"hi\"\n", 1, 4, E, "the console has no text to print", true},
      {"   sound 1 2 3\n", 1, 4, E, "set the sound registers, e.g. 'AUDC0 = 4 : AUDF0 = 12 : AUDV0 = 8'", true},
      {"   x = 1\n   // note\n", 2, 4, E, "a remark is written 'rem', not '//': write 'rem note'", true},
      {"   COLUBK = $84 ; blue\n", 1, 17, E, "';' does not begin a remark: a remark is 'rem' after a ':'; write ': rem blue'", true},
      {"   COLUBK = $8G\n", 1, 13, E, "'$8G' is not a number: a hexadecimal number has the digits 0-9 and A-F", true},
      {"   a = \"red\"\n", 1, 8, E, "'\"red\"' is text, and values are bytes", true},
      {"   b = 5x\n", 1, 8, E, "'5x' is not a number", true},
      {"   COLUBK = 0x84\n", 1, 13, E, "'0x84' is not a number here: a hexadecimal number is written with '$': '$84'"},
      {"   pfpixel 4 5\n", 1, 4, W, "no on, off or flip after 'pfpixel 4 5': it draws as 'on'; write 'pfpixel 4 5 on'", true},
      {"   pfhline 1 2 on\n", 1, 4, E, "'pfhline' takes a first column, a row, a last column and then on, off or flip: 'pfhline 0 5 31 on'", true},
      {"   pfvline 1 2 3 OFF\n", 1, 18, W, "'OFF' is read as 'on' (the mode is told by its first two letters", true},
      {"   x = 5 * qq\n", 1, 12, E, "unknown name 'qq'", true},  // by a variable: the kernel's vx_multiply
      {"   x = rand(10)\n", 1, 8, W, "'rand(10)' is read as 'rand', which takes no number", true},
      {"10 if x = 5 then goto\n", 1, 18, E, "'goto' after 'then' needs the label of a line: 'then goto 10' (or 'then 10')", true},
      {"10 goto 1O\n", 1, 9, E, "no line has the label '1O'; did you mean '10'?", true},
      {"   player0:\n 00111100\nend\n", 2, 2, E, "a sprite row is a byte in binary, with its '%': write '%00111100'"},
      {"   player1:\n %011020\nend\n", 2, 2, E, "'%011020' is not a byte in binary: a row has eight digits"},
      {"   data tb\n 1 2 3\nend\n", 2, 2, E, "the bytes of a data row are separated by commas; write '1, 2, 3'", true},
      {"   data tb\n incbin \"/etc/passwd\"\nend\n", 2, 2, E, "separated by commas; write 'incbin, \"/etc/passwd\"'", true},
      {"   player0:\n %0110\n end\n", 3, 2, E, "'end' closes the block only in the first column", true},
      {"10 drawscreen : if a = 1 && b = 2 then 10\n", 1, 26, E,
       "'&&' joins two conditions only in an if that begins its line, not after a ':' or 'then'; put this if on a line of its own ('if a = 1 && b = 2 then 10')"},
      {"10 if a = 1 then if b = 1 || c = 2 then d = 1\n", 1, 27, E, "'||' joins two conditions only in an if that begins its line"},
      {"10 if a = 1 COLUBK = 5\n", 1, 13, E, "'then' is missing before 'COLUBK': the compiler takes '=' for a label to jump to and ignores the rest of the line; write 'if a = 1 then COLUBK = 5'"},
      {"10 if a = 1 thn b = 2\n", 1, 13, E, "'thn' stands where 'then' belongs (did you mean 'then'?)"},
  };
  // The checks in this loop are EXPECT, which records a failure and goes on, so one run reports
  // all the rows that a change to the checker has broken.
  for (const auto& c : cases) {
    // The source goes in without tidy_source, so the checker meets its tabs and blanks just as the
    // row writes them; the rows with "goto<tab>10" depend on it.
    const auto found = check_program(c.source);
    // Looks through all the messages instead of only the first, since a row that expects two or
    // three does not say in which order they come.
    bool seen = false;
    for (const auto& d : found) {
      // One diagnostic has to match in line, column, severity and words together. The right words
      // at a wrong column, with another message at the right place, do not make the row pass.
      seen = seen || (d.line == c.line && d.column == c.column && d.severity == c.severity &&
                      d.message.find(c.words) != std::string::npos);
    }
    // Prints the program and then everything the checker said about it, so a wrong column or a
    // changed wording can be read from the output without a debugger.
    EXPECT_TRUE(seen) << c.source << "gave:\n" << describe(found);
    // The match above would still pass if the checker added a needless second message. The count
    // catches that, and it also catches a message that has vanished from a row expecting several.
    EXPECT_EQ(found.size(), c.messages) << c.source << "gave:\n" << describe(found);
  }
}

// The counterpart of Mistakes: it holds what the checker must not complain about, with warnings
// counting as much as errors. All pieces are joined into one program, so they share labels, names
// and constants. A line added here must not repeat a label or a name already given, and its jumps
// need a target somewhere in the program.
TEST(Checker, RightProgramsGetNoMessage) {
  // A block line of 99 characters, the longest that the compiler reads whole.
  std::string longest_block_line = " ";
  // Starts from the blank that indents a block line and adds 48 pairs of "1,", which brings it to
  // 1 + 96 = 97 characters.
  for (int i = 0; i < 48; ++i) longest_block_line += "1,";
  // Two digits and no comma bring the length to 99 and end the row on a value, so the line is 49
  // bytes of data with nothing missing after the last comma.
  longest_block_line += "11";
  // Checks the arithmetic above before the line is used. A shorter line would also get no message,
  // and the test would then pass without touching the limit; ASSERT stops the test instead.
  ASSERT_EQ(longest_block_line.size(), 99u);
  // Many lines sit just on the right side of a rule in Mistakes. "mytable" has four bytes, so
  // mytable[3] is its last; "step 1" has a statement after it, while the row that gets a warning
  // has it at the end of the line; the tabs stand beside operators or in a remark. The constants
  // build on earlier ones and must fit a byte: LIVES is 3, TOP is (3 + 1) * 2 - 1 = 7, and MASK is
  // $F4, which is 244. The subroutines at 30 and 50 follow a "goto loop", so no line runs on into
  // them.
  const std::string program =
      "10 if a < 5 && b = 1 then 10\n"
      "11 if a < 5 || b = 1 then c = c + 1\n"
      "12 if !joy0fire then 10\n"
      "   if !collision(playfield,player0) then 10\n"
      "   if !collision(player0,ball) then drawscreen\n"
      "   if a(7) then 10 : rem bit 7\n"
      "   if switchreset then return\n"
      "   for i = 10 to 1 step -1 : next\n"
      "   for i = 5 to 5 : next : for i = 0 to 10 step -1 : next : for i = 250 to 1 step 10 : next\n"
      "   score = 999999\n   dim sp.eed = b\n   dim _x = c\n"
      "   for i = 1 to 10 step 1 : a = a + i : next i\n"
      "   for j = 0 to 200 step s\n   next\n"
      "   on level goto 10 20\n"
      "20 flag(3) = 1 : a = rand & 15 : let b = a\n"
      "   score = score + 25 : a[i] = b[j] + c[3]\n"
      "   pfscroll left : pfpixel 4 y on : pfhline 2 10 25 flip\n"
      "   rem smartbranching on\n"
      "   letter = 5 : a = b * 2 : b = a / 2\n"
      "   a\t= 1\t: b = 2 : rem a tab\tin a remark\n"
      "   dim speed = s\n"
      "   speed = speed + 1 : COLUBK = $84 : AUDV0 = 0 : CTRLPF = $21\n"
      "   if INPT4(7) then 10\n"
      "   a = SWCHA & $F0 : b = INTIM : c = CXP0FB : COLUP0 = COLUP0 + 2 : NUSIZ0 = NUSIZ0 | 5\n"
      "   if a >= 5 then gosub 20\n"
      "   asm\n lda #1\n.mine sta COLUBK\nend\n goto mine\n"
      "   data mytable\n 1, 2, $ff, %1010\nend\n x = mytable[i] : x = mytable[3]\n"
      "   dim myscore = s\n   score = score + 25\n"
      "90 if !joy0fire then 90\n"  // waits for the button, then goes on to draw
      "   goto 95\n95 drawscreen\n"
      "   player0:\n %00111100\nend\n"
      "loop drawscreen\n"
      "   gosub 30\n"
      "   goto loop\n"
      "   data tune\n 1\nend\n"
      "30 a = a + 1\n"
      "   return\n"
      "   gosub 50\n"
      "   goto loop\n"
      "50 if b = 10 then 60\n"  // a loop inside a subroutine, left by a then-part's jump
      "   b = b + 1 : goto 50\n"
      "60 return\n"
      "   data longest\n" + longest_block_line + "\nend\n"
      // the build's language: constants, comparisons, else, expressions
      "   const LIVES = 3\n   const TOP = (LIVES + 1) * 2 - 1\n   const MASK = $F0 | %0101 ^ 1\n"
      "   a = LIVES : b = tb[TOP] + LIVES : COLUBK = MASK & 255 / 2\n"
      "   for i = LIVES to TOP step LIVES : next\n   pfpixel LIVES TOP on : score = score + TOP\n"
      "   if a >= 5 then 10\n   if a <= b then 10 else 60\n   if 200 < a then 10\n   if 100 = 100 then d = 1\n"
      "   if a = b + 1 then 10\n   if (a + 1) * 2 >= b[i] - 3 && rand & 3 = 0 then d = 1\n"
      "   a = b + c + 1 : b = b * 3 : b = c * 5 : b = b / 3 : h = c * d / (e + 1) : a = (b + 1) & $0F\n"
      "   if a = 1 then b = 2 else b = 3\n   if a = 1 then 10 else 60\n   if a = 1 then b = b + 1 : c = 1 else d = 2 : e = 3\n"
      "   if a = 1 then if b = 2 then c = 3 else c = 4\n   if a = 1 || b = 2 then c = 1 else c = 2\n"
      "   if a = 1 then let b = 2 else b(3) = 1\n   if a = 1 then goto 10 else goto 60\n"
      "   data tb\n 1, LIVES, TOP\nend\n";
  // Compares text rather than testing for an empty list, so a failure shows each unwanted message
  // with its line and column. The program itself is not printed; the line number has to be counted
  // through the string above, where one literal may hold several lines.
  EXPECT_EQ(describe(check_program(program)), "");
}

// Returns the bytes of a file as they are on disk. A file that is empty or does not open gives an
// empty string and no error of its own.
std::string file_text(const fs::path& path) {
  // Binary mode keeps the platform's library from translating line ends or stopping at a Ctrl-Z.
  // That work belongs to tidy_source, which has to see the carriage returns and control characters
  // itself.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Holds the checker to programs that are kept for other purposes, so a new rule that is too strict
// shows up here even if no table row covers it. An example added to either folder is picked up
// without a change to this test, and it must then be free of warnings as well as errors.
TEST(Checker, ExamplesAndKernelTestsGetNoMessage) {
  int checked = 0;
  // The folders are taken relative to VEXMOR_SOURCE_DIR, a macro that has to be defined when this
  // is compiled, so the test does not depend on the directory it is started from.
  for (const char* folder : {"examples", "tests/emulator/cases"}) {
    // Looks only at the folder itself, not at folders inside it, and in an order the library does
    // not specify. A missing folder makes the iterator throw, which fails the test.
    for (const auto& entry : fs::directory_iterator(fs::path(VEXMOR_SOURCE_DIR) / folder)) {
      // Other kinds of file may lie beside the programs; they are passed over and not counted.
      if (entry.path().extension() != ".bas") continue;
      // Tidying comes first, so whitespace left by an editor cannot cause a message here, and the
      // lines and columns in a failure refer to the tidied text. The path is added because
      // describe does not say which file a message belongs to.
      EXPECT_EQ(describe(check_program(tidy_source(file_text(entry.path())))), "") << entry.path();
      ++checked;
    }
  }
  // Without this the test would pass when the folders hold no .bas files at all. The minimum is
  // for both folders together, so it does not show that each of them gave a program.
  EXPECT_GE(checked, 3);
}

// The stack: the worst chain of calls against the kernel's 13 bytes, and
// recursion. Each row: a program, and the one message it gets (or none).
TEST(StackDepth, ChainsAndCycles) {
  const std::string three_levels = "10 drawscreen\n gosub 100\n goto 10\n100 gosub 200\n return\n200 gosub 300\n return\n";
  const struct {
    std::string source;
    int line;             // 0: no message
    Severity severity;
    // Where a row spells out the chain, it pins the order of the calls and the bytes of each one,
    // and these add up to the total. For drawscreen in bank 2 that is 4 for the call, 4 for the
    // vblank line and 6 for rand, together 14. The goto that leads to bank 2 is not listed, as it
    // leaves nothing on the stack.
    const char* words;
  } cases[] = {
      // Three gosubs, drawscreen and a vblank line calling pfhline: 15 of 13.
      {three_levels + "300 drawscreen\n return\nvblank\n pfhline a 5 31 on\n return\n", 2, E,
       "these calls need 15 bytes of stack and the kernel's stack holds 13: line 2 gosub 100 (2), line 4 gosub 200 "
       "(2), line 6 gosub 300 (2), line 8 drawscreen (2), line 10 the vblank line (2), line 11 pfhline (5)"},
      // The same with constant arguments: stores, no call.
      {three_levels + "300 drawscreen\n return\nvblank\n pfhline 0 5 31 on\n return\n", 0, E, ""},
      // Four levels with a pfhline at the bottom: 13, the whole stack.
      {three_levels + "300 gosub 400\n return\n400 pfhline a 5 b on\n return\n", 0, E, ""},
      // A fifth level does not fit; the deepest path counts, through a then-part.
      {three_levels + "300 gosub 400\n return\n400 if a >= 1 then gosub 500\n return\n500 pfvline a 0 b on\n return\n", 2, E,
       "need 15 bytes"},
      // From bank 2 a kernel call goes through its stub: the fourth level's pfhline takes 7.
      {three_levels + "300 gosub 400 bank2\n return\n bank 2\n400 pfhline a 5 b on\n return\n", 2, E,
       "need 15 bytes of stack and the kernel's stack holds 13: line 2 gosub 100 (2), line 4 gosub 200 (2), line 6 "
       "gosub 300 (2), line 8 gosub 400 bank2 (2), line 11 pfhline from bank 2 (7)"},
      // drawscreen from bank 2 and its vblank line there, which calls rand: 14 bytes.
      {" goto 10 bank2\n bank 2\n10 drawscreen\n goto 10\nvblank\n a = rand\n return\n", 3, E,
       "need 14 bytes of stack and the kernel's stack holds 13: line 3 drawscreen from bank 2 (4), line 5 the vblank "
       "line from bank 2 (4), line 6 rand from bank 2 (6)"},
      // An asm block's jsr to a line's label is a call.
      {three_levels + "300 gosub 400\n return\n400 asm\n jsr .500 ; a line of the program\nend\n return\n500 pfvline a 0 b on\n return\n",
       2, E, "line 8 gosub 400 (2), line 11 jsr .500 (2), line 14 pfvline (5)"},
      {three_levels + "300 gosub 400\n return\n400 asm\n lda #2\n JSR drawscreen ; the kernel's\nend\n return\nvblank\n pfpixel a 1 on\n return\n", 2,
       E, "need 14 bytes of stack and the kernel's stack holds 13: line 2 gosub 100 (2), line 4 gosub 200 (2), line 6 gosub "
       "300 (2), line 8 gosub 400 (2), line 12 jsr drawscreen (2), line 15 the vblank line (2), line 16 pfpixel (2)"},
      {"10 drawscreen\n gosub 100\n goto 10\n100 a = a + 1\n if a < 5 then gosub 100\n return\n", 5, W,
       "gosub 100 can reach itself (line 5 gosub 100)"},
      {"10 gosub 100\n goto 10\n100 gosub 200\n return\n200 if a >= 1 then gosub 100\n return\n", 5, W,
       "gosub 100 can reach itself (line 3 gosub 200, line 5 gosub 100)"},
  };
  for (const auto& c : cases) {
    const auto found = check_program(c.source);
    if (c.line == 0) {
      EXPECT_TRUE(found.empty()) << c.source << describe(found);
      continue;
    }
    // An ASSERT, because found[0] does not exist in an empty list. It leaves the whole test, so
    // the rows after a failing one are not run. Exactly one message is wanted: a program with
    // several deep paths is reported once, for the deepest.
    ASSERT_EQ(found.size(), 1u) << c.source << describe(found);
    EXPECT_EQ(found[0].line, c.line) << describe(found);
    EXPECT_EQ(found[0].severity, c.severity) << describe(found);
    // As in Mistakes, the words may be any part of the message, so "need 15 bytes" is enough where
    // the chain itself is not the point of the row.
    EXPECT_NE(found[0].message.find(c.words), std::string::npos) << describe(found);
  }
}

// The kernel parts a program pays for, read from its words: statements,
// conditions, values, labels and asm blocks count; remarks and the lines of
// data blocks do not.
TEST(KernelParts, NamedByTheProgramsWords) {
  // Rows differ in small ways that decide whether a routine is needed. "pfpixel 1 2 on" has
  // constants inside the playfield and needs none, while "pfpixel 40 2 on" names a column outside
  // it and gives PFPIXEL; a variable such as the 'a' in "pfhline a 5 31 on" also calls for the
  // routine. Case counts too: the label "vblank" gives VBLANK, and the register in "VBLANK = 2"
  // does not.
  const struct {
    const char* source;
    // The names of the parts differ from the words that call for them: rand, "jsr randomize" and
    // "random_steps" all give RANDOM, and "scorecolor" and "scoretable" give SCORE. An empty
    // string means that no part is needed.
    const char* parts;  // sorted, blank-separated
  } cases[] = {
      {" COLUBK = $84\n10 drawscreen\n goto 10\n", ""},
      {" pfhline a 5 31 on : pfvl 1 0 b off\n", "PFHLINE PFVLINE"},
      {" pfpixel 1 2 on : pfpixel 40 2 on\n rem pfscroll left, score, joy0up\n", "PFPIXEL"},
      // Constant arguments inside the playfield are the build's stores: no routine.
      {" pfpixel 1 2 on : pfhline 0 5 40 flip : pfvline 31 9 0\n", ""},
      {" if a then pfpixel 1 2 on : if b then pfvline 31 9 0\n if joy0up then pfhline a 5 40 flip\n", "JOY0UP PFHLINE"},
      {" if !joy0down then a = rand\n if switchbw then b = 1\n", "JOY0DOWN RANDOM SWITCHBW"},
      {" if pfhit then 10\n scorecolor = $1E\n", "PFHIT SCORE"},
      {"vblank\n score = score + 1\n return\n", "SCORE VBLANK"},
      {" asm\n jsr randomize ; not jsr pfscroll\n lda scoretable,x\nend\n", "RANDOM SCORE"},
      {" data t\n  joy0up\nend\n player0:\n  %0001\nend\n", ""},
      {" VBLANK = 2\n a = random_steps\n", "RANDOM"},
  };
  for (const auto& c : cases) {
    // Begins empty for each row, so the parts of one program cannot run into those of the next.
    std::string found;
    // Puts a blank before each name but the first. The names are neither sorted nor thinned out
    // here, so the row also tests that kernel_parts_used returns them in order and once each:
    // "score = score + 1" uses the word twice and still has to give a single SCORE.
    for (const auto part : vexmor::check::kernel_parts_used(c.source)) found += (found.empty() ? "" : " ") + std::string(part);
    EXPECT_EQ(found, c.parts) << c.source;
  }
}

// Shows what tidy_source removes and what it has to leave alone. A line that holds only blanks
// becomes empty but stays, and a carriage return, a line feed or the pair of them each end one
// line, so apart from a cut at Ctrl-Z the rows keep their number of lines and a message still
// points at the line the editor shows.
TEST(Tidy, WhitespaceThatEditorsLeave) {
  const struct {
    // A std::string because one source contains a NUL, where a plain literal would end. That row
    // gives its length, 22, by hand: 13 characters up to and including the first newline and 9 for
    // the second line. If its text is changed, the number has to follow.
    std::string source;
    // Blanks at the end are removed even where a control character hid them: the text before
    // Ctrl-Z or NUL loses its last blank too. After a NUL the line keeps its newline and the next
    // line follows, while Ctrl-Z drops all the rest, newline included. A last line without a
    // newline does not gain one.
    std::string tidy;
  } cases[] = {
      {"   a = 5 \n", "   a = 5\n"},
      {"   if a < 5 then a = 5 \t\n", "   if a < 5 then a = 5\n"},
      {" \t \nx\n", "\nx\n"},
      {"\xEF\xBB\xBF   a = 1\n", "   a = 1\n"},
      {"\tdrawscreen\n", " drawscreen\n"},
      {"10\tdrawscreen\n", "10 drawscreen\n"},
      {"10 a\t= 1\n", "10 a\t= 1\n"},  // only a tab that indents or follows the label
      {"   a = 1\r\n   b = 2", "   a = 1\n   b = 2"},
      {"   a = 1\r   b = 2\r", "   a = 1\n   b = 2\n"},  // an old Mac file: a CR alone ends a line
      {"   a = 1\r\r\n b = 2 \r", "   a = 1\n\n b = 2\n"},
      {"   a = 1 \x1a   b = 2\n", "   a = 1"},  // the compiler's input ends at Ctrl-Z
      {std::string("   a = 1 \0 b\n   c = 2\n", 22), "   a = 1\n   c = 2\n"},  // and a line at a NUL
  };
  // Compares the whole text, so a blank or line end too many fails the row just as one too few
  // does.
  for (const auto& c : cases) EXPECT_EQ(tidy_source(c.source), c.tidy) << c.source;
}

}  // namespace
