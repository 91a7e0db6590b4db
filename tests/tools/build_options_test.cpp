// vexmor-build's command line as a table: each line gives the arguments and
// the options or the usage error they must produce.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "build/options/build_options.h"
#include "build/options/frame_input.h"

namespace {

using vexmor::tools::parse_build_options;

// The fallback handed to the parser. A result equal to it shows that neither --kernel nor
// VEXMOR_KERNEL supplied the folder.
constexpr const char* kDefaultKernel = "/default/kernel";

// A flat copy of the parser's result, so a check can read a field without unwrapping an optional.
// After a failed parse, ok is false, error holds what the parser wrote and every other field keeps
// the default given here. A check that expects a default, such as rom_banks 0 or tv ntsc,
// therefore needs ok beside it to prove that the parse succeeded.
struct Parsed {
  bool ok = false;
  std::string error, source, output, kernel;
  bool run = false, keep_temp = false;
  int rom_banks = 0;
  bool rom_2k = false, rom_4k = false;
  vexmor::tools::TvSystem tv = vexmor::tools::TvSystem::ntsc;
  int check_frames = 0;
  std::string frame_input;
};

// Takes the arguments without the program name, as a user would type them, and puts the name in
// front because argv[0] holds it. The vector is passed by value so that it can be changed and can
// lend its buffers to argv.
Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "vexmor-build");
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not grow or change from here until
  // the parser returns. That is why the insert comes first. No null pointer closes argv; its size
  // alone marks the end.
  for (auto& a : args) argv.push_back(a.data());
  Parsed p;
  const auto options = parse_build_options(static_cast<int>(argv.size()), argv.data(), kDefaultKernel, p.error);
  // The parser was given p.error itself, so a failed parse already carries its message here.
  if (!options) return p;
  p.ok = true;
  p.source = options->source;
  p.output = options->output;
  p.kernel = options->kernel_dir;
  p.run = options->run;
  p.keep_temp = options->keep_temp;
  p.rom_banks = options->rom_banks;
  p.rom_2k = options->rom_2k;
  p.rom_4k = options->rom_4k;
  p.tv = options->tv;
  p.check_frames = options->check_frames;
  p.frame_input = options->frame_input;
  return p;
}

// Keeps the tests independent of the caller's environment: VEXMOR_KERNEL is removed before each
// test and put back afterwards, so a test may set it freely.
class BuildOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string before the unsetenv, because the pointer from getenv may not outlive a
    // change to the environment.
    if (const char* env = std::getenv("VEXMOR_KERNEL")) saved_ = env;
    unsetenv("VEXMOR_KERNEL");
  }
  void TearDown() override {
    // An empty optional means the variable was not set at all, which is kept apart from a variable
    // set to empty text.
    if (saved_) setenv("VEXMOR_KERNEL", saved_->c_str(), 1);
    else unsetenv("VEXMOR_KERNEL");
  }
  std::optional<std::string> saved_;
};

TEST_F(BuildOptions, EachOptionLandsInItsOwnField) {
  const struct {
    std::vector<std::string> args;
    const char* source;
    const char* output;
    const char* kernel;
    bool run, keep_temp;
  } cases[] = {
      {{"game.bas"}, "game.bas", "game.bin", kDefaultKernel, false, false},
      {{"game.bas", "-o", "out/rom.bin"}, "game.bas", "out/rom.bin", kDefaultKernel, false, false},
      {{"--kernel", "my/kernel", "game.bas"}, "game.bas", "game.bin", "my/kernel", false, false},
      {{"game.bas", "--kernel", "k", "-o", "o.bin"}, "game.bas", "o.bin", "k", false, false},
      {{"-o", "o.bin", "--kernel", "k", "game.bas"}, "game.bas", "o.bin", "k", false, false},
      {{"--run", "game.bas"}, "game.bas", "game.bin", kDefaultKernel, true, false},
      {{"game.bas", "--keep-temp"}, "game.bas", "game.bin", kDefaultKernel, false, true},
      {{"--run", "--keep-temp", "game.bas"}, "game.bas", "game.bin", kDefaultKernel, true, true},
      // the image takes the source's name; a dot in a folder name is not an extension
      {{"src/game"}, "src/game", "src/game.bin", kDefaultKernel, false, false},
      {{"v1.2/game"}, "v1.2/game", "v1.2/game.bin", kDefaultKernel, false, false},
      {{"v1.2/game.bas"}, "v1.2/game.bas", "v1.2/game.bin", kDefaultKernel, false, false},
  };
  for (const auto& c : cases) {
    const Parsed p = parse(c.args);
    // Names the failing row in each message, since all rows share the same checks.
    const std::string line = ::testing::PrintToString(c.args);
    // Stops at a row that does not parse, where the field checks below would only compare
    // defaults.
    ASSERT_TRUE(p.ok) << line << ": " << p.error;
    EXPECT_EQ(p.source, c.source) << line;
    EXPECT_EQ(p.output, c.output) << line;
    EXPECT_EQ(p.kernel, c.kernel) << line;
    EXPECT_EQ(p.run, c.run) << line;
    EXPECT_EQ(p.keep_temp, c.keep_temp) << line;
  }
}

