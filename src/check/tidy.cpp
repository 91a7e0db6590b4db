#include "tidy.h"

namespace vexmor::check {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The compiler's input ends at a Ctrl-Z; nothing after it is compiled.
constexpr char kEndOfInput = 26;

void tidy_line(std::string_view line, std::string& out) {
  line = line.substr(0, line.find('\0'));  // the compiler ends a line at a NUL
  const auto last = line.find_last_not_of(" \t");
  if (last == std::string_view::npos) return;
  line = line.substr(0, last + 1);
  std::size_t i = 0;
  // The label: the first word of a line that does not begin with a blank.
  while (i < line.size() && line[i] != ' ' && line[i] != '\t') out += line[i++];
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
    out += ' ';
    ++i;
  }
  out.append(line.substr(i));
}

}  // namespace

std::string tidy_source(std::string_view source) {
  if (source.substr(0, kByteOrderMark.size()) == kByteOrderMark) source.remove_prefix(kByteOrderMark.size());
  if (const auto end = source.find(kEndOfInput); end != std::string_view::npos) source = source.substr(0, end);
  std::string out;
  out.reserve(source.size());
  std::size_t start = 0;
  // A line ends at LF, CR LF, or a CR alone (as editors read old files).
  while (start < source.size()) {
    auto end = source.find_first_of("\r\n", start);
    const bool has_end = end != std::string_view::npos;
    if (!has_end) end = source.size();
    tidy_line(source.substr(start, end - start), out);
    if (has_end) out += '\n';
    start = end + (source.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return out;
}

}  // namespace vexmor::check
