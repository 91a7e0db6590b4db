#include "compiler.h"

#include <istream>
#include <memory>
#include <ostream>

#include "context.h"
#include "driver.h"
#include "emit.h"
#include "errors.h"

namespace vexmor {

namespace {
constexpr const char* kWriteError =
    "Error: cannot write the assembly output\n";
// The input stream's buffer throws when the input cannot be read at all (a
// folder, a closed descriptor) instead of reporting an end.
constexpr const char* kReadError = "Error: cannot read the program\n";
}

int compile(std::istream& in, std::ostream& out, std::ostream& err,
            const Options& options) {
  // The context holds the I/O blocks; keep it off the caller's stack.
  auto ctx = std::make_unique<Context>(in, out, options);
  // An early end keeps the assembly written so far, then the message.
  auto stop = [&](const std::string& message) {
    const bool written = ctx->out.flush();
    err << message;
    if (!written) err << kWriteError;
    err.flush();
    return 1;
  };
  try {
    run_driver(*ctx);
  } catch (const CompileError& e) {
    return stop(e.message);
  } catch (const std::ios_base::failure&) {
    return stop(kReadError);
  }
  if (!ctx->out.flush()) {
    err << kWriteError;
    err.flush();
    return 1;
  }
  prerror(err, "Vexmor compilation complete.\n");
  err.flush();
  return 0;
}

}  // namespace vexmor
