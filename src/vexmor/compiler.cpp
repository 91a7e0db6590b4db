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
  // An early end keeps the assembly written so far, then the message.
  auto stop = [&](const std::string& message, std::string label) {
    const bool written = ctx->out.flush();
    err << message;
    if (!written) err << message_text(Message::output_write);
    err.flush();
    report.status = 1;
    report.error_label = std::move(label);
    return report;
  };
  try {
    run_driver(*ctx);
  } catch (const CompileError& e) {
    return stop(e.message, e.label);
  } catch (const std::ios_base::failure&) {
    // The input stream's buffer throws when the input cannot be read at all
    // (a folder, a closed descriptor) instead of reporting an end.
    return stop(message_text(Message::input_read), {});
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
