// vexmor-build against a careless user and an attacker: the source is never
// lost, outputs never replace what they must not, asm blocks include only the
// program's own files and the kernel's, and DASM cannot run for ever.
// Signals, kills and concurrent builds are in tests/cli/build_attacks.sh.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "build/host/cartridge_build.h"
#include "build/host/process.h"

namespace fs = std::filesystem;
using vexmor::tools::BuildOptions;

namespace {

// Calls the cartridge build in-process with output paths, sources and asm blocks that it must
// refuse or cut short, and with one set of includes that it must accept. Each test works in a
// fresh folder: it writes its files, builds, then looks at the exit status, the report and what is
// on disk. The fixture keeps only the last report, so message checks belong to the build just
// before them. The program below is two lines long, which fixes the lines expected in messages
// about appended asm blocks.
constexpr const char* kProgram = "10 drawscreen\n goto 10\n";

class BuildAttack : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vexmor::tools::on_path("dasm")) GTEST_SKIP() << "dasm is not installed";
    std::string pattern = (fs::temp_directory_path() / "vexmor_attack_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  void write(const std::string& name, const std::string& text) {
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Builds `source` (a path, relative to the test folder unless absolute).
  int build(const std::string& source, const std::string& output = "", int seconds = 60) {
    BuildOptions options;
    options.source = fs::path(source).is_absolute() ? source : (dir_ / source).string();
    options.output = output.empty() ? (dir_ / "game.bin").string() : (dir_ / output).string();
    options.kernel_dir = VEXMOR_KERNEL_DIR;
    options.assembler_seconds = seconds;
    std::ostringstream report;
    const int status = vexmor::tools::build_cartridge(options, report);
    report_ = report.str();
    return status;
  }
  bool says(const std::string& text) const { return report_.find(text) != std::string::npos; }
  // deep/<first>.asm includes the next file, and so on to deep/16.asm.
  void nest_includes(int first) {
    for (int i = first; i < 16; ++i) {
      write("deep/" + std::to_string(i) + ".asm", " include \"deep/" + std::to_string(i + 1) + ".asm\"\n");
    }
    write("deep/16.asm", "deepest .byte 1\n");
  }

  fs::path dir_;
  std::string report_;
};

// The listing and symbol file take the output's name with another extension, so the output
// prog.bin also claims prog.lst and prog.sym. The last two cases reach the source through a link,
// where comparing names alone would not find the clash.
TEST_F(BuildAttack, TheSourceIsNeverAnOutput) {
  const struct {
    const char* source;
    const char* output;
    const char* link;  // made first: link -> source
    const char* message;
  } cases[] = {
      {"game.bas", "game.bas", nullptr, "the image would overwrite the BASIC source"},
      {"prog.sym", "prog.bin", nullptr, "the symbol file would overwrite the BASIC source"},
      {"prog.lst", "prog.bin", nullptr, "the listing would overwrite the BASIC source"},
      {"game.bas", "alias.bin", "alias.bin", "the image would overwrite the BASIC source"},
      {"game.bas", "other.bin", "other.sym", "the symbol file would overwrite the BASIC source"},
  };
  for (const auto& c : cases) {
    write(c.source, kProgram);
    if (c.link) fs::create_symlink(dir_ / c.source, dir_ / c.link);
    EXPECT_EQ(build(c.source, c.output), 1) << c.source << " -o " << c.output;
    EXPECT_TRUE(says(c.message)) << report_;
    EXPECT_EQ(read(c.source), kProgram) << c.source;
    // A refused build may leave no output; only names that are the source or the link may exist.
    // For source prog.sym and output prog.bin, both prog.bin and prog.lst must be absent.
    for (const char* ext : {".bin", ".lst", ".sym"}) {
      const auto sibling = fs::path(c.output).replace_extension(ext);
      EXPECT_TRUE(sibling == c.source || (c.link && sibling == c.link) || !fs::exists(dir_ / sibling)) << sibling;
    }
    if (c.link) fs::remove(dir_ / c.link);
    // Later cases depend on this: a prog.sym left from the second case would count as a stray
    // output in the third.
    fs::remove(dir_ / c.source);
  }
}

TEST_F(BuildAttack, OutputsThatAreNoFiles) {
  write("game.bas", kProgram);
  fs::create_directories(dir_ / "empty");
  EXPECT_EQ(build("game.bas", "empty"), 1);
  EXPECT_TRUE(says("would replace a folder")) << report_;
  EXPECT_TRUE(fs::is_directory(dir_ / "empty"));
  fs::create_directories(dir_ / "game.lst");
  EXPECT_EQ(build("game.bas"), 1);
  EXPECT_TRUE(says("game.lst: error: the listing would replace a folder")) << report_;
  fs::remove(dir_ / "game.lst");
  // Opening a FIFO for writing normally waits until a reader appears, so the build has to look at
  // the file's type first.
  ASSERT_EQ(mkfifo((dir_ / "pipe.bin").c_str(), 0600), 0);
  EXPECT_EQ(build("game.bas", "pipe.bin"), 1);
  EXPECT_TRUE(says("would replace a device, pipe or socket")) << report_;
}

