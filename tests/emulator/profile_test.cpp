// vexmor-build --profile: the figures of programs whose costs are known, the
// rows adding up to every cycle of every frame, agreement with the cost
// table (measured in Stella) and with Stella's frame line counts.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "build/host/cartridge_build.h"
#include "build/host/process.h"
#include "build/host/profile_run.h"
#include "build/host/temp_dir.h"
#include "harness/stella_run.h"

namespace fs = std::filesystem;
using namespace vexmor::tools;

namespace {

struct Row {
  long cycles = 0;
  long runs = 0;
};

struct Profiled {
  int status = 1;
  std::string report;
  std::map<std::string, Row> rows;  // from GAME.profile.tsv, by its `line` column
  std::string header;
  ProfileResult result;
};

class Profile : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"dasm", "node"}) {
      if (!on_path(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    if (!fs::exists(VEXMOR_PROFILE_ENGINE)) GTEST_SKIP() << "the profiler's emulator was not built (scripts/deps.sh)";
  }

  Profiled profile(const std::string& source, int frames, TvSystem tv = TvSystem::ntsc,
                   const std::string& input = "", int check_frames = 0) {
    const fs::path bas = temp_.path() / "game.bas";
    std::ofstream(bas) << source;
    BuildOptions options;
    options.source = bas.string();
    options.output = (temp_.path() / "game.bin").string();
    options.kernel_dir = VEXMOR_KERNEL_DIR;
    options.profile_engine = VEXMOR_PROFILE_ENGINE;
    options.profile_frames = check_frames ? 0 : frames;
    options.check_frames = check_frames;
    options.tv = tv;
    if (!input.empty()) {
      options.frame_input = (temp_.path() / "input.txt").string();
      std::ofstream(options.frame_input) << input;
    }
    Profiled p;
    std::ostringstream report;
    p.status = build_cartridge(options, report, &p.result);
    p.report = report.str();
    std::ifstream tsv(temp_.path() / "game.profile.tsv");
    std::getline(tsv, p.header);
    for (std::string line; std::getline(tsv, line);) {
      std::istringstream fields(line);
      std::string name, cycles, runs;
      std::getline(fields, name, '\t');
      std::getline(fields, cycles, '\t');
      std::getline(fields, runs, '\t');
      p.rows[name] = {std::stol(cycles), std::stol(runs)};
    }
    return p;
  }

  TempDir temp_;
};

TEST_F(Profile, KnownCostsGiveExactRunsAndCycles) {
  const std::string source =
      "   COLUBK = $84\n"         // 1
      "10 drawscreen\n"           // 2
      "   a = a + 1\n"            // 3
      "   for i = 0 to 9\n"       // 4
      "   pfpixel i 5 on\n"       // 5
      "   next\n"                 // 6
      "   pfpixel i 3 on : c = 1\n"  // 7  a routine called mid-line: still one run
      "   goto 10\n";             // 8
  const int frames = 60;
  const Profiled p = profile(source, frames);
  ASSERT_EQ(p.status, 0) << p.report;
  EXPECT_EQ(p.header.rfind("line\tcycles\truns\t", 0), 0u) << p.header;
  // The main loop runs once a frame after the first drawscreen returns: in
  // each frame but the first.
  const long loops = frames - 1;
  const struct {
    const char* line;
    long runs;
    long cycles_a_run;
  } cases[] = {
      {"1", 1, 5},        {"2", frames, 6},         {"3", loops, 5},
      {"4", loops, 5},    {"5", 10 * loops, 94},    {"7", loops, 94 + 5},
      {"8", loops, 3},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(p.rows.count(c.line)) << "line " << c.line << "\n" << p.report;
    EXPECT_EQ(p.rows.at(c.line).runs, c.runs) << "line " << c.line;
    EXPECT_EQ(p.rows.at(c.line).cycles, c.runs * c.cycles_a_run) << "line " << c.line;
  }
  // Without a vblank line all the program's time is the main loop's.
  for (std::size_t k = 1; k < p.result.frames.size(); ++k) {
    EXPECT_EQ(p.result.frames[k].hook, 0) << "frame " << k + 1;
    EXPECT_EQ(p.result.frames[k].main, 5 + 5 + 10 * 94 + 129 + 99 + 3 + 6) << "frame " << k + 1;
  }
  // next: 13 cycles a round, 12 for the last, when it falls through.
  EXPECT_EQ(p.rows.at("6").runs, 10 * loops);
  EXPECT_EQ(p.rows.at("6").cycles, 129 * loops);
  EXPECT_NE(p.report.find("the costliest lines"), std::string::npos) << p.report;
  EXPECT_NE(p.report.find("pfpixel i 5 on"), std::string::npos) << p.report;

  // A line that jumps back to its own start runs again each time.
  const Profiled self = profile("5 a = 0\n10 a = a + 1 : if a < 20 then 10\n   drawscreen\n   goto 5\n", 10);
  ASSERT_EQ(self.status, 0) << self.report;
  EXPECT_EQ(self.rows.at("1").runs, 10);
  EXPECT_EQ(self.rows.at("2").runs, 200);
}

TEST_F(Profile, RowsAddUpToEveryCycleOfEveryFrame) {
  // maze_walk has a vblank line, a pfcolors table, pfhit and long first
  // frames; castle_rooms is a 16 KB cartridge whose lines call across banks.
  for (const char* example : {"maze_walk", "castle_rooms"}) {
    std::ifstream in(std::string(VEXMOR_SOURCE_DIR) + "/examples/" + example + ".bas");
    std::stringstream source;
    source << in.rdbuf();
    for (const TvSystem tv : {TvSystem::ntsc, TvSystem::pal}) {
      const Profiled p = profile(source.str(), 30, tv);
      ASSERT_EQ(p.status, 0) << p.report;
      ASSERT_EQ(p.result.frames.size(), 30u);
      long rows = 0, frames = 0, lines = 0;
      for (const auto& [line, row] : p.rows) {
        rows += row.cycles;
        lines += std::isdigit(static_cast<unsigned char>(line[0])) ? 1 : 0;
      }
      for (std::size_t k = 0; k < p.result.frames.size(); ++k) {
        const ProfileFrame& f = p.result.frames[k];
        const long all = f.main + f.hook + f.drawing + f.startup;
        frames += all;
        // A whole frame is its lines' cycles; the first starts at power-on.
        if (k > 0) {
          EXPECT_EQ(all, 76L * f.lines) << example << " frame " << k + 1;
        }
        if (k > 3 && std::string(example) == "maze_walk") {
          EXPECT_GT(f.hook, 0) << "frame " << k + 1;  // the vblank line counts the seconds
        }
      }
      EXPECT_EQ(rows, frames) << example;
      EXPECT_GT(lines, 20) << example << "\n" << p.report;
      EXPECT_GT(p.rows.at("drawscreen").cycles, 0);
      EXPECT_GT(p.rows.at("startup").cycles, 0);
    }
  }
}

// Switch and wait lines of an input file reach the game: a title screen
// left with reset, then select held for five frames.
TEST_F(Profile, SwitchAndWaitLinesReachTheGame) {
  const std::string source =
      "10 drawscreen\n"                 // 1
      "   if t = 1 then 30\n"           // 2
      "   if !switchreset then 10\n"    // 3
      "   t = 1\n"                      // 4
      "   goto 10\n"                    // 5
      "30 if !switchselect then 10\n"   // 6
      "   c = c + 1\n"                  // 7
      "   goto 10\n";                   // 8
  const std::string input =
      "20 reset press\n21 reset release\n0 wait t = 1   # the title screen is left\n"
      "10 select press\n15 select release\n";
  // The same with waits that hold only when equal, as t is once the title screen is left.
  const std::string at_bounds = "20 reset press\n21 reset release\n0 wait t >= 1\n0 wait t <= 1 within 5\n"
                                "10 select press\n15 select release\n";
  for (const std::string& played : {input, at_bounds}) {
    const Profiled p = profile(source, 60, TvSystem::ntsc, played);
    ASSERT_EQ(p.status, 0) << played << p.report;
    EXPECT_EQ(p.rows.at("4").runs, 1) << played;
    EXPECT_EQ(p.rows.at("7").runs, 5) << played;
  }
  // The frame check plays such a file in the profiler's emulator.
  const Profiled checked = profile(source, 0, TvSystem::ntsc, input, 60);
  EXPECT_EQ(checked.status, 0) << checked.report;
  EXPECT_NE(checked.report.find("all 60 frames were 262 lines"), std::string::npos) << checked.report;

  const struct {
    const char* input;
    const char* says;
  } bad[] = {
      {"0 wait t = 2 within 30\n", "the wait on line 1 of the input file, 't = 2', did not hold by frame 30"},
      {"0 wait speed = 2\n", "input.txt:1:8: error: 'speed' is no variable of the program"},
      {"0 wait $100 = 2\n", "input.txt:1:8: error: '$100' is no variable of the program"},
      {"5 reset down\n", "input.txt:1:3: error: write 'reset press' or 'reset release'"},
  };
  for (const auto& c : bad) {
    const Profiled failed = profile(source, 60, TvSystem::ntsc, c.input);
    EXPECT_EQ(failed.status, 1) << c.input;
    EXPECT_NE(failed.report.find(c.says), std::string::npos) << failed.report;
  }
}

// --check-frames names the lines that made the worst long frame long, and
// tells the main loop from the vblank line.
TEST_F(Profile, FrameCheckNamesTheOverrunningLines) {
  if (!on_path("stella")) GTEST_SKIP() << "stella is not installed";
  const struct {
    const char* source;
    const char* named;
  } cases[] = {
      {"   b = 31\n10 drawscreen\n   c = c + 1\n   if c < 3 then 10\n   c = 0\n   pfhline a 5 b on\n   goto 10\n",
       "game.bas:6:4: note: 3213 cycles in the main loop: pfhline a 5 b on"},
      {"   b = 10\n10 drawscreen\n   goto 10\nvblank\n   c = c + 1\n   if c < 3 then 90\n   c = 0\n"
       "   pfvline a 0 b on\n   pfvline d 0 b on\n90 return\n",
       "game.bas:9:4: note: 1169 cycles in the vblank line: pfvline d 0 b on"},
      // A vblank line outside bank 1 has the far budget.
      {"   b = 10\n10 drawscreen\n   goto 10\n bank 2\nvblank\n   c = c + 1\n   if c < 3 then 90\n   c = 0\n"
       "   pfvline a 0 b on\n   pfvline d 0 b on\n90 return\n",
       "of its 2102; the lines that took the most time in it"},
  };
  for (const auto& c : cases) {
    const Profiled p = profile(c.source, 0, TvSystem::ntsc, "", 40);
    ASSERT_EQ(p.status, 0) << p.report;
    EXPECT_NE(p.report.find("frames were not 262 lines long"), std::string::npos) << p.report;
    EXPECT_NE(p.report.find(c.named), std::string::npos) << p.report;
    EXPECT_NE(p.report.find("the lines that took the most time in it"), std::string::npos) << p.report;
  }
}

// The statements of the cost table (docs/kernel.md, measured in Stella by
// emulator.cost_table) that have one figure, each on a line of its own: the
// profile gives each line the same cycles a run.
TEST_F(Profile, LinesCostWhatTheCostTableSays) {
  std::ifstream in(std::string(VEXMOR_SOURCE_DIR) + "/docs/kernel.md");
  static const std::regex row(R"(^\| `([^`]+)`([^|]*)\| ([0-9,]+) \| \d+ \|$)");
  std::map<std::string, long> table;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_match(line, m, row)) continue;
    const std::string statement = m[1];
    // Jumps and conditions need labels or set-ups, and so do the forms with
    // variables; rand's time depends on its state; a block has lines of its own.
    if (std::regex_search(statement, std::regex("goto|gosub|for |if |rand|score = score \\+ a|:$")) ||
        m[2].str().find("variables") != std::string::npos) {
      continue;
    }
    std::string digits = m[3];
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    table[statement] = std::stol(digits);
  }
  ASSERT_GE(table.size(), 12u);
  std::string source = "10 drawscreen\n";
  std::map<int, std::string> line_of;
  int line = 1;
  for (const auto& [statement, cycles] : table) {
    source += "   " + statement + "\n";
    line_of[++line] = statement;
  }
  // The kernel holds the parts a program names, and a routine's time can
  // depend on where it lies (a branch across a page): the lines never run
  // name every routine the cost table's program calls, so the kernel is the same.
  source += "   goto 10\n   asm\n";
  for (const char* routine : {"joy0right", "joy0left", "joy0down", "joy0up", "joy1right", "joy1left", "joy1down",
                              "joy1up", "joy0fire", "switchrightb", "switchreset", "pfhit", "randomize",
                              "pfpixel", "pfhline", "pfvline"}) {
    source += " jsr " + std::string(routine) + "\n";
  }
  source += "end\n";
  const Profiled p = profile(source, 12);
  ASSERT_EQ(p.status, 0) << p.report;
  for (const auto& [n, statement] : line_of) {
    const Row& r = p.rows.at(std::to_string(n));
    ASSERT_GT(r.runs, 0) << statement;
    EXPECT_EQ(r.cycles, r.runs * table[statement]) << statement;
  }
}

