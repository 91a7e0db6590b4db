#include "compiler.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

}  // namespace
}  // namespace vexmor