TEST_F(BuildOptions, UsageErrorsSayWhatIsWrong) {
  const struct {
    std::vector<std::string> args;
    // The whole message, not a part of it. The empty text of the --help and -h rows means that no
    // options come back and yet nothing is reported as wrong.
    const char* error;
  } cases[] = {
      {{}, "no source file"},
      {{"--run"}, "no source file"},
      {{"game.bas", "-o"}, "-o needs a value"},
      {{"game.bas", "--kernel"}, "--kernel needs a value"},
      {{"game.bas", "--kernel", ""}, "--kernel needs a folder"},  // once a raw filesystem error
      {{"game.bas", "-o", ""}, "-o needs a file name"},
      {{"game.bas", "--check-frames", "6", "--input", ""}, "--input needs a file"},
      {{"game.bas", "--kernal", "k"}, "unknown option --kernal"},
      {{"game.bas", "-x"}, "unknown option -x"},
      {{"a.bas", "b.bas"}, "more than one source file"},
      {{"--help"}, ""},
      {{"game.bas", "-h"}, ""},
      {{"game.bas", "--rom"}, "--rom takes 2k, 4k, 8k, 16k or 32k"},
      {{"game.bas", "--rom", "64k"}, "--rom takes 2k, 4k, 8k, 16k or 32k"},
      {{"game.bas", "--rom", "8K"}, "--rom takes 2k, 4k, 8k, 16k or 32k"},
      {{"game.bas", "--tv"}, "--tv takes ntsc, pal or pal60"},
      {{"game.bas", "--tv", "secam"}, "--tv takes ntsc, pal or pal60"},
      {{"game.bas", "--check-frames"}, "--check-frames takes a number of frames, 1 to 999999"},
      {{"game.bas", "--check-frames", "0"}, "--check-frames takes a number of frames, 1 to 999999"},
      {{"game.bas", "--check-frames", "-5"}, "--check-frames takes a number of frames, 1 to 999999"},
      {{"game.bas", "--check-frames", "1000000"}, "--check-frames takes a number of frames, 1 to 999999"},
      {{"game.bas", "--check-frames", "1234567"}, "--check-frames takes a number of frames, 1 to 999999"},
      {{"game.bas", "--profile", "1000000"}, "--profile takes a number of frames, 1 to 999999"},
      {{"game.bas", "--profile", "x"}, "--profile takes a number of frames, 1 to 999999"},
      {{"game.bas", "--profile"}, "--profile takes a number of frames, 1 to 999999"},
      {{"game.bas", "--input", "keys.txt"}, "--input goes with --check-frames or --profile"},
      {{"game.bas", "--check-frames", "60", "--input"}, "--input needs a file"},
  };
  for (const auto& c : cases) {
    const Parsed p = parse(c.args);
    EXPECT_FALSE(p.ok) << ::testing::PrintToString(c.args);
    // Compared in full, so a reworded message needs its row changed too.
    EXPECT_EQ(p.error, c.error) << ::testing::PrintToString(c.args);
  }
}

