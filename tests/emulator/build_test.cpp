// vexmor-build: error locations, the image checks, and what a failed build
// leaves behind. Cases that assemble need dasm and are skipped without it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "build/front/source_map.h"
#include "build/host/cartridge_build.h"
#include "build/host/process.h"
#include "vexmor/compiler.h"

namespace fs = std::filesystem;
using vexmor::tools::BuildOptions;
using vexmor::tools::SourceMap;

namespace {

// Line (1-based) of the first line of `text` that begins with `start`, or 0.
int line_beginning(const std::string& text, const std::string& start) {
  std::istringstream lines(text);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    if (line.rfind(start, 0) == 0) return n;
  }
  return 0;
}

// The map of a program as the compiler's line marks give it.
TEST(SourceMap, LabelLinesMapToPhysicalLines) {
  const std::string long_line = " a = 1" + std::string(520, ' ') + ": b = 2";
  const std::string source =
      " x = 5\n"            // 1
      " player0:\n"         // 2
      "  %00111100\n"       // 3 block line, no label
      "end\n"               // 4
      " x = 5\n"            // 5 same text as line 1
      + long_line + "\n"    // 6 compiled as two pieces
      " asm\n"              // 7
      " lda #1\n"           // 8 copied into the assembly
      "end\n"               // 9
      "20 goto 10\n";       // 10
  std::istringstream in(source);
  std::ostringstream out, err;
  std::vector<vexmor::LineMark> marks;
  vexmor::Options options;
  std::string side;
  options.side_text = &side;
  options.line_marks = &marks;
  ASSERT_EQ(vexmor::compile(in, out, err, options), 0) << err.str();
  const std::string assembly = out.str();
  const SourceMap map(source, assembly, marks);
  const struct {
    const char* label;
    int line;
  } cases[] = {{"L00", 1}, {"L01", 2}, {"L02", 5}, {"L03", 6}, {":", 6}, {"L04", 7}, {"20", 10}, {"L09", 0}};
  for (const auto& c : cases) EXPECT_EQ(map.line_of_label(c.label), c.line) << c.label;
  const int sprite_byte = line_beginning(assembly, "\t.byte   %00111100");
  EXPECT_EQ(map.line_of_asm_line(sprite_byte), 2);  // the sprite byte belongs to the player0: line
  EXPECT_EQ(map.line_of_code(sprite_byte), 2);
  const int copied = line_beginning(assembly, " lda #1");
  EXPECT_EQ(map.line_of_asm_line(copied), 7);  // the asm statement's code
  EXPECT_EQ(map.line_of_code(copied), 8);      // the block's own line
  const int jump = line_beginning(assembly, "\tJMP .10");
  EXPECT_EQ(map.line_of_asm_line(jump), 10);
  EXPECT_EQ(map.first_asm_use(".10"), jump);
  EXPECT_EQ(map.last_line(), 10);
}

// The ROM space a build reports left, or -1.
long rom_left(const std::string& report) {
  const auto at = report.find(" bytes of ROM space left");
  if (at == std::string::npos) return -1;
  const auto start = report.rfind(' ', at - 1) + 1;
  return std::stol(report.substr(start, at - start));
}

class BuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vexmor::tools::on_path("dasm")) GTEST_SKIP() << "dasm is not installed";
    // The process's own folder: runs of the same test at once (two builds' suites) must not share it.
    dir_ = fs::temp_directory_path() / ("vexmor_build_test_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Builds `source` as game.bas; returns the exit status, the report in `report_`.
  int build(const std::string& source, BuildOptions options = {}) {
    std::ofstream(dir_ / "game.bas", std::ios::binary) << source;
    options.source = (dir_ / "game.bas").string();
    options.output = (dir_ / "game.bin").string();
    options.kernel_dir = VEXMOR_KERNEL_DIR;
    std::ostringstream report;
    const int status = vexmor::tools::build_cartridge(options, report);
    report_ = report.str();
    return status;
  }
  std::string at(int line) const { return (dir_ / "game.bas").string() + ":" + std::to_string(line) + ": "; }
  // Whether a report line about `line` (at `column`, when one is given) holds `text`.
  bool reports(int line, const std::string& text, int column = 0) const {
    const std::string prefix = (dir_ / "game.bas").string() + ":" + std::to_string(line) + ":" +
                               (column > 0 ? std::to_string(column) + ":" : "");
    std::istringstream lines(report_);
    for (std::string l; std::getline(lines, l);) {
      if (l.rfind(prefix, 0) == 0 && l.find(text, prefix.size()) != std::string::npos) return true;
    }
    return false;
  }

  fs::path dir_;
  std::string report_;
};

