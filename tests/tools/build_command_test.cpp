// vexmor-build as a process, with DASM (and Stella) replaced by fakes on
// PATH: a build succeeds only when DASM exits 0 and writes a whole 4 KB
// image, whatever its output says; --run opens the image; the scratch folder
// goes away unless kept. And a real program whose image comes out empty.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "build/host/process.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = " COLUBK = $46\n10 drawscreen\n goto 10\n";

class BuildCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vexmor_build_command_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "fake");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // A dasm that prints a clean run, writes an image of `size` bytes and an
  // empty listing and symbol file, and exits with `status`.
  void fake_dasm(int size, int status) {
    const fs::path script = dir_ / "fake" / "dasm";
    std::ofstream(script) << "#!/bin/sh\n"
                             "for arg; do\n"
                             "  case $arg in\n"
                             "    -o*) head -c " << size << " /dev/zero > \"${arg#-o}\" ;;\n"
                             "    -l*) : > \"${arg#-l}\" ;;\n"
                             "    -s*) : > \"${arg#-s}\" ;;\n"
                             "  esac\n"
                             "done\n"
                             "echo 'Complete. (0)'\n"
                             "exit " << status << "\n";
    fs::permissions(script, fs::perms::owner_all);
  }

  // A stella that writes its arguments to stella.args.
  void fake_stella() {
    const fs::path script = dir_ / "fake" / "stella";
    std::ofstream(script) << "#!/bin/sh\necho \"$@\" > '" << (dir_ / "stella.args").string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
  }

  // Runs vexmor-build on `source` with scratch folders under tmp/; with
  // `fake`, the fakes come first on PATH. A display is named, so --run gets
  // as far as the (fake) emulator on a machine without one.
  int build(const std::string& source, bool fake, const std::string& options = "") {
    std::ofstream(dir_ / "game.bas") << source;
    fs::create_directories(dir_ / "tmp");
    const std::string path = fake ? (dir_ / "fake").string() + ":" : "";
    const std::string command = "cd '" + dir_.string() + "' && DISPLAY=\"${DISPLAY:-:0}\" TMPDIR='" + (dir_ / "tmp").string() + "' PATH='" +
                                path + "'\"$PATH\" '" + VEXMOR_BUILD + "' game.bas -o game.bin " + options +
                                " > report.txt 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(dir_ / "report.txt");
    std::ostringstream text;
    text << in.rdbuf();
    report_ = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  std::string report_;
};

TEST_F(BuildCommand, OnlyAWholeImageFromASuccessfulRunCounts) {
  const struct {
    int size, status, expected;
  } cases[] = {
      {4096, 0, 0},  // the fake itself builds
      {4096, 1, 1},  // a failing exit status after clean output
      {4096, 3, 1},
      {0, 0, 1},     // the wrong size after a clean run
      {4095, 0, 1},
      {4097, 0, 1},
      {8192, 0, 1},
  };
  for (const auto& c : cases) {
    fake_dasm(c.size, c.status);
    const std::string what = std::to_string(c.size) + " bytes, exit " + std::to_string(c.status);
    EXPECT_EQ(build(kProgram, true), c.expected) << what << "\n" << report_;
    EXPECT_EQ(fs::exists(dir_ / "game.bin"), c.expected == 0) << what;
    if (c.expected != 0) {
      EXPECT_NE(report_.find("error"), std::string::npos) << what << "\n" << report_;
    }
    EXPECT_TRUE(fs::is_empty(dir_ / "tmp")) << what << ": a scratch folder was left behind";
  }
}

TEST_F(BuildCommand, RunOpensTheImageInStella) {
  fake_dasm(4096, 0);
  fake_stella();
  ASSERT_EQ(build(kProgram, true, "--run"), 0) << report_;
  std::ifstream args(dir_ / "stella.args");
  std::string line;
  std::getline(args, line);
  EXPECT_TRUE(line.ends_with("game.bin")) << line;
  EXPECT_EQ(line.find("-format"), std::string::npos) << line;
  // A PAL60 image is the NTSC one: Stella is told to show PAL colours.
  ASSERT_EQ(build(kProgram, true, "--run --tv pal60"), 0) << report_;
  std::ifstream pal60(dir_ / "stella.args");
  std::getline(pal60, line);
  EXPECT_TRUE(line.starts_with("-format PAL60 ") && line.ends_with("game.bin")) << line;
}