TEST_F(BuildOptions, RomSizeInBanks) {
  EXPECT_EQ(parse({"game.bas"}).rom_banks, 0);  // as the program's bank lines need
  // A bank is 4 KB, so 8k gives 8 / 4 = 2 banks, 16k gives 4 and 32k gives 8.
  EXPECT_EQ(parse({"game.bas", "--rom", "8k"}).rom_banks, 2);
  EXPECT_EQ(parse({"--rom", "16k", "game.bas"}).rom_banks, 4);
  EXPECT_EQ(parse({"game.bas", "--rom", "32k"}).rom_banks, 8);
  const Parsed small = parse({"game.bas", "--rom", "2k"});
  EXPECT_TRUE(small.rom_2k);
  // 2k and 4k are told by their own flags and leave the bank count at 0, the same value as with no
  // --rom.
  EXPECT_EQ(small.rom_banks, 0);
  EXPECT_FALSE(parse({"game.bas", "--rom", "8k"}).rom_2k);
  const Parsed standard = parse({"game.bas", "--rom", "4k"});  // the default size, named
  EXPECT_TRUE(standard.ok) << standard.error;
  EXPECT_TRUE(standard.rom_4k);
  EXPECT_FALSE(standard.rom_2k);
  EXPECT_EQ(standard.rom_banks, 0);
  // Without --rom the flag stays false, so a 4k size that was asked for can be told from the
  // default.
  EXPECT_FALSE(parse({"game.bas"}).rom_4k);
}

TEST_F(BuildOptions, TvSystemAndFrameCheck) {
  using vexmor::tools::TvSystem;
  EXPECT_EQ(parse({"game.bas"}).tv, TvSystem::ntsc);
  EXPECT_EQ(parse({"game.bas", "--tv", "pal"}).tv, TvSystem::pal);
  EXPECT_EQ(parse({"--tv", "pal60", "game.bas"}).tv, TvSystem::pal60);
  EXPECT_EQ(parse({"game.bas", "--tv", "ntsc"}).tv, TvSystem::ntsc);
  // Both options are given because --input is refused without --check-frames or --profile.
  const Parsed p = parse({"game.bas", "--check-frames", "600", "--input", "keys.txt"});
  EXPECT_EQ(p.check_frames, 600);
  EXPECT_EQ(p.frame_input, "keys.txt");
  EXPECT_EQ(parse({"game.bas"}).check_frames, 0);
  // These values sit where the number of digits changes and at both ends of the range. With the 0
  // and 1000000 rows of the usage errors they pin it to 1 to 999999.
  EXPECT_EQ(parse({"game.bas", "--check-frames", "99999"}).check_frames, 99999);
  EXPECT_EQ(parse({"game.bas", "--check-frames", "100000"}).check_frames, 100000);
  EXPECT_EQ(parse({"game.bas", "--check-frames", "999999"}).check_frames, 999999);
  EXPECT_EQ(parse({"game.bas", "--check-frames", "1"}).check_frames, 1);
}

TEST_F(BuildOptions, KernelFolderFromTheEnvironmentUnlessGiven) {
  setenv("VEXMOR_KERNEL", "/env/kernel", 1);
  EXPECT_EQ(parse({"game.bas"}).kernel, "/env/kernel");
  // The variable is still set here, so this shows that the option wins over it.
  EXPECT_EQ(parse({"game.bas", "--kernel", "k"}).kernel, "k");
  // An empty variable counts as unset and gives the default, whereas an empty --kernel value is a
  // usage error.
  setenv("VEXMOR_KERNEL", "", 1);
  EXPECT_EQ(parse({"game.bas"}).kernel, kDefaultKernel);
}

// --help shows every kind of --input line, not only the joystick's.
TEST(BuildUsage, HelpShowsEveryInputLine) {
  const std::string usage = vexmor::tools::kBuildUsage;
  // Words that are listed by hand; the loop adds the one that follows FRAME in each form the
  // parser publishes, so a new form is checked without an edit here.
  std::vector<std::string> words = {"select", "release", "color", "bw", "difficulty0", "difficulty1", "within"};
  for (const auto& form : vexmor::tools::kFrameInputForms) {
    const std::string shape = form.shape;  // "FRAME word ..."
    // For "FRAME joy0Fire 0|1" start is 6 and the next space is at 14, so 8 characters,
    // "joy0Fire", are taken. With no second space the count becomes huge and substr stops at the
    // end of the text.
    const auto start = shape.find(' ') + 1;
    words.push_back(shape.substr(start, shape.find(' ', start) - start));
  }
  for (const auto& word : words) EXPECT_NE(usage.find(word), std::string::npos) << word;
}

}  // namespace
