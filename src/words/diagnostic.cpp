#include "words/diagnostic.h"

#include <algorithm>
#include <ostream>

namespace vexmor::tools {

const char* severity_name(Severity s) {
  switch (s) {
    case Severity::warning:
      return "warning";
    case Severity::note:
      return "note";
    case Severity::error:
      break;
  }
  return "error";
}

std::string format_diagnostic(std::string_view source_name, const Diagnostic& d) {
  std::string text(d.file.empty() ? source_name : std::string_view(d.file));
  if (d.line > 0) {
    text += ':' + std::to_string(d.line);
    if (d.column > 0) text += ':' + std::to_string(d.column);
  }
  return text + ": " + severity_name(d.severity) + ": " + d.message;
}

void print_diagnostic(std::ostream& out, std::string_view source_name, const Diagnostic& d) {
  out << format_diagnostic(source_name, d) << '\n';
}

bool has_errors(const std::vector<Diagnostic>& diagnostics) {
  return std::any_of(diagnostics.begin(), diagnostics.end(),
                     [](const Diagnostic& d) { return d.severity == Severity::error; });
}

Diagnostic tool_diagnostic(std::string message, Severity severity) {
  return {0, 0, severity, std::move(message), "vexmor-build"};
}

}  // namespace vexmor::tools