TEST_F(BuildTest, ErrorsNameThePhysicalSourceLine) {
  const struct {
    const char* source;
    int line;
    const char* message;
  } cases[] = {
      // the compiler's label L02 is line 7: block lines get no label
      {" x = 5\n player0:\n  %00111100\n  %01000010\nend\n10 y = 1\n next\n", 7, "error: next without for"},
      // a jump to a label no line has
      {" x = 5\n goto 77\n", 2, "error: no line has the label '77'"},
      // DASM: a bad instruction inside an asm block names its own line
      {" x = 5\n asm\n  bogus 1\nend\n y = 2\n", 3, "error: this asm-block line is not a 6502 instruction"},
      // ... also when an earlier line of the block reads the same
      {" asm\n  nop\n  bogus 1\n  bogus 1\nend\n", 4, "error: this asm-block line is not a 6502 instruction"},
      // a carriage return alone ends a line, as editors show it
      {" x = 5\n y = 1\r2 : next\n", 3, "error: no statement stands before this ':'"},
      // an input test the kernel does not have
      {" x = 5\n if joytest then 10\n10 drawscreen\n", 2, "error: there is no input test 'joytest'"},
      // a tab indent is a blank: the number is no longer in the label's column
      {"\tdrawscreen\n\t10 x=1\n", 2, "error: '10' looks like a label"},
      {" x = 5\n dim speed=a:x=speed\n", 2, "error: a dim takes the rest of its line"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(build(c.source), 1) << c.source;
    EXPECT_TRUE(reports(c.line, c.message)) << report_;
    EXPECT_FALSE(fs::exists(dir_ / "game.bin"));
  }
}

TEST_F(BuildTest, SuccessWritesAFullImageWithListingAndSymbols) {
  ASSERT_EQ(build(" COLUBK = $46\n player0x = 50\n10 drawscreen\n goto 10\n"), 0) << report_;
  EXPECT_EQ(report_.find("warning"), std::string::npos) << report_;
  EXPECT_EQ(fs::file_size(dir_ / "game.bin"), 4096u);
  EXPECT_TRUE(fs::exists(dir_ / "game.lst"));
  EXPECT_TRUE(fs::exists(dir_ / "game.sym"));
  EXPECT_GE(rom_left(report_), 2400) << report_;
}

TEST_F(BuildTest, WarnsAboutNamesThatReadAsKeywords) {
  // "remaining = 3" compiles, silently, as a remark; "gotox = 2" as a goto.
  build(" x = 5\n remaining = 3\n x = 1 : gotox = 2\n rem total = 1\n10 drawscreen\n goto 10\n");
  EXPECT_TRUE(reports(2, "warning: 'remaining' begins like the keyword 'rem'")) << report_;
  EXPECT_TRUE(reports(3, "warning: 'gotox' begins like the keyword 'goto'")) << report_;
  EXPECT_FALSE(reports(4, "")) << report_;
}

TEST_F(BuildTest, FailureRemovesTheOldImage) {
  ASSERT_EQ(build("10 drawscreen\n goto 10\n"), 0) << report_;
  EXPECT_EQ(build("10 drawscreen\n goto 20\n"), 1);
  for (const char* name : {"game.bin", "game.lst", "game.sym"}) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
}

// The kernel carries the parts the program uses, and a routine's callees;
// an input test brings the rest of its chain (so it takes as long as ever).
TEST_F(BuildTest, KernelCarriesOnlyTheUsedParts) {
  const struct {
    const char* source;
    std::vector<const char*> present, absent;
  } cases[] = {
      {"10 drawscreen\n goto 10\n",
       {"drawscreen", "vx_motion"},
       {"pfpixel", "pfhit", "randomize", "joy1up", "switchreset", "joy0fire", "vx_font_p0"}},
      {" pfhline a 5 31 on\n pfvline 3 0 10 on\n if joy0down then a = 1\n",
       {"pfhline", "pfpixel", "vx_order_ends", "joy0down", "joy0up", "joy1up"},
       {"pfvline", "pfscroll", "pfhit", "joy0right", "joy0left", "vx_font_p0"}},
      {" score = 5\n if switchleftb then a = 1\n asm\n jsr randomize\nend\n",
       {"vx_font_p0", "vx_font_p1", "switchleftb", "switchreset", "randomize"},
       {"switchrightb", "pfpixel"}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(build(c.source), 0) << report_;
    std::ifstream in(dir_ / "game.sym");
    std::set<std::string> symbols;
    for (std::string name, rest; in >> name && std::getline(in, rest);) symbols.insert(name);
    for (const char* name : c.present) EXPECT_TRUE(symbols.count(name)) << c.source << " lacks " << name;
    for (const char* name : c.absent) EXPECT_FALSE(symbols.count(name)) << c.source << " has " << name;
  }
}

TEST_F(BuildTest, ProgramTooLargeForTheCartridge) {
  std::string source = " data big\n";
  for (int i = 0; i < 400; ++i) source += "  1, 2, 3, 4, 5, 6, 7, 8, 9, 10\n";
  source += "end\n10 drawscreen\n goto 10\n";
  EXPECT_EQ(build(source), 1);
  EXPECT_NE(report_.find("bytes too large for the cartridge"), std::string::npos) << report_;
  EXPECT_FALSE(fs::exists(dir_ / "game.bin"));
}

// A program with many forward smart branches, then a data table of `bytes`
// (at least 1) bytes. DASM's early passes count each forward branch at its long length
// (3 bytes more than the short one the last pass takes).
std::string branchy_program(long bytes) {
  std::string source;
  for (int i = 0; i < 150; ++i) {
    const std::string label = std::to_string(1000 + i);
    source += " if a = " + std::to_string(i) + " then " + label + "\n" + label + " b = 1\n";
  }
  source += " data big\n";
  for (long i = 0; i < bytes; ++i) source += i % 16 == 0 ? (i ? "\n  7" : "  7") : ", 7";
  return source + "\nend\n10 drawscreen\n goto 10\n";
}

TEST_F(BuildTest, SizeCheckDecidesOnTheRealSize) {
  ASSERT_EQ(build(branchy_program(1)), 0) << report_;
  const long space = rom_left(report_);
  ASSERT_GT(space, 2) << report_;
  const struct {
    long extra;        // data bytes beyond the free space
    const char* says;  // the report's line
  } cases[] = {
      {-2, "2 bytes of ROM space left"},
      {0, "0 bytes of ROM space left"},
      {1, "error: the program is 1 bytes too large for the cartridge"},
      {2, "error: the program is 2 bytes too large for the cartridge"},
  };
  for (const auto& c : cases) {
    const int status = build(branchy_program(1 + space + c.extra));
    EXPECT_EQ(status, c.extra > 0 ? 1 : 0) << c.extra << ": " << report_;
    EXPECT_NE(report_.find(c.says), std::string::npos) << c.extra << ": " << report_;
    EXPECT_EQ(fs::exists(dir_ / "game.bin"), c.extra <= 0) << c.extra;
  }
}

TEST_F(BuildTest, FilesInTheWorkingFolderAreNotIncluded) {
  // DASM looks in its working folder first: a stray side file where the
  // user runs the build must not replace the program's own.
  std::ofstream(dir_ / "vexmor_variable_redefs.h") << " bogus instruction\n";
  const auto previous = fs::current_path();
  fs::current_path(dir_);
  const int status = build(" dim speed = a\n speed = 3\n10 drawscreen\n goto 10\n");
  fs::current_path(previous);
  EXPECT_EQ(status, 0) << report_;
}

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(BuildTest, WhitespaceVariantsBuildTheIdenticalImage) {
  const std::string tidy = " COLUBK = $84\n player0x = 60\n\n10 drawscreen\n if joy0left then player0x = player0x - 1\n goto 10\n";
  ASSERT_EQ(build(tidy), 0) << report_;
  const std::string image = file_bytes(dir_ / "game.bin");
  const char* variants[] = {
      " COLUBK = $84 \n player0x = 60\t\n \t \n10 drawscreen  \n if joy0left then player0x = player0x - 1 \n goto 10\n",
      "\tCOLUBK = $84\n\tplayer0x = 60\n\t\n10\tdrawscreen\n\tif joy0left then player0x = player0x - 1\n\tgoto 10\n",
      "\xEF\xBB\xBF COLUBK = $84\r\n player0x = 60\r\n\r\n10 drawscreen\r\n if joy0left then player0x = player0x - 1\r\n goto 10\r\n",
  };
  for (const char* variant : variants) {
    ASSERT_EQ(build(variant), 0) << variant << report_;
    EXPECT_EQ(report_.find("warning"), std::string::npos) << report_;
    EXPECT_TRUE(file_bytes(dir_ / "game.bin") == image) << variant;
  }
}

// What DASM reports is said in BASIC terms, on the BASIC line, and never
// points into the kernel.
TEST_F(BuildTest, AssemblerMessagesSayWhatToDo) {
  std::string far = "10 drawscreen\n if a = 1 then 20\n";
  for (int i = 0; i < 40; ++i) far += " pfpixel " + std::to_string(i % 32) + " 2 on\n";
  far += "20 goto 10\n";
  std::string long_then = "10 drawscreen\n if a = 1 then score = score + 1";
  for (int i = 0; i < 6; ++i) long_then += " : score = score + 1";
  long_then += "\n goto 10\n";
  BuildOptions short_branches;
  short_branches.smart_branching = false;
  const struct {
    std::string source;
    BuildOptions options;
    int line, column;
    const char* words;
  } cases[] = {
      {far, short_branches, 2, 2, "build without --no-smartbranching, or add 'rem smartbranching on'"},
      {" rem smartbranching off\n" + far, {}, 3, 2,
       "since 'rem smartbranching off' on line 1 makes branches short; remove that remark"},
      {long_then, {}, 2, 11, "jump to a labelled line instead: 'if a = 1 then 200'"},
      // a name an asm block uses is reported on its own line
      {" asm\n lda #1\n sta colubk\nend\n", {}, 3, 6, "register names are upper case; write 'COLUBK'"},
      {" scroe = 5\n", {}, 1, 2, "did you mean 'score'?"},
      {"10 gosub 100\n gosub 100\n gosub 100\n gosub 100\n gosub 100\n goto 10\n100 return\n", {}, 5, 2,
       "in the order they stand in the file"},
      {"10 drawscreen\n a = 1 : return\n goto 10\n", {}, 2, 10, "return without gosub"},
      // two assembler errors of one line: one message
      {" x = y(9)\n", {}, 1, 6, "a value in this statement is not a number"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(build(c.source, c.options), 1) << c.source;
    EXPECT_TRUE(reports(c.line, c.words, c.column)) << report_;
    EXPECT_EQ(report_.find(at(c.line)), std::string::npos) << "a message without a column: " << report_;
    EXPECT_EQ(std::count(report_.begin(), report_.end(), '\n'), 1) << "one slip, one message: " << report_;
    EXPECT_EQ(report_.find("kernel/"), std::string::npos) << report_;
    EXPECT_EQ(report_.find("game.bas: error"), std::string::npos) << "a message without a line: " << report_;
  }
  EXPECT_EQ(build(far), 0) << report_;  // smart branching is on by default
}

TEST_F(BuildTest, StrictTurnsWarningsIntoErrors) {
  const std::string source = " if a > 5 then 10\n10 drawscreen\n goto 10\n";
  EXPECT_EQ(build(source), 0) << report_;
  EXPECT_TRUE(reports(1, "warning: '>' also holds when the two sides are equal")) << report_;
  BuildOptions strict;
  strict.strict = true;
  EXPECT_EQ(build(source, strict), 1);
  EXPECT_TRUE(reports(1, "error: '>' also holds when the two sides are equal")) << report_;
  EXPECT_FALSE(fs::exists(dir_ / "game.bin"));
}

TEST_F(BuildTest, RunWithoutADisplaySaysSoAtOnce) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const std::string saved_display = display ? display : "", saved_wayland = wayland ? wayland : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  BuildOptions run;
  run.run = true;
  const int status = build("10 drawscreen\n goto 10\n", run);
  if (display) setenv("DISPLAY", saved_display.c_str(), 1);
  if (wayland) setenv("WAYLAND_DISPLAY", saved_wayland.c_str(), 1);
  EXPECT_EQ(status, 1);
  EXPECT_NE(report_.find("vexmor-build: error: --run needs"), std::string::npos) << report_;
  EXPECT_FALSE(fs::exists(dir_ / "game.bin"));
}

}  // namespace