// --profile, and --check-frames past what Stella's log tells apart, say what
// is missing before building: Node.js, or the profiler's emulator this
// vexmor-build was built with. An image of an earlier build stays as it was.
TEST_F(BuildCommand, ProfileSaysWhatIsMissing) {
  fake_dasm(4096, 0);
  std::ofstream(dir_ / "game.bas") << kProgram;
  const struct {
    const char* environment;
    const char* says;
  } cases[] = {
      {"PATH=fake", " needs Node.js, which is not installed (Debian package nodejs)"},
      {"VEXMOR_PROFILE_ENGINE=/nonexistent/vexmor_profile.js PATH=\"$PATH\"",
       " runs the emulator that VEXMOR_PROFILE_ENGINE names, /nonexistent/vexmor_profile.js, which does not "
       "exist"},  // once blamed on the build
  };
  const struct {
    const char* option;
    const char* names;
  } runs[] = {{"--profile 10", "--profile"},
              {"--check-frames 100000",
               "--check-frames of more than 99999 frames (Stella's log cannot tell later frames apart)"}};
  const bool node = std::system("command -v node >/dev/null") == 0;
  for (const auto& run : runs) {
    for (const auto& c : cases) {
      const std::string says = run.names + std::string(node ? c.says : cases[0].says);  // without Node.js that comes first
      std::ofstream(dir_ / "game.bin") << "earlier";
      const std::string command = "cd '" + dir_.string() + "' && " + c.environment + " '" + VEXMOR_BUILD +
                                  "' game.bas -o game.bin " + run.option + " > report.txt 2>&1";
      const int status = std::system(command.c_str());
      std::ifstream in(dir_ / "report.txt");
      std::ostringstream text;
      text << in.rdbuf();
      EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << text.str();
      EXPECT_NE(text.str().find(says), std::string::npos) << text.str();
      std::ifstream image(dir_ / "game.bin");
      std::string kept;
      std::getline(image, kept);
      EXPECT_EQ(kept, "earlier") << run.option;
    }
  }
}

TEST_F(BuildCommand, KeepTempNamesTheScratchFolderAndKeepsIt) {
  fake_dasm(4096, 0);
  ASSERT_EQ(build(kProgram, true, "--keep-temp"), 0) << report_;
  const auto at = report_.find((dir_ / "tmp").string());
  ASSERT_NE(at, std::string::npos) << report_;
  const fs::path kept = report_.substr(at, report_.find('\n', at) - at);
  EXPECT_TRUE(fs::exists(kept / "program.asm")) << kept;
}

TEST_F(BuildCommand, AnAsmBlockThatEmptiesTheImageFails) {
  // "seg.u" moves the rest of the assembly into a segment without bytes:
  // DASM reports no error and writes an empty image.
  if (!vexmor::tools::on_path("dasm")) GTEST_SKIP() << "dasm is not installed";
  EXPECT_EQ(build(" x = 5\n asm\n seg.u vars\nend\n10 drawscreen\n goto 10\n", false), 1) << report_;
  EXPECT_NE(report_.find("error"), std::string::npos) << report_;
  EXPECT_FALSE(fs::exists(dir_ / "game.bin"));
}

