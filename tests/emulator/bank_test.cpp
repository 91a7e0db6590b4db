// Bank-switched cartridges: the messages about banks (front end, no DASM),
// image sizes, and the space of a full bank (with DASM, run in Stella).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "build/front/bank_plan.h"
#include "build/front/cartridge_front.h"
#include "build/host/cartridge_build.h"
#include "build/host/process.h"
#include "harness/stella_run.h"

namespace fs = std::filesystem;
using namespace vexmor::tools;

namespace {

// Joins the diagnostics one to a line, each formatted under the made-up file name g.bas. That is
// why the expected messages below start with "g.bas:" although no such file exists.
std::string errors_of(const FrontEndResult& front) {
  std::string text;
  for (const auto& d : front.diagnostics) text += format_diagnostic("g.bas", d) + "\n";
  return text;
}

TEST(BankErrors, OnTheirLinesSayingWhatToWrite) {
  const struct {
    const char* source;
    // Searched for as a substring, so an entry may stop before the end of the real message, and
    // further diagnostics beside it do not fail the case.
    const char* message;  // expected in the report
  } cases[] = {
      {" goto 10\n bank 2\n10 drawscreen\n", "g.bas:1:7: error: label '10' is in bank2: add 'bank2' ('goto 10 bank2')"},
      {" bank 2\n gosub 10\n bank 3\n10 return\n", "g.bas:2:8: error: label '10' is in bank3: add 'bank3' ('gosub 10 bank3')"},
      {" if a then loop\n bank 2\nloop drawscreen\n", "g.bas:1:12: error: label 'loop' is in bank2: add 'bank2' ('then loop bank2')"},
      {" goto 10 bank3\n bank 2\n10 drawscreen\n bank 3\n", "g.bas:1:7: error: label '10' is in bank2, not in bank3: write '10 bank2'"},
      {"10 drawscreen\n bank 2\n goto 10 bank2\n", "g.bas:3:7: error: label '10' is in bank1, not in bank2: write '10 bank1'"},
      {" on a goto 10 20\n bank 2\n10 drawscreen\n20 drawscreen\n",
       "g.bas:1:12: error: label '10' is in bank2, and on ... goto reaches only labels of its own bank (bank 1)"},
      {" goto 10 bank9\n", "g.bas:1:10: error: 'bank9' names no bank: banks are bank1 to bank8"},
      {" goto 99 bank2\n bank 2\n", "g.bas:1:7: error: no line has the label '99'"},
      {" bank 9\n", "g.bas:1:2: error: bank 9 does not exist: bank lines number banks 2 to 8"},
      {" bank 1\n", "g.bas:1:2: error: bank 1 does not exist"},
      {" bank 3\n bank 2\n", "g.bas:2:2: error: bank 2 comes after bank 3: banks must come in increasing order"},
      {" bank 2\n bank 2\n", "g.bas:2:2: error: bank 2 comes after bank 2"},
      {"10 a = 1\n bank 2\n10 a = 2\n", "g.bas:3:1: error: label '10' is already a label in bank 1"},
      {" for i = 1 to 3\n bank 2\n next\n", "g.bas:2:2: error: a for loop is still open at bank 2"},
      {" bank 2 : a = 1\n", "g.bas:1:2: error: a bank line is 'bank N' alone"},
      {" bank two\n", "g.bas:1:2: error: a bank line is 'bank N' alone"},
      {" x = t[1]\n bank 2\n data t\n 1, 2\nend\n",
       "g.bas:1:6: error: the data table 't' is in bank 2: a line reads the tables of its own bank only"},
      // a compiler message in a later bank keeps its physical line
      {" a = 1\n bank 2\n player0:\n %1\nend\n next\n", "g.bas:6:2: error: next without for"},
  };
  for (const auto& c : cases) {
    // Only the front end runs here, so these cases need neither DASM nor a folder on disk.
    const auto front = compile_cartridge_sources(c.source, {});
    EXPECT_FALSE(front.ok) << c.source;
    EXPECT_NE(errors_of(front).find(c.message), std::string::npos) << c.source << errors_of(front);
  }
}

TEST(BankPlan, RewritesOnlyWhatItMust) {
  const std::string source =
      " a = 1 : rem bank 2 goto 10 bank2\r\n"  // a remark, a carriage return: untouched
      "10 goto 10 bank1\n"                      // own bank: the suffix goes
      " gosub 20 bank2 : if a then 20 bank2\n"  // far: stubs, reached the same way from one bank
      "20 bank 2\n"
      " data t\n"
      "  goto 10\n"                             // a data line is no jump
      "end\n";
  const BankPlan plan = plan_banks(source);
  // Fatal, because the checks below mean nothing for a rejected plan. The streamed errors[0] is
  // evaluated only when the assertion fails, that is, when there is at least one error.
  ASSERT_TRUE(plan.errors.empty()) << plan.errors[0].message;
  // The comparison covers the whole text, carriage return included. Seven lines go in and seven
  // come out: the bank line turns into a remark in place instead of vanishing, so the lines after
  // it keep their numbers.
  EXPECT_EQ(plan.source,
            " a = 1 : rem bank 2 goto 10 bank2\r\n"
            "10 goto 10\n"
            " goto vx_far_0 : if a then goto vx_far_1\n"
            "20 rem bank 2\n"
            " data t\n"
            "  goto 10\n"
            "end\n");
  EXPECT_EQ(plan.banks, 2);
  // Fatal, since far[0] and far[1] are indexed next.
  ASSERT_EQ(plan.far.size(), 2u);
  // The index matches the stub's number: vx_far_0 stands for the gosub and vx_far_1 for the jump
  // after then. Both are entered by goto in the rewritten source, so this flag is what still tells
  // a call from a jump.
  EXPECT_TRUE(plan.far[0].call);
  EXPECT_FALSE(plan.far[1].call);
  EXPECT_EQ(plan.far[1].to_bank, 2);
  const std::string plain = "10 drawscreen\n goto 10\n";
  // With no bank lines and no suffixes, the source must come through byte for byte.
  EXPECT_EQ(plan_banks(plain).source, plain);
  // the compiler stops reading at a Ctrl-Z, and so does the plan
  const BankPlan cut = plan_banks("10 goto 10 bank1\n\x1a bank 2\n");
  // Were the text behind the Ctrl-Z read, its bank line would make this 2. The next check shows
  // that this tail is still copied out unchanged.
  EXPECT_EQ(cut.banks, 1);
  EXPECT_EQ(cut.source, "10 goto 10\n\x1a bank 2\n");
}

// Gives each test a scratch folder in which build() writes game.bas and game.bin. Every build
// reuses those two names and replaces report_, so a test has to read a figure, report or image it
// wants to keep before it builds again.
class FullBank : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here returns before dir_ is set and keeps the test body from running. TearDown still
    // runs, with an empty path that removes nothing.
    if (!on_path("dasm")) GTEST_SKIP() << "dasm is not installed";
    // The process id keeps test processes running at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("vexmor_bank_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The error_code overload reports a failed removal through ec instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // `rom` is --rom's value; empty: no --rom.
  int build(const std::string& source, std::string_view rom = "") {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the build reads it.
    std::ofstream(dir_ / "game.bas") << source;
    BuildOptions options;
    options.source = (dir_ / "game.bas").string();
    options.output = (dir_ / "game.bin").string();
    options.kernel_dir = VEXMOR_KERNEL_DIR;
    // A value of -1 matches neither status the tests expect, 0 or 1, so a rejected size cannot
    // pass for a build result. report_ then still holds the previous build's text.
    if (!rom.empty() && !vexmor::tools::set_rom_size(options, rom)) return -1;
    std::ostringstream report;
    const int status = build_cartridge(options, report);
    report_ = report.str();
    return status;
  }

