#include "compiler.h"

#include <istream>
#include <memory>
#include <ostream>

#include "context.h"
#include "driver.h"
#include "errors.h"

namespace vexmor {

CompileReport compile_report(std::istream& in, std::ostream& out, std::ostream& err,
                             const Options& options) {
  // The context holds the I/O blocks; keep it off the caller's stack.
  auto ctx = std::make_unique<Context>(in, out, options);
  CompileReport report;
  try {
    run_driver(*ctx);
  } catch (const CompileError& e) {
    bool written = ctx->out.flush();
    err << e.message;
    if (!written) err << message_text(Message::output_write);
    err.flush();
    report.status = 1;
    report.error_label = e.label;
    return report;
  }
  if (!ctx->out.flush()) {
    err << message_text(Message::output_write);
    err.flush();
    report.status = 1;
    return report;
  }
  err << message_text(Message::complete);
  err.flush();
  return report;
}

int compile(std::istream& in, std::ostream& out, std::ostream& err, const Options& options) {
  return compile_report(in, out, err, options).status;
}

}  // namespace vexmor
