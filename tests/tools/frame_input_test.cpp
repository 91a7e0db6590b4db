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
      "# fire from frame 5\n5 joy0Fire 0\n\n  90\tjoy1right 1   # release\r\n7 JOY0UP 0\r12 joy1Down 0", "keys.txt", 100);
  ASSERT_TRUE(read.problems.empty()) << read.problems[0].message;
  ASSERT_EQ(read.inputs.size(), 4u);
  const struct {
    int frame, line;
    const char* command;
  } expected[] = {{5, 2, "joy0Fire 0"}, {90, 4, "joy1Right 1"}, {7, 5, "joy0Up 0"}, {12, 6, "joy1Down 0"}};
  for (std::size_t i = 0; i < read.inputs.size(); ++i) {
    EXPECT_EQ(read.inputs[i].frame, expected[i].frame);
    EXPECT_EQ(read.inputs[i].line, expected[i].line);
    EXPECT_EQ(vexmor::tools::stella_command(read.inputs[i]), expected[i].command);
  }
}

TEST(FrameInput, AnyOtherLineIsAnErrorOnItsLine) {
  const struct {
    const char* line;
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
  };
  for (const auto& c : cases) {
    const auto read = parse_frame_inputs(std::string("1 joy0Up 0\n") + c.line + "\n", "keys.txt", 100);
    ASSERT_EQ(read.problems.size(), 1u) << c.line;
    const auto& problem = read.problems[0];
    EXPECT_EQ(vexmor::tools::format_diagnostic("game.bas", problem).rfind("keys.txt:2:" + std::to_string(c.column) +
                                                                            ": error: ", 0),
              0u)
        << c.line;
    EXPECT_NE(problem.message.find(c.message), std::string::npos) << c.line << ": " << problem.message;
    EXPECT_EQ(read.inputs.size(), 1u) << c.line;
  }
}

TEST(FrameInput, AnEventAfterTheRunIsAWarning) {
  const auto read = parse_frame_inputs("100 joy0Fire 0\n99 joy0Fire 0\n", "keys.txt", 100);
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0].severity, vexmor::tools::Severity::warning);
  EXPECT_EQ(read.problems[0].line, 1);
  EXPECT_NE(read.problems[0].message.find("so this line does nothing"), std::string::npos);
}

}  // namespace
