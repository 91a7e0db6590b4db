// What the dialect knows by name: statement keywords, the kernel's routines
// and RAM map, and the console registers. The compiler's dispatcher reads
// the keywords from here, and the checker (src/check) reads all of it, so a
// new keyword or kernel name is added once, here, and both see it.
//
// To extend: a statement keyword gets a row in kStatementKeywords (and a
// generator in the dispatcher, which names every Statement value); a kernel
// routine tested by `if` goes into kKernelTests; a new RAM name into
// kKernelVariables; a register into kRegisters with the use the kernel
// allows.
#pragma once

#include <string_view>

namespace vexmor::dialect {

enum class Statement {
  if_, goto_, data, on_goto, dim, for_, next, gosub, pfpixel, pfhline, pfvline, pfscroll,
  drawscreen, asm_, rem, return_, player0, player1,
};

struct StatementKeyword {
  std::string_view word;
  int letters;              // a statement word is this keyword when its first `letters` match
  Statement statement;
  bool takes_rest_of_line;  // no ":" ends it (if: the then-part; rem: the remark)
};

// Tried in this order; the first match wins. "on" also needs "goto" as its
// third word.
inline constexpr StatementKeyword kStatementKeywords[] = {
    {"if", 2, Statement::if_, true},
    {"goto", 4, Statement::goto_, false},
    {"data", 4, Statement::data, false},
    {"on", 2, Statement::on_goto, false},
    {"dim", 3, Statement::dim, false},
    {"for", 3, Statement::for_, false},
    {"next", 4, Statement::next, false},
    {"gosub", 5, Statement::gosub, false},
    {"pfpixel", 4, Statement::pfpixel, false},
    {"pfhline", 4, Statement::pfhline, false},
    {"pfvline", 4, Statement::pfvline, false},
    {"pfscroll", 4, Statement::pfscroll, false},
    {"drawscreen", 10, Statement::drawscreen, false},
    {"asm", 3, Statement::asm_, false},
    {"rem", 3, Statement::rem, true},
    {"return", 6, Statement::return_, false},
    {"player0:", 8, Statement::player0, false},
    {"player1:", 8, Statement::player1, false},
};

// Words the build command reads before the compiler sees the program: a
// "bank N" line starts a bank, and "bankN" after a jump's label names the
// bank the label is in (goto 200 bank2, gosub, then).
inline constexpr std::string_view kBankWord = "bank";
// Bank lines and bank suffixes name banks 1 to this (a 32 KB cartridge).
inline constexpr int kMaxBanks = 8;

// The label of the line the kernel calls once a frame, in the vertical
// blank, like a gosub target (the build command's hook).
inline constexpr std::string_view kFrameHook = "vblank";

// Words with a meaning inside a statement.
inline constexpr std::string_view kInnerWords[] = {"let", "then", "to", "step", "rand", "end"};

// Kernel routines a condition tests by name (`if joy0fire then ...`).
inline constexpr std::string_view kKernelTests[] = {
    "joy0up", "joy0down", "joy0left", "joy0right", "joy0fire",
    "joy1up", "joy1down", "joy1left", "joy1right", "joy1fire",
    "switchreset", "switchselect", "switchbw", "switchleftb", "switchrightb",
    "pfhit",  // the build's compiler option: the playfield pixel at pfx, pfy
};

// Kernel parts a program pays for only when it uses them: the build
// assembles part `part` (VX_USE_<part> = 1, else 0) when a word of the
// program names it: a statement's word, a label or any word of an asm
// block. A row matches a word that begins with the row's first `letters`
// characters (0: the whole word), as the compiler reads it. A routine a part
// calls is the kernel's business (kernel/kernel_code.asm).
struct KernelPart {
  std::string_view word;
  int letters;
  std::string_view part;
};

inline constexpr KernelPart kKernelParts[] = {
    {"pfpixel", 4, "PFPIXEL"},  // the statement keywords' letters (kStatementKeywords)
    {"pfhline", 4, "PFHLINE"},
    {"pfvline", 4, "PFVLINE"},
    {"pfscroll", 4, "PFSCROLL"},
    {"pfhit", 0, "PFHIT"},
    {"rand", 4, "RANDOM"},  // a value beginning with "rand", and randomize in an asm block
    {"score", 5, "SCORE"},  // the score, scorecolor and the font scoretable
    {"vblank", 0, "VBLANK"},  // drawscreen's call of the frame hook (kFrameHook)
    {"joy0right", 0, "JOY0RIGHT"}, {"joy0left", 0, "JOY0LEFT"}, {"joy0down", 0, "JOY0DOWN"},
    {"joy0up", 0, "JOY0UP"},       {"joy1right", 0, "JOY1RIGHT"}, {"joy1left", 0, "JOY1LEFT"},
    {"joy1down", 0, "JOY1DOWN"},   {"joy1up", 0, "JOY1UP"},       {"joy0fire", 0, "JOY0FIRE"},
    {"joy1fire", 0, "JOY1FIRE"},   {"switchrightb", 0, "SWITCHRIGHTB"}, {"switchleftb", 0, "SWITCHLEFTB"},
    {"switchbw", 0, "SWITCHBW"},   {"switchselect", 0, "SWITCHSELECT"}, {"switchreset", 0, "SWITCHRESET"},
    // The build's expressions call these for a product or quotient by a
    // value known only at run time (kernel/arithmetic.asm).
    {"vx_multiply", 0, "MULTIPLY"}, {"vx_divide", 0, "DIVIDE"},
};

// Objects a collision(a,b) test names.
inline constexpr std::string_view kCollisionObjects[] = {
    "player0", "player1", "missile0", "missile1", "ball", "playfield",
};

// The kernel's RAM map: names a program reads and writes, and names the
// kernel keeps for itself (which a dim must not take either).
inline constexpr std::string_view kKernelVariables[] = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "player0x", "player1x", "missile0x", "missile1x", "ballx",
    "player0y", "player1y", "missile0y", "missile1y", "bally",
    "missile0height", "missile1height", "ballheight",
    "player0pointer", "player1pointer", "player0height", "player1height",
    "score", "temp1", "temp2", "temp3", "temp4", "temp5", "temp6",
    "scorecolor", "pfx", "pfy",
    "vx_scratch", "vx_random", "vx_playfield",
};

