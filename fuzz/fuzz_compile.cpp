// Compiles arbitrary bytes. Any crash, overflow, leak or undefined
// behaviour is a fault; a compilation error is a normal outcome.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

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
  return 0;
}
