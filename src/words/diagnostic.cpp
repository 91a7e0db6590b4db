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

namespace {

// Length of the UTF-8 sequence at `at` that is a printable character, or 0:
// the C1 controls (U+0080 to U+009F) count as controls.
std::size_t printable_utf8(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const std::size_t length = lead >= 0xf0 && lead <= 0xf4 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  if (length == 0 || lead >= 0xf5 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xc0) != 0x80) return 0;
  }
  if (lead == 0xc2 && byte(at + 1) < 0xa0) return 0;
  if (lead == 0xe0 && byte(at + 1) < 0xa0) return 0;  // overlong forms
  if (lead == 0xf0 && byte(at + 1) < 0x90) return 0;
  if (lead == 0xed && byte(at + 1) >= 0xa0) return 0;  // surrogates
  if (lead == 0xf4 && byte(at + 1) >= 0x90) return 0;
  return length;
}

std::string escaped(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += text[i++];
    } else if (const std::size_t length = c >= 0x80 ? printable_utf8(text, i) : 0) {
      out.append(text, i, length);
      i += length;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string format_diagnostic(std::string_view source_name, const Diagnostic& d) {
  std::string text(d.file.empty() ? source_name : std::string_view(d.file));
  if (d.line > 0) {
    text += ':' + std::to_string(d.line);
    if (d.column > 0) text += ':' + std::to_string(d.column);
  }
  return escaped(text + ": " + severity_name(d.severity) + ": " + d.message);
}

void print_diagnostic(std::ostream& out, std::string_view source_name, const Diagnostic& d) {
  out << format_diagnostic(source_name, d) << '\n';
}

void DiagnosticPrinter::print(const Diagnostic& d) {
  const std::size_t count = d.unkept ? d.unkept : 1;
  if (d.unkept == 0 && shown_ < kMostMessagesShown) {
    print_diagnostic(out_, source_name_, d);
    ++shown_;
    return;
  }
  (d.severity == Severity::error ? unshown_errors_ : unshown_others_) += count;
}

DiagnosticPrinter::~DiagnosticPrinter() {
  const std::size_t unshown = unshown_errors_ + unshown_others_;
  if (unshown == 0) return;
  std::string text = std::to_string(unshown) + " more message" + (unshown == 1 ? "" : "s");
  if (unshown_errors_ && unshown_others_) text += " (" + std::to_string(unshown_errors_) + " of them errors)";
  text += " not shown (at most " + std::to_string(kMostMessagesShown) + " are); fix these and build again";
  print_diagnostic(out_, source_name_, {0, 0, Severity::note, text});
}

bool has_errors(const std::vector<Diagnostic>& diagnostics) {
  return std::any_of(diagnostics.begin(), diagnostics.end(),
                     [](const Diagnostic& d) { return d.severity == Severity::error; });
}

Diagnostic tool_diagnostic(std::string message, Severity severity) {
  return {0, 0, severity, std::move(message), "vexmor-build"};
}

}  // namespace vexmor::tools