TEST_F(BuildAttack, SourcesThatAreNoPrograms) {
  fs::create_directories(dir_ / "d.bas");
  ASSERT_EQ(mkfifo((dir_ / "fifo.bas").c_str(), 0600), 0);
  write("big.bas", "");
  fs::resize_file(dir_ / "big.bas", (16u << 20) + 1);
  const struct {
    std::string source;
    const char* message;
  } cases[] = {
      {"d.bas", "is a folder, not a BASIC program"},
      {"/dev/zero", "is not a regular file"},  // once grew memory without limit
      {"fifo.bas", "is not a regular file"},   // once waited for a writer for ever
      {"big.bas", "a BASIC program may have at most 16 MB"},
      {"missing.bas", "cannot read the file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(build(c.source), 1) << c.source;
    EXPECT_TRUE(says(c.message)) << report_;
    EXPECT_FALSE(fs::exists(dir_ / "game.bin"));
  }
}

// A program whose asm block names `path` with `directive`.
std::string including(const std::string& directive, const std::string& path) {
  return std::string(kProgram) + " asm\n " + directive + " \"" + path + "\"\nend\n";
}

TEST_F(BuildAttack, AsmBlocksIncludeOnlyTheProgramsFiles) {
  fs::create_symlink("/etc/passwd", dir_ / "passwd.bin");
  fs::create_symlink("/dev/zero", dir_ / "zero.asm");
  fs::create_directories(dir_ / "sub");
  write("sub/nested.asm", " include \"/etc/passwd\"\n");
  // deep/0.asm includes deep/1.asm, and so on: 17 files nested, one too deep.
  nest_includes(0);
  const struct {
    std::string source;
    int line;
    const char* message;
  } cases[] = {
      {including("incbin", "/etc/passwd"), 4, "names an absolute path"},
      {including("include", "/proc/self/environ"), 4, "names an absolute path"},
      {including("include", "/dev/zero"), 4, "names an absolute path"},
      {including("INCLUDE", "../game.bas"), 4, "leaves the program's folder"},
      {including("incdir", "/etc"), 4, "names an absolute path"},
      {including("incbin", "passwd.bin"), 4, "leads outside the program's folder"},
      {including("include", "zero.asm"), 4, "leads outside the program's folder"},
      {including("include", "sub"), 4, "is a folder"},
      {including("include", "sub/nested.asm"), 4, "in sub/nested.asm: include \"/etc/passwd\" names an absolute"},
      {including("include", "nothere.asm"), 4, "names no file in"},  // DASM only warns
      {including("include", "deep/0.asm"), 4,
       "in deep/15.asm: include \"deep/16.asm\" is one file too many (at most 256 files, nested 16 deep)"},
  };
  // The directive's line, at a column.
  const auto on_line = [&](int line) {
    const std::string at = "game.bas:" + std::to_string(line) + ":";
    const auto found = report_.find(at);
    return found != std::string::npos && std::isdigit(static_cast<unsigned char>(report_[found + at.size()])) &&
           report_.find(": error: ", found) != std::string::npos;
  };
  for (const auto& c : cases) {
    write("game.bas", c.source);
    EXPECT_EQ(build("game.bas"), 1) << c.source;
    EXPECT_TRUE(on_line(c.line)) << report_;
    EXPECT_TRUE(says(c.message)) << report_;
    EXPECT_FALSE(says("root:")) << report_;
    EXPECT_FALSE(fs::exists(dir_ / "game.bin"));
  }
}

TEST_F(BuildAttack, AsmBlocksIncludeFromTheProgramsFolder) {
  // Relative to the BASIC file, wherever the build runs; a subfolder, incdir,
  // an include inside an included file, binary data and a kernel file.
  fs::create_directories(dir_ / "gfx");
  write("gfx/sprite.bin", std::string("\x3c\x42\x81", 3));
  write("gfx/table.asm", " include \"gfx/more.asm\"\n");
  write("gfx/more.asm", "more_data .byte 7\n");
  nest_includes(1);  // 16 files nested, as deep as the build goes
  write("game.bas", std::string(kProgram) +
                        " asm\n incdir \"gfx\"\nsprite incbin \"sprite.bin\"\n include \"gfx/table.asm\"\n"
                        " include \"vcs_registers.h\"\n include \"deep/1.asm\"\nend\n");
  EXPECT_EQ(build("game.bas"), 0) << report_;
  const std::string symbols = read("game.sym");
  EXPECT_NE(symbols.find("more_data"), std::string::npos) << symbols;
  EXPECT_NE(symbols.find("sprite"), std::string::npos) << symbols;
  EXPECT_NE(symbols.find("deepest"), std::string::npos) << symbols;

  // An error inside an included file names the file and the asm block's line.
  write("gfx/more.asm", " bogus 1\n");
  EXPECT_EQ(build("game.bas"), 1);
  EXPECT_TRUE(says("game.bas:6:2: error: in gfx/more.asm, line 1: Unknown Mnemonic")) << report_;
}

TEST_F(BuildAttack, DasmHasATimeLimit) {
  // An empty repeat of two billion rounds runs for minutes.
  write("game.bas", std::string(kProgram) + " asm\n repeat 2000000000\n repend\nend\n");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(build("game.bas", "", 1), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(says("game.bas:3:2: error: DASM did not finish within 1 second")) << report_;
  EXPECT_FALSE(fs::exists(dir_ / "game.bin"));
}

TEST_F(BuildAttack, DasmHasAFileLimit) {
  // A repeat that makes no bytes fills the listing past its 64 MB.
  write("game.bas", std::string(kProgram) + " asm\n repeat 5000000\nvx_none set 1\n repend\nend\n");
  EXPECT_EQ(build("game.bas"), 1);
  EXPECT_TRUE(says("game.bas:3:2: error: DASM wrote more than 64 MB to a file; look for code in an asm block"))
      << report_;
  EXPECT_FALSE(fs::exists(dir_ / "game.bin"));
}

}  // namespace
