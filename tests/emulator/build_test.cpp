// vexmor-build: error locations, the image checks, and what a failed build
// leaves behind. Cases that assemble need dasm and are skipped without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cartridge_build.h"
#include "process.h"
#include "source_map.h"

namespace fs = std::filesystem;
using vexmor::tools::BuildOptions;
using vexmor::tools::SourceMap;

namespace {

TEST(SourceMap, LabelLinesMapToPhysicalLines) {
  const std::string long_line = " a = 1" + std::string(520, ' ') + ": b = 2";
  const std::string source =
      " x = 5\n"            // 1
      " player0:\n"         // 2
      "  %00111100\n"       // 3 block line, no label
      "end\n"               // 4
      " x = 5\n"            // 5 same text as line 1
      + long_line + "\n"    // 6 compiled as two pieces
      "20 goto 10\n";       // 7
  const std::string assembly =
      ".L00 ;  x = 5\n\n\tLDA #5\n"
      ".L01 ;  player0:\n\n\t.byte %00111100\n"
      ".L02 ;  x = 5\n\n"
      ".L03 ;  a = 1\n\n"
      ".L04 ; : b = 2\n\n"
      ".20 ; 20 goto 10\n\n\tJMP .10\n";
  const SourceMap map(source, assembly);
  const struct {
    const char* label;
    int line;
  } cases[] = {{"L00", 1}, {"L01", 2}, {"L02", 5}, {"L03", 6}, {"L04", 6}, {"20", 7}, {"L09", 0}};
  for (const auto& c : cases) EXPECT_EQ(map.line_of_label(c.label), c.line) << c.label;
  EXPECT_EQ(map.line_of_asm_line(6), 2);  // the sprite byte belongs to the player0: line
  EXPECT_EQ(map.line_of_asm_line(15), 7);
  EXPECT_EQ(map.first_asm_use(".10"), 15);
  EXPECT_EQ(map.last_line(), 7);
}

class BuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vexmor::tools::on_path("dasm")) GTEST_SKIP() << "dasm is not installed";
    dir_ = fs::temp_directory_path() / ("vexmor_build_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Builds `source` as game.bas; returns the exit status, the report in `report_`.
  int build(const std::string& source) {
    std::ofstream(dir_ / "game.bas") << source;
    BuildOptions options;
    options.source = (dir_ / "game.bas").string();
    options.output = (dir_ / "game.bin").string();
    options.kernel_dir = VEXMOR_KERNEL_DIR;
    std::ostringstream report;
    const int status = vexmor::tools::build_cartridge(options, report);
    report_ = report.str();
    return status;
  }
  std::string at(int line) const { return (dir_ / "game.bas").string() + ":" + std::to_string(line) + ": "; }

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
      // DASM: a jump to a label no line has
      {" x = 5\n goto 77\n", 2, "error: no line has the label '77'"},
      // DASM: a bad instruction inside an asm block names its own line
      {" x = 5\n asm\n  bogus 1\nend\n y = 2\n", 3, "error: Unknown Mnemonic"},
      // DASM: an input test the kernel does not have
      {" x = 5\n if joytest then 10\n10 drawscreen\n", 2, "error: unknown name 'joytest'"},
      // a tab-indented line: the warning and the error both point at it
      {" x = 5\n\ty = 3\n", 2, "warning: line starts with a tab"},
      {"\tdrawscreen\n\t10 x=1\n", 2, "error: Unknown Mnemonic '10'"},
      // DASM rejects an alias in the side file: the dim line that made it
      {" x = 5\n dim speed=a:x=speed\n", 2, "error: in a dim alias"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(build(c.source), 1) << c.source;
    EXPECT_NE(report_.find(at(c.line) + c.message), std::string::npos) << report_;
    EXPECT_FALSE(fs::exists(dir_ / "game.bin"));
  }
}

TEST_F(BuildTest, SuccessWritesAFullImageWithListingAndSymbols) {
  ASSERT_EQ(build(" COLUBK = $46\n player0x = 50\n10 drawscreen\n goto 10\n"), 0) << report_;
  EXPECT_EQ(report_.find("warning"), std::string::npos) << report_;
  EXPECT_EQ(fs::file_size(dir_ / "game.bin"), 4096u);
  EXPECT_TRUE(fs::exists(dir_ / "game.lst"));
  EXPECT_TRUE(fs::exists(dir_ / "game.sym"));
  const auto at = report_.find(" bytes of ROM space left");
  ASSERT_NE(at, std::string::npos) << report_;
  const auto start = report_.rfind(' ', at - 1) + 1;
  EXPECT_GE(std::stoi(report_.substr(start, at - start)), 2400) << report_;
}

TEST_F(BuildTest, WarnsAboutNamesThatReadAsKeywords) {
  // "remaining = 3" compiles, silently, as a remark; "gotox = 2" as a goto.
  build(" x = 5\n remaining = 3\n x = 1 : gotox = 2\n rem total = 1\n10 drawscreen\n goto 10\n");
  EXPECT_NE(report_.find(at(2) + "warning: 'remaining' begins like the keyword 'rem'"), std::string::npos) << report_;
  EXPECT_NE(report_.find(at(3) + "warning: 'gotox' begins like the keyword 'goto'"), std::string::npos) << report_;
  EXPECT_EQ(report_.find(at(4)), std::string::npos) << report_;
}

TEST_F(BuildTest, FailureRemovesTheOldImage) {
  ASSERT_EQ(build("10 drawscreen\n goto 10\n"), 0) << report_;
  EXPECT_EQ(build("10 drawscreen\n goto 20\n"), 1);
  for (const char* name : {"game.bin", "game.lst", "game.sym"}) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
}

TEST_F(BuildTest, ProgramTooLargeForTheCartridge) {
  std::string source = " data big\n";
  for (int i = 0; i < 320; ++i) source += "  1, 2, 3, 4, 5, 6, 7, 8, 9, 10\n";
  source += "end\n10 drawscreen\n goto 10\n";
  EXPECT_EQ(build(source), 1);
  EXPECT_NE(report_.find("bytes too large for the cartridge"), std::string::npos) << report_;
  EXPECT_FALSE(fs::exists(dir_ / "game.bin"));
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

}  // namespace
