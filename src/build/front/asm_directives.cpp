#include "build/front/asm_directives.h"

#include <cctype>

namespace vexmor::tools {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

bool equals_lower(std::string_view word, std::string_view lower) {
  if (word.size() != lower.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(word[i])) != lower[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<FileDirective> find_file_directive(std::string_view line) {
  std::size_t at = 0;
  if (!line.empty() && line[0] == ';') return std::nullopt;
  while (at < line.size() && !is_blank(line[at])) ++at;  // the label, if any
  while (at < line.size() && is_blank(line[at])) ++at;
  const std::size_t word_start = at;
  while (at < line.size() && !is_blank(line[at])) ++at;
  std::string_view word = line.substr(word_start, at - word_start);
  const std::string_view name = word;
  if (!word.empty() && word[0] == '.') word.remove_prefix(1);
  FileDirective d{FileDirective::Kind::include, name};
  if (equals_lower(word, "include")) {
    d.kind = FileDirective::Kind::include;
  } else if (equals_lower(word, "incbin")) {
    d.kind = FileDirective::Kind::incbin;
  } else if (equals_lower(word, "incdir")) {
    d.kind = FileDirective::Kind::incdir;
  } else {
    return std::nullopt;
  }
  while (at < line.size() && is_blank(line[at])) ++at;
  d.begin = at;
  if (at < line.size() && line[at] == '"') {
    const auto close = line.find('"', at + 1);
    d.end = close == std::string_view::npos ? line.size() : close + 1;
    d.path = std::string(line.substr(at + 1, (close == std::string_view::npos ? line.size() : close) - at - 1));
  } else {
    while (at < line.size() && !is_blank(line[at]) && line[at] != ',' && line[at] != ';') ++at;
    d.end = at;
    d.path = std::string(line.substr(d.begin, at - d.begin));
  }
  return d;
}

std::string path_problem(std::string_view path) {
  if (path.empty()) return "names no file";
  if (path[0] == '/') return "names an absolute path; name a file in the program's folder, relative to it";
  for (char c : path) {
    if (static_cast<unsigned char>(c) < ' ' || c == '"' || c == '\\' || c == '{' || c == '}') {
      return "names a file with a character DASM cannot take here; write the file name out in quotes";
    }
  }
  std::size_t start = 0;
  while (start <= path.size()) {
    auto end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") {
      return "leaves the program's folder with '..'; only files in the program's folder and below can be included";
    }
    start = end + 1;
  }
  return "";
}

std::string with_path(std::string_view line, const FileDirective& directive, std::string_view path) {
  std::string out(line.substr(0, directive.begin));
  out += '"';
  out += path;
  out += '"';
  out += line.substr(directive.end);
  return out;
}

}  // namespace vexmor::tools