// --check-frames runs the image in Stella: a program that overruns its
// time in one of every two frames' loops is reported with its worst frame,
// a warning that --strict makes an error (which leaves no image); a program
// that no longer calls drawscreen, or makes short frames, is reported too; PAL
// frames are counted against 312 lines; an input script reaches Stella.
TEST_F(BuildCommand, CheckFramesCountsFramesOfTheWrongLength) {
  if (!vexmor::tools::on_path("dasm") || !vexmor::tools::on_path("stella")) {
    GTEST_SKIP() << "dasm or stella is not installed";
  }
  ASSERT_EQ(build(kProgram, false, "--check-frames 60"), 0) << report_;
  EXPECT_NE(report_.find("game.bin: all 60 frames were 262 lines"), std::string::npos) << report_;
  ASSERT_EQ(build(kProgram, false, "--tv pal --check-frames 60"), 0) << report_;
  EXPECT_NE(report_.find("all 60 frames were 312 lines"), std::string::npos) << report_;

  // From frame 30 on, every other loop burns about 5 frames' time.
  const std::string slow = " a = 0\n10 drawscreen\n a = a + 1\n if a < 30 then 10\n if a(0) then 10\n asm\n"
                           "   ldy #20\n.o ldx #0\n.i dex\n   bne .i\n   dey\n   bne .o\nend\n goto 10\n";
  ASSERT_EQ(build(slow, false, "--check-frames 100"), 0) << report_;
  EXPECT_NE(report_.find("vexmor-build: warning: "), std::string::npos) << report_;
  EXPECT_NE(report_.find(" of 100 frames were not 262 lines long; the worst, frame "), std::string::npos) << report_;
  EXPECT_TRUE(fs::exists(dir_ / "game.bin"));
  EXPECT_EQ(build(slow, false, "--check-frames 100 --strict"), 1) << report_;
  EXPECT_NE(report_.find("vexmor-build: error: "), std::string::npos) << report_;
  EXPECT_FALSE(fs::exists(dir_ / "game.bin"));
  EXPECT_EQ(report_.find("ROM space left"), std::string::npos) << "free ROM of an image not written: " << report_;
  ASSERT_EQ(build(kProgram, false, "--check-frames 60 --strict"), 0) << report_;
  EXPECT_NE(report_.find("262 lines\ngame.bin: "), std::string::npos) << "free ROM after the check: " << report_;

  // A program that syncs once more in its overscan makes a short frame of
  // 37 lines and one of the rest of the frame.
  const std::string resync = "10 drawscreen\n asm\n   sta WSYNC\n   lda #2\n   sta VSYNC\n   sta WSYNC\n   sta WSYNC\n"
                             "   sta WSYNC\n   lda #0\n   sta VSYNC\nend\n goto 10\n";
  ASSERT_EQ(build(resync, false, "--check-frames 30"), 0) << report_;
  EXPECT_NE(report_.find("warning: 26 of 30 frames were not 262 lines long; the worst, frame 3, had 37 lines"),
            std::string::npos)
      << report_;
  EXPECT_NE(report_.find("37 lines (the picture rolls on a TV: a frame that short was cut by a second vertical sync "
                         "between drawscreen calls, as when an asm block writes VSYNC; leave VSYNC to drawscreen"),
            std::string::npos)
      << report_;

  // A program that stops calling drawscreen makes no frames at all (the
  // loop in an asm block, where the checker does not look, so that --strict
  // makes only the frames an error).
  const std::string stuck = "10 drawscreen\n asm\n.stuck jmp .stuck\nend\n";
  ASSERT_EQ(build(stuck, false, "--check-frames 30"), 0) << report_;
  EXPECT_NE(report_.find("warning: 26 of 30 frames had no vertical sync at all, the first frame 4"),
            std::string::npos)
      << report_;
  EXPECT_EQ(build(stuck, false, "--check-frames 30 --strict"), 1) << report_;
  EXPECT_NE(report_.find("error: 26 of 30 frames had no vertical sync at all"), std::string::npos) << report_;
  EXPECT_FALSE(fs::exists(dir_ / "game.bin"));

  // Fire held from frame 5 keeps the program in its slow loop.
  const std::string on_fire = "10 drawscreen\n if !joy0fire then 10\n asm\n   ldy #20\n.o ldx #0\n.i dex\n"
                              "   bne .i\n   dey\n   bne .o\nend\n goto 10\n";
  ASSERT_EQ(build(on_fire, false, "--check-frames 40"), 0) << report_;
  EXPECT_NE(report_.find("all 40 frames were 262 lines"), std::string::npos) << report_;
  std::ofstream(dir_ / "keys.txt") << "# fire from frame 5\n5 joy0Fire 0\n";
  ASSERT_EQ(build(on_fire, false, "--check-frames 40 --input keys.txt"), 0) << report_;
  EXPECT_NE(report_.find("frames were not 262 lines long"), std::string::npos) << report_;
}

}  // namespace
