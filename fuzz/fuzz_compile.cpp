// Compiles arbitrary bytes, and tidies, checks and lowers them as the build
// command does. Any crash, overflow, leak or undefined behaviour is a fault; a
// compilation error or a checker message is a normal outcome.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "check/checker.h"
#include "check/tidy.h"
#include "lower/lowering.h"
#include "vexmor/compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  std::ostringstream err;
  vexmor::Options options;
  options.side_file = "/dev/null";
  int status = vexmor::compile(in, out, err, options);
  if (status != 0 && status != 1) __builtin_trap();
  // Every run ends with either the banner or a message.
  if (err.str().empty()) __builtin_trap();
  const std::string tidy = vexmor::check::tidy_source(in.str());
  for (const auto& d : vexmor::check::check_program(tidy)) {
    if (d.message.empty() || d.line < 0) __builtin_trap();
  }
  // Every lowered line names a line of the program.
  const auto lowered = vexmor::lower::lower_program(tidy);
  const auto lines = static_cast<int>(std::count(tidy.begin(), tidy.end(), '\n')) + 1;
  for (const int line : lowered.origin) {
    if (line < 1 || line > lines) __builtin_trap();
  }
  return 0;
}
