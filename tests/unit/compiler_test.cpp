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

}  // namespace
}  // namespace vexmor
