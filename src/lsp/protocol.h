// JSON-RPC messages over a byte stream, framed the LSP way: a
// "Content-Length: N" header, a blank line, then N bytes of JSON.
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace vexmor::lsp {

using nlohmann::json;

// A message body larger than this is read and dropped, so a broken client
// cannot make the server hold unbounded memory.
inline constexpr std::size_t kMostMessageBytes = 64u << 20;

struct Frame {
  std::optional<std::string> body;  // empty: no usable body (missing length, too large)
};

// The next frame, or nothing at the end of the stream.
std::optional<Frame> read_frame(std::istream& in);
void write_message(std::ostream& out, const json& message);

}  // namespace vexmor::lsp