// Every example and a program whose frames run long now and then, on every
// TV system: the profiler's frames have Stella's line counts.
TEST_F(Profile, FrameLinesAgreeWithStella) {
  if (!on_path("stella")) GTEST_SKIP() << "stella is not installed";
  std::vector<std::pair<std::string, std::string>> programs;
  for (const auto& entry : fs::directory_iterator(std::string(VEXMOR_SOURCE_DIR) + "/examples")) {
    if (entry.path().extension() != ".bas") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    programs.emplace_back(entry.path().filename().string(), text.str());
  }
  programs.emplace_back("uneven.bas",
                        "10 drawscreen\n   a = a + 1\n   if a < 3 then 10\n   a = 0\n   pfhline 0 5 31 on\n"
                        "   goto 10\n");
  const int frames = 40;
  for (const auto& [name, source] : programs) {
    for (const TvSystem tv : {TvSystem::ntsc, TvSystem::pal, TvSystem::pal60}) {
      const Profiled p = profile(source, frames, tv);
      ASSERT_EQ(p.status, 0) << name << "\n" << p.report;
      const fs::path bas = temp_.path() / name;
      std::ofstream(bas) << source;
      vexmor::emulator::RunRequest request;
      request.source = bas.string();
      request.frames = frames;
      request.work_dir = (temp_.path() / "stella").string();
      request.tv = tv;
      request.frame_lengths = true;
      const auto stella = vexmor::emulator::run_program(request);
      ASSERT_TRUE(stella.ok) << stella.error;
      // Frame 1 starts at power-on, where the two emulators count apart
      // (Stella logs a frame of its own before the first sync); Stella's run
      // of N frames ends two syncs before the profiler's.
      int compared = 0;
      for (const auto& [k, lines] : stella.frame_lengths) {
        if (k < 2) continue;
        ASSERT_LE(k, frames) << name;
        EXPECT_EQ(p.result.frames[static_cast<std::size_t>(k - 1)].lines, lines)
            << name << " tv " << static_cast<int>(tv) << " frame " << k;
        ++compared;
      }
      EXPECT_GE(compared, frames - 3) << name;
    }
  }
}

}  // namespace