// Kernel routines and other names a dim must not take.
inline constexpr std::string_view kKernelRoutines[] = {
    "drawscreen", "pfpixel", "pfhline", "pfvline", "pfscroll", "randomize", "scoretable",
};

enum class RegisterUse {
  program,       // the program's to write (colours, sound)
  copied,        // a RAM copy under the register's name: the kernel writes it to the TIA every frame
  shared,        // the kernel needs some bits or rewrites it every frame
  lost,          // the kernel rewrites it before it shows: a write has no effect
  breaks_frame,  // the kernel's frame timing depends on it: a write breaks the picture
  read_only,     // an input or collision register
};

// Which writes are lost and which break the frame was measured in Stella: a
// program writing each register between drawscreen calls, frame lengths and
// pictures compared with a program that does not.
struct Register {
  std::string_view name;
  RegisterUse use;
};

inline constexpr Register kRegisters[] = {
    {"VSYNC", RegisterUse::breaks_frame},  {"VBLANK", RegisterUse::breaks_frame},
    {"WSYNC", RegisterUse::lost},          {"RSYNC", RegisterUse::lost},
    {"NUSIZ0", RegisterUse::copied},       {"NUSIZ1", RegisterUse::copied},
    {"COLUP0", RegisterUse::copied},       {"COLUP1", RegisterUse::copied},
    {"COLUPF", RegisterUse::program},      {"COLUBK", RegisterUse::program},
    {"CTRLPF", RegisterUse::shared},       {"REFP0", RegisterUse::copied},
    {"REFP1", RegisterUse::copied},        {"PF0", RegisterUse::lost},
    {"PF1", RegisterUse::lost},            {"PF2", RegisterUse::lost},
    {"RESP0", RegisterUse::lost},          {"RESP1", RegisterUse::lost},
    {"RESM0", RegisterUse::lost},          {"RESM1", RegisterUse::lost},
    {"RESBL", RegisterUse::lost},          {"AUDC0", RegisterUse::program},
    {"AUDC1", RegisterUse::program},       {"AUDF0", RegisterUse::program},
    {"AUDF1", RegisterUse::program},       {"AUDV0", RegisterUse::program},
    {"AUDV1", RegisterUse::program},       {"GRP0", RegisterUse::lost},
    {"GRP1", RegisterUse::lost},           {"ENAM0", RegisterUse::lost},
    {"ENAM1", RegisterUse::lost},          {"ENABL", RegisterUse::lost},
    {"HMP0", RegisterUse::lost},           {"HMP1", RegisterUse::lost},
    {"HMM0", RegisterUse::lost},           {"HMM1", RegisterUse::lost},
    {"HMBL", RegisterUse::lost},           {"VDELP0", RegisterUse::lost},
    {"VDELP1", RegisterUse::lost},         {"VDELBL", RegisterUse::lost},
    {"RESMP0", RegisterUse::program},      {"RESMP1", RegisterUse::program},
    {"HMOVE", RegisterUse::lost},          {"HMCLR", RegisterUse::lost},
    {"CXCLR", RegisterUse::lost},
    {"CXM0P", RegisterUse::read_only},     {"CXM1P", RegisterUse::read_only},
    {"CXP0FB", RegisterUse::read_only},    {"CXP1FB", RegisterUse::read_only},
    {"CXM0FB", RegisterUse::read_only},    {"CXM1FB", RegisterUse::read_only},
    {"CXBLPF", RegisterUse::read_only},    {"CXPPMM", RegisterUse::read_only},
    {"INPT0", RegisterUse::read_only},     {"INPT1", RegisterUse::read_only},
    {"INPT2", RegisterUse::read_only},     {"INPT3", RegisterUse::read_only},
    {"INPT4", RegisterUse::read_only},     {"INPT5", RegisterUse::read_only},
    {"SWCHA", RegisterUse::read_only},     {"SWACNT", RegisterUse::shared},
    {"SWCHB", RegisterUse::read_only},     {"SWBCNT", RegisterUse::shared},
    {"INTIM", RegisterUse::read_only},     {"TIMINT", RegisterUse::read_only},
    {"TIM1T", RegisterUse::breaks_frame},  {"TIM8T", RegisterUse::breaks_frame},
    {"TIM64T", RegisterUse::breaks_frame}, {"T1024T", RegisterUse::breaks_frame},
};

}  // namespace vexmor::dialect
