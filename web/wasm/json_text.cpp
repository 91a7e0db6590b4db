/*
 * Builds JSON by appending to a string; the diagnostics array passes its free text through the
 * string escaper, which adds the quotes itself.
 */
#include "json_text.h"

#include <cstdio>

namespace vexmor::web {

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, non-ASCII UTF-8 bytes are negative and would pass the
    // control-character test below.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;  // UTF-8 passes through; JavaScript decodes the whole text
    }
  }
  return out + '"';
}

std::string json_diagnostics(std::string_view source_name, const std::vector<tools::Diagnostic>& diagnostics) {
  std::string out = "[";
  for (const auto& d : diagnostics) {
    // Size 1 means only the bracket is there, so the first element gets no comma.
    if (out.size() > 1) out += ',';
    out += "{\"line\":" + std::to_string(d.line) + ",\"column\":" + std::to_string(d.column) +
           ",\"severity\":\"" + tools::severity_name(d.severity) + "\",\"message\":" + json_string(d.message) +
           ",\"file\":" + json_string(d.file) + ",\"text\":" + json_string(tools::format_diagnostic(source_name, d)) +
           "}";
  }
  return out + ']';
}

}  // namespace vexmor::web