  // Bank 2 holds forward branches (DASM's first pass counts them long, the
  // last short) and a table of `bytes` bytes, read by a call from bank 1;
  // bank 3 follows. With `hook`, bank 1 has a vblank line, whose entry takes
  // room in every bank.
  static std::string program(int bytes, bool hook = false) {
    // The variable a becomes 1 only after the gosub has returned, and i = 0 makes the later tab[i]
    // read the table's first byte. The emulator run checks both effects.
    std::string source = " rem smartbranching on\n gosub 100 bank2\n a = 1\n10 drawscreen\n goto 10\n" +
                         std::string(hook ? "vblank f = f + 1\n return\n" : "") + " bank 2\n100 i = 0\n";
    for (int k = 0; k < 100; ++k) {
      // Each branch targets the very next line, so c = c + 1 runs whether or not it is taken. The
      // labels 200 to 299 stay clear of 10, 100 and 900 used elsewhere in the program.
      source += " if a = " + std::to_string(k) + " then " + std::to_string(200 + k) + "\n" + std::to_string(200 + k) + " c = c + 1\n";
    }
    source += " b = tab[i]\n return\n data tab\n";
    // Writes rows of up to 40 values, the last one shorter: 90 bytes give rows of 40, 40 and 10.
    // The inner loop starts at i + 1 because the row already opens with its first 7.
    for (int i = 0; i < bytes; i += 40) {
      std::string line = "  7";
      for (int j = i + 1; j < std::min(bytes, i + 40); ++j) line += ",7";
      source += line + "\n";
    }
    return source + "end\n bank 3\n900 return\n";
  }

