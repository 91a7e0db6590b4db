/*
 * Reads and writes JSON messages framed by a Content-Length header. A frame is read in two steps:
 * header lines up to a blank one, of which only the length matters, then that many bytes of body.
 * The result has three outcomes that callers must tell apart: a frame with a body, a frame without
 * one (skip it and read on), and nothing at all (stop reading).
 */
#include "protocol.h"

#include <cctype>
#include <charconv>
#include <istream>
#include <ostream>

namespace vexmor::lsp {
namespace {

constexpr std::size_t kMostHeaderBytes = 4096;

// One header line without its "\r\n"; a longer line is cut (and so never
// names a length).
bool read_header_line(std::istream& in, std::string& line) {
  // The buffer is the caller's and reused, so the last line must be cleared first. Reaching the
  // end of the stream returns false even when part of a line was read.
  line.clear();
  for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    // Bytes past the limit are still consumed up to the newline, so the next call starts on a
    // fresh line.
    if (line.size() < kMostHeaderBytes) line += static_cast<char>(c);
  }
  return false;
}

// Matches the name in any letter case; "content-length: 42" gives 42. A missing, negative or
// overflowing number gives nothing, as from_chars into an unsigned type rejects it.
std::optional<std::size_t> content_length(std::string_view line) {
  constexpr std::string_view kName = "content-length:";
  if (line.size() < kName.size()) return std::nullopt;
  for (std::size_t i = 0; i < kName.size(); ++i) {
    if (static_cast<char>(std::tolower(static_cast<unsigned char>(line[i]))) != kName[i]) return std::nullopt;
  }
  line.remove_prefix(kName.size());
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  std::size_t n = 0;
  const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), n);
  if (ec != std::errc() || end == line.data()) return std::nullopt;
  return n;
}

}  // namespace

std::optional<Frame> read_frame(std::istream& in) {
  std::optional<std::size_t> length;
  std::string line;
  bool any = false;
  while (true) {
    if (!read_header_line(in, line)) return std::nullopt;
    if (line.empty()) {
      if (any) break;
      continue;  // stray blank lines between messages
    }
    any = true;
    // A later valid length replaces an earlier one; other headers leave it alone.
    if (const auto n = content_length(line)) length = n;
  }
  Frame frame;
  if (!length) return frame;
  if (*length > kMostMessageBytes) {
    in.ignore(static_cast<std::streamsize>(*length));
    if (!in) return std::nullopt;
    return frame;
  }
  std::string body(*length, '\0');
  in.read(body.data(), static_cast<std::streamsize>(*length));
  // A short read means the stream ended inside the body, so there is no message to keep.
  if (static_cast<std::size_t>(in.gcount()) != *length) return std::nullopt;
  frame.body = std::move(body);
  return frame;
}

void write_message(std::ostream& out, const json& message) {
  // Invalid UTF-8 in a program's text is replaced, never a reason to stop.
  const std::string body = message.dump(-1, ' ', false, json::error_handler_t::replace);
  // The header counts bytes, not characters, which is why the message is turned into text before
  // anything is written.
  out << "Content-Length: " << body.size() << "\r\n\r\n" << body;
  out.flush();
}

}  // namespace vexmor::lsp
