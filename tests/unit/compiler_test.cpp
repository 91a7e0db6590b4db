#include "compiler.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vexmor {
namespace {

struct LabelCase {
  const char* program;
  const char* label;  // the error's label field
  const char* message;
};

// An error carries the label of the line it names as a field, the way the
// message shows it but without the line end the label may carry.
TEST(CompileReport, AnErrorCarriesTheLabelOfItsLine) {
  const LabelCase cases[] = {
      {"10 next\n", "10", "next without for in line 10\n"},
      {" x=1\n y 2\n", "L01", "Error: cannot parse line L01\n"},
      {" if a<b||c then 20\n", "0OR",
       "Error: comparison needs =, <>, < or > where \"then\" stands in line 0OR\n"},
      {"5 if collision(a,b) then 20\n", "5", "Error: cannot parse line 5"},
      {" pfscroll sideways\n", "", "pfscroll direction unknown\n"},
  };
  for (const LabelCase& c : cases) {
    std::istringstream in(c.program);
    std::ostringstream out, err;
    Options options;
    options.side_file = "/dev/null";
    CompileReport report = compile_report(in, out, err, options);
    EXPECT_EQ(report.status, 1) << c.program;
    EXPECT_EQ(report.error_label, c.label) << c.program;
    EXPECT_EQ(err.str(), c.message) << c.program;
  }
}

// The build's options for the kernel's names: a `vblank` line counts as a
// gosub (its return compiles), and `pfhit` is a condition calling the
// routine. Without the options both stay errors, as for the plain compiler.
TEST(CompileOptions, KernelSubroutinesAndTests) {
  const struct {
    const char* program;
    bool with_options;
    int status;
    const char* in_output;  // "" when the compilation stops
  } cases[] = {
      {"10 drawscreen\n goto 10\nvblank\n a = a + 1\n return\n", true, 0, "\tRTS\n"},
      {"10 drawscreen\n goto 10\nvblank\n a = a + 1\n return\n", false, 1, ""},
      {"vblank a = 1 : return\n", true, 0, "\tRTS\n"},
      {"vblanking\n return\n", true, 1, ""},
      {" if pfhit then 20\n20 a = 1\n", true, 0, "\tjsr pfhit\n\tbeq .20\n"},
      {" if !pfhit then a = 1\n", true, 0, "\tjsr pfhit\n\tBEQ "},
      {" if pfhit then 20\n20 a = 1\n", false, 1, ""},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.program);
    std::ostringstream out, err;
    Options options;
    options.side_file = "/dev/null";
    if (c.with_options) {
      options.kernel_subroutines = {"vblank"};
      options.kernel_tests = {"pfhit"};
    }
    EXPECT_EQ(compile(in, out, err, options), c.status) << c.program << err.str();
    if (*c.in_output) {
      EXPECT_NE(out.str().find(c.in_output), std::string::npos) << c.program << out.str();
    }
  }
}

// Line marks: each statement line's label line and each copied asm line,
// on its physical line, while the output stays the same.
TEST(CompileOptions, LineMarks) {
  std::string many;  // an output longer than one block of the output buffer
  for (int i = 0; i < 4000; ++i) many += " a = 1\n";
  const std::string long_line = " a = 1" + std::string(520, ' ') + ": b = 2\n";
  const struct {
    std::string program;
    std::vector<std::pair<int, std::string>> marks;  // (source line, label), in order
  } cases[] = {
      {"10 x = 5\n asm\n lda #1\n  nop\nend\n y = 2\n", {{1, "10"}, {2, "L00"}, {3, ""}, {4, ""}, {6, "L01"}}},
      {" x = 1\r\n y = 2\r\n", {{1, "L00"}, {2, "L01"}}},
      {long_line + " b = 3\n", {{1, "L00"}, {1, ":"}, {2, "L01"}}},  // two pieces of one line
      {" data t\n 1,2\nend\n player0:\n %1\nend\n x = 1\n", {{1, "L00"}, {4, "L01"}, {7, "L02"}}},
      {"loop\n goto loop\n", {{1, "loop"}, {2, "L00"}}},
      {" x = 1\n\x1a y = 2\n", {{1, "L00"}}},
      {" x = 1\n next\n y = 2\n", {{1, "L00"}, {2, "L01"}}},  // the error ends the marks
      {many, {}},
  };
  for (const auto& c : cases) {
    std::istringstream plain_in(c.program), in(c.program);
    std::ostringstream plain_out, plain_err, out, err;
    Options options;
    std::string side;
    options.side_text = &side;
    const int plain_status = compile(plain_in, plain_out, plain_err, options);
    std::vector<LineMark> marks;
    options.line_marks = &marks;
    EXPECT_EQ(compile(in, out, err, options), plain_status);
    EXPECT_EQ(out.str(), plain_out.str());
    EXPECT_EQ(err.str(), plain_err.str());

    std::vector<std::string> output(1), source(1);  // 1-based
    for (std::istringstream lines(out.str()); std::getline(lines, output.emplace_back());) {}
    for (std::istringstream lines(c.program); std::getline(lines, source.emplace_back());) {}
    std::vector<std::pair<int, std::string>> got;
    int previous = 0;
    for (const auto& m : marks) {
      got.emplace_back(m.source_line, m.label);
      ASSERT_GT(m.output_line, previous) << c.program;
      ASSERT_LT(m.output_line, static_cast<int>(output.size())) << c.program;
      previous = m.output_line;
      const std::string& at = output[static_cast<std::size_t>(m.output_line)];
      if (m.label.empty()) {
        EXPECT_EQ(at, source[static_cast<std::size_t>(m.source_line)]);  // copied from the asm block
      } else {
        EXPECT_EQ(at.rfind("." + m.label, 0), 0u) << at;  // its label line
      }
    }
    if (c.marks.empty()) {
      EXPECT_EQ(marks.size(), 4000u);
      EXPECT_EQ(marks.back().source_line, 4000);
    } else {
      EXPECT_EQ(got, c.marks) << c.program;
    }
  }
}

}  // namespace
}  // namespace vexmor