  // Reads the number after "bank N: " in the last report; stol stops at the first character that
  // is no digit. The colon keeps errors such as "bank 2 is 1 bytes too large" from matching.
  // Without such an entry the result is -99999, which no expected figure equals.
  long left_in_bank(int bank) const {
    const std::string key = "bank " + std::to_string(bank) + ": ";
    const auto at = report_.find(key);
    return at == std::string::npos ? -99999 : std::stol(report_.substr(at + key.size()));
  }

  fs::path dir_;
  std::string report_;
};

TEST_F(FullBank, SpaceCountsToTheLastByte) {
  // With a vblank line too: its entry's 15 bytes are not free.
  for (const bool hook : {false, true}) {
    // A one-byte table measures the free room, so a table of 1 + left bytes must fill the bank
    // exactly and 2 + left must be one byte over. If left were 2000, 2001 bytes would fit and 2002
    // would not. The hook changes the room, hence a new measurement each round.
    ASSERT_EQ(build(program(1, hook)), 0) << report_;
    const long left = left_in_bank(2);
    ASSERT_EQ(build(program(1 + static_cast<int>(left), hook)), 0) << "vblank line: " << hook << "\n" << report_;
    EXPECT_EQ(left_in_bank(2), 0) << report_;
    EXPECT_EQ(build(program(2 + static_cast<int>(left), hook)), 1) << "vblank line: " << hook << "\n" << report_;
    EXPECT_NE(report_.find("error: bank 2 is 1 bytes too large"), std::string::npos) << report_;
  }

  ASSERT_EQ(build(program(1)), 0) << report_;
  // Three banks are used, but the image has four of 4096 bytes each.
  EXPECT_EQ(fs::file_size(dir_ / "game.bin"), 16384u);
  EXPECT_NE(report_.find("16 KB cartridge (F6, 4 banks)"), std::string::npos) << report_;
  const long left = left_in_bank(2);
  ASSERT_GT(left, 1500) << report_;
  const long bank1 = left_in_bank(1);

  ASSERT_EQ(build(program(1 + static_cast<int>(left))), 0) << report_;
  EXPECT_EQ(left_in_bank(2), 0) << report_;
  // Both programs have the same bank 1, so filling bank 2 must not change its figure.
  EXPECT_EQ(left_in_bank(1), bank1) << report_;
  // Stella is optional: without it the size checks before and after this block still run.
  if (on_path("stella")) {
    vexmor::emulator::RunRequest run;
    run.source = (dir_ / "game.bas").string();
    run.frames = 10;
    run.work_dir = (dir_ / "run").string();
    const auto result = vexmor::emulator::run_program(run);
    ASSERT_TRUE(result.ok) << result.error;
    // Shows that the call into bank 2 came back to bank 1.
    EXPECT_EQ(result.value("a"), 1);
    // Every table byte is 7, so this shows the read reached the table in the full bank.
    EXPECT_EQ(result.value("b"), 7);
    // The first frames, up to number 3, may have another line count; later ones may not.
    for (const int frame : result.odd_frames) EXPECT_LE(frame, 3) << "frame " << frame << " is not 262 lines";
  }

  for (const int over : {1, 400}) {  // 400: into bank 3's place
    EXPECT_EQ(build(program(1 + over + static_cast<int>(left))), 1);
    // Compares the whole report, so nothing else may be printed beside this one error.
    EXPECT_EQ(report_, (dir_ / "game.bas").string() + ": error: bank 2 is " + std::to_string(over) +
                           " bytes too large for its 4 KB: move lines into another bank\n");
    // The successful build of the full bank left a game.bin here, so a failed build has to remove
    // the older image too.
    EXPECT_FALSE(fs::exists(dir_ / "game.bin"));
  }

  // A bank after an overflowing one is still measured: both are named.
  std::string two_full = program(1 + 400 + static_cast<int>(left)) + " data big\n";
  std::string row = "  7";
  for (int j = 1; j < 40; ++j) row += ",7";
  // 110 rows of 40 bytes make 4400, more than a 4096-byte bank holds, so bank 3 overflows whatever
  // else is in it.
  for (int i = 0; i < 110; ++i) two_full += row + "\n";
  EXPECT_EQ(build(two_full + "end\n"), 1);
  // Still exactly 400: what bank 3 has too much is not added to bank 2's figure.
  EXPECT_NE(report_.find("error: bank 2 is 400 bytes too large"), std::string::npos) << report_;
  EXPECT_NE(report_.find("error: bank 3 is "), std::string::npos) << report_;
  EXPECT_EQ(report_.find("DASM"), std::string::npos) << report_;
}

