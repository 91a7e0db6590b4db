// The --input file of --check-frames: each line form read into an event,
// and every other line an error on its own line and column, so nothing of
// the user's text ever reaches the emulator.
#include <gtest/gtest.h>

#include <string>

#include "build/options/frame_input.h"

using vexmor::tools::FrameInput;
using vexmor::tools::parse_frame_inputs;

namespace {

TEST(FrameInput, ReadsTheDocumentedLines) {
  const auto read = parse_frame_inputs(
      "# fire from frame 5\n5 joy0Fire 0\n\n  90\tjoy1right 1   # release\r\n7 JOY0UP 0\r12 joy1Down 0\n"
      "20 reset press\n21 Select release\n0 color bw\n0 difficulty1 A\n0 wait score+2 >= $10 within 300\n",
      "keys.txt", 100);
  // The message is only built when the check fails, and then problems has a first element.
  ASSERT_TRUE(read.problems.empty()) << read.problems[0].message;
  // Must hold before the loop, which uses the index of an input for the nine expected rows as
  // well.
  ASSERT_EQ(read.inputs.size(), 9u);
  using Kind = FrameInput::Kind;
  const struct {
    int frame, line;
    Kind kind;
    // The parser's own spelling, whatever case the user wrote: JOY0UP comes back as joy0Up. A wait
    // keeps its name and offset here, "score+2".
    const char* control;
    // The meaning depends on the kind: a joystick control is pressed by 0 and released by 1, while
    // "reset press" gives 1 and "Select release" gives 0.
    int state;
  } expected[] = {{5, 2, Kind::joystick, "joy0Fire", 0},         {90, 4, Kind::joystick, "joy1Right", 1},
                  {7, 5, Kind::joystick, "joy0Up", 0},           {12, 6, Kind::joystick, "joy1Down", 0},
                  {20, 7, Kind::console_switch, "reset", 1},     {21, 8, Kind::console_switch, "select", 0},
                  {0, 9, Kind::console_switch, "color", 0},      {0, 10, Kind::console_switch, "difficulty1", 1},
                  {0, 11, Kind::wait, "score+2", 0}};
  for (std::size_t i = 0; i < read.inputs.size(); ++i) {
    EXPECT_EQ(read.inputs[i].frame, expected[i].frame) << i;
    EXPECT_EQ(read.inputs[i].line, expected[i].line) << i;
    EXPECT_EQ(read.inputs[i].kind, expected[i].kind) << i;
    EXPECT_EQ(read.inputs[i].control, expected[i].control) << i;
    EXPECT_EQ(read.inputs[i].state, expected[i].state) << i;
  }
  EXPECT_EQ(vexmor::tools::stella_command(read.inputs[1]), "joy1Right 1");
  const FrameInput& wait = read.inputs[8];
  // The value is stored as a number, so $10 reads as 16; 300 is the count after "within".
  EXPECT_EQ(wait.compare + " " + std::to_string(wait.value) + " " + std::to_string(wait.limit), ">= 16 300");
}

TEST(FrameInput, AnyOtherLineIsAnErrorOnItsLine) {
  const struct {
    const char* line;
    // Counted from 1, at the word to blame. In "0 wait level = 256" the value starts at column 16;
    // many other rows blame the word after a one-digit frame number, at column 3.
    int column;
    const char* message;
  } cases[] = {
      {"5 save game.bas", 3, "'save' is not something an input line can do"},  // once reached the debugger
      {"5 joy0Fire 0; save x", 3, "after joy0Fire write 0 to press it or 1"},
      {"5 joy0Fire 0 save x", 3, "and nothing more"},
      {"5 joy0Fire", 3, "write 0 to press it or 1 to release it"},
      {"5 joy0Fire 2", 3, "write 0 to press it or 1"},
      {"5 joy2Fire 0", 3, "there is no joystick control 'joy2Fire'"},
      {"5 joy0Jump 0", 3, "there is no joystick control 'joy0Jump'"},
      {"joy0Fire 0", 1, "a line begins with the number of frames"},
      {"-5 joy0Fire 0", 1, "a line begins with the number of frames"},
      {"1234567 joy0Fire 0", 1, "a line begins with the number of frames"},
      {"0x10 joy0Fire 0", 1, "a line begins with the number of frames"},
      {"  60", 3, "after the frame number write what happens: 'FRAME joy0Fire 0|1'"},
      {"5 {_scanEnd}", 3, "is not something an input line can do"},
      {"5 reset down", 3, "write 'reset press' or 'reset release'"},
      {"0 color grey", 3, "write 'color color' or 'color bw'"},
      {"0 wait level == 2", 3, "write a wait as 'wait NAME = VALUE'"},
      {"0 wait level = 256", 16, "'256' is no byte"},
      {"0 wait level = $1g", 16, "'$1g' is no byte"},
      {"0 wait level = 2 within -1", 25, "after 'within' write a number of frames"},
      {"0 wait level = 2 until 9", 3, "write a wait as"},
  };
  for (const auto& c : cases) {
    const auto read = parse_frame_inputs(std::string("1 joy0Up 0\n") + c.line + "\n", "keys.txt", 100);
    ASSERT_EQ(read.problems.size(), 1u) << c.line;
    const auto& problem = read.problems[0];
    // rfind with position 0 matches only at the start. The text must begin with keys.txt although
    // game.bas is passed in, so the problem carries its own file name.
    EXPECT_EQ(vexmor::tools::format_diagnostic("game.bas", problem).rfind("keys.txt:2:" + std::to_string(c.column) +
                                                                            ": error: ", 0),
              0u)
        << c.line;
    EXPECT_NE(problem.message.find(c.message), std::string::npos) << c.line << ": " << problem.message;
    EXPECT_EQ(read.inputs.size(), 1u) << c.line;
  }
}

TEST(FrameInput, AnEventAfterTheRunIsAWarning) {
  // (after a wait, frames count from the frame it held)
  const auto read = parse_frame_inputs("100 joy0Fire 0\n99 joy0Fire 0\n0 wait a = 1\n100 joy0Fire 1\n", "keys.txt", 100);
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0].severity, vexmor::tools::Severity::warning);
  EXPECT_EQ(read.problems[0].line, 1);
  // The run may be a profile's as well as a frame check's: the message names no option.
  EXPECT_NE(read.problems[0].message.find("the end of the run (100 frames), so this line does nothing"),
            std::string::npos)
      << read.problems[0].message;
}

}  // namespace
