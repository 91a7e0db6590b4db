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
}

int compile(std::istream& in, std::ostream& out, std::ostream& err,
            const Options& options) {
  // The context holds the I/O blocks; keep it off the caller's stack.
  auto ctx = std::make_unique<Context>(in, out, options);
  try {
    run_driver(*ctx);
  } catch (const CompileError& e) {
    bool written = ctx->out.flush();
    err << e.message;
    if (!written) err << kWriteError;
    err.flush();
    return 1;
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