TEST_F(FullBank, ImageSizeFromTheHighestBank) {
  const struct {
    // The highest bank number used. Sizes go up to the next of 2, 4 or 8 banks, so 3 gives the
    // same image as 4, and 5 the same as 8.
    int banks;
    std::uintmax_t bytes;
    const char* summary;
  } cases[] = {
      {2, 8192, "8 KB cartridge (F8, 2 banks)"},
      {3, 16384, "16 KB cartridge (F6, 4 banks)"},
      {4, 16384, "16 KB cartridge (F6, 4 banks)"},
      {5, 32768, "32 KB cartridge (F4, 8 banks)"},
      {8, 32768, "32 KB cartridge (F4, 8 banks)"},
  };
  for (const auto& c : cases) {
    std::string source = "10 drawscreen\n goto 10\n";
    for (int bank = 2; bank <= c.banks; ++bank) source += " bank " + std::to_string(bank) + "\n a = 1\n";
    ASSERT_EQ(build(source), 0) << report_;
    EXPECT_EQ(fs::file_size(dir_ / "game.bin"), c.bytes) << c.banks << " banks";
    EXPECT_NE(report_.find(c.summary), std::string::npos) << report_;
  }
}

TEST_F(FullBank, RomSizeForcedOrTooSmall) {
  // The program's three banks would get 16 KB by themselves. The forced size doubles that, and the
  // report then lists bank 8 although the source never names it.
  ASSERT_EQ(build(program(1), "32k"), 0) << report_;
  EXPECT_EQ(fs::file_size(dir_ / "game.bin"), 32768u);
  EXPECT_NE(report_.find("bank 8: "), std::string::npos) << report_;
  ASSERT_EQ(build("10 drawscreen\n goto 10\n", "8k"), 0) << report_;
  EXPECT_EQ(fs::file_size(dir_ / "game.bin"), 8192u);
  // Bank 2 is left out on purpose: the highest number counts, not how many bank lines there are.
  EXPECT_EQ(build(" a = 1\n bank 3\n", "8k"), 1);
  EXPECT_NE(report_.find("game.bas:2:2: error: --rom 8k holds banks 1 to 2: build without --rom or with --rom 16k"),
            std::string::npos)
      << report_;
}

// A 2 KB image: the reset vector and the kernel in its last 2 KB's
// addresses ($F800-$FFFF, the console mirrors it at $F000), a program too
// large for it told to drop the option, and bank lines refused.
TEST_F(FullBank, TwoKilobyteCartridge) {
  ASSERT_EQ(build("10 drawscreen\n goto 10\n", "2k"), 0) << report_;
  ASSERT_EQ(fs::file_size(dir_ / "game.bin"), 2048u);
  EXPECT_NE(report_.find("game.bin: 2 KB cartridge, "), std::string::npos) << report_;
  std::ifstream in(dir_ / "game.bin", std::ios::binary);
  const std::string image((std::istreambuf_iterator<char>(in)), {});
  // The 6502 takes its reset address from $FFFC and $FFFD, low byte first. An image starting at
  // $F800 has them at offset 0x7FC, as $F800 + $7FC = $FFFC. The casts keep a byte of 0x80 or more
  // from becoming negative where char is signed.
  const int reset = static_cast<unsigned char>(image[0x7FC]) | static_cast<unsigned char>(image[0x7FD]) << 8;
  EXPECT_GE(reset, 0xF800);
  std::string big = " data big\n";
  // The table's 1500 bytes alone would fit in 2 KB; together with the kernel they do not.
  for (int i = 0; i < 150; ++i) big += "  1, 2, 3, 4, 5, 6, 7, 8, 9, 10\n";
  EXPECT_EQ(build(big + "end\n10 drawscreen\n goto 10\n", "2k"), 1);
  EXPECT_NE(report_.find("bytes too large for the cartridge"), std::string::npos) << report_;
  EXPECT_NE(report_.find("without --rom 2k the game gets a 4 KB cartridge"), std::string::npos) << report_;
  EXPECT_EQ(build(" a = 1\n bank 2\n", "2k"), 1);
  EXPECT_NE(report_.find("game.bas:2:2: error: --rom 2k holds no banks: build without --rom or with --rom 8k"),
            std::string::npos)
      << report_;
}

// --rom 4k names the default size: the same image and report as no --rom,
// and bank lines refused as with 2k.
TEST_F(FullBank, FourKilobyteCartridgeIsTheDefault) {
  const std::string game = "10 drawscreen\n goto 10\n";
  ASSERT_EQ(build(game), 0) << report_;
  // Both the report and the image are copied before the next build, which overwrites report_ and
  // game.bin.
  const std::string plain_report = report_;
  std::ifstream plain_in(dir_ / "game.bin", std::ios::binary);
  const std::string plain((std::istreambuf_iterator<char>(plain_in)), {});
  ASSERT_EQ(build(game, "4k"), 0) << report_;
  // The texts can be compared whole because both builds use the same source and output paths.
  EXPECT_EQ(report_, plain_report);
  std::ifstream in(dir_ / "game.bin", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), plain);
  EXPECT_EQ(plain.size(), 4096u);
  EXPECT_EQ(build(" a = 1\n bank 2\n", "4k"), 1);
  EXPECT_NE(report_.find("game.bas:2:2: error: --rom 4k holds no banks: build without --rom or with --rom 8k"),
            std::string::npos)
      << report_;
}

}  // namespace
