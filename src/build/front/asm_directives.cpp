#include "build/front/asm_directives.h"

#include <cctype>

namespace vexmor::tools {
namespace {

// DASM's blanks: a form feed or any other character is part of a word.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool equals_lower(std::string_view word, std::string_view lower) {
  if (word.size() != lower.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(word[i])) != lower[i]) return false;
  }
  return true;
}

std::optional<FileDirective::Kind> directive_named(std::string_view word) {
  if (equals_lower(word, "include")) return FileDirective::Kind::include;
  if (equals_lower(word, "incbin")) return FileDirective::Kind::incbin;
  if (equals_lower(word, "incdir")) return FileDirective::Kind::incdir;
  return std::nullopt;
}

// The letters a word holds after any signs before them ("#.incbin\"x\""
// holds "incbin"): a word that could be meant as a file directive.
std::string_view letters_of(std::string_view word) {
  std::size_t start = 0;
  while (start < word.size() && !std::isalpha(static_cast<unsigned char>(word[start]))) ++start;
  std::size_t end = start;
  while (end < word.size() && std::isalpha(static_cast<unsigned char>(word[end]))) ++end;
  return word.substr(start, end - start);
}

// Where the comment of `line` starts (a ';' outside double quotes).
std::size_t comment_start(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ';' && !quoted) return i;
  }
  return line.size();
}

}  // namespace

// A line as DASM splits it: DASM reads a line up to a NUL or a carriage
// return. A '^' first (after blanks) makes the next word a label; a '#'
// first counts as a blank, so what follows is no label; otherwise a word in
// the first column is a label, ended by a blank or by one ':'. Then the
// instruction word, with one '.' before it allowed, in any case; then the
// operand, up to the comment.
std::optional<FileDirective> find_file_directive(std::string_view line) {
  line = line.substr(0, line.find_first_of(std::string_view("\0\r\n", 3)));
  line = line.substr(0, comment_start(line));
  std::size_t at = 0;
  while (at < line.size() && is_blank(line[at])) ++at;
  bool label = at == 0;
  if (at < line.size() && line[at] == '^') {
    label = true;
    for (++at; at < line.size() && is_blank(line[at]);) ++at;
  } else if (at < line.size() && line[at] == '#') {
    label = false;
    ++at;
  }
  if (label) {
    while (at < line.size() && !is_blank(line[at]) && line[at] != ':') ++at;
    if (at < line.size() && line[at] == ':') ++at;
  }
  while (at < line.size() && is_blank(line[at])) ++at;
  const std::size_t word_start = at;
  while (at < line.size() && !is_blank(line[at])) ++at;
  const std::string_view name = line.substr(word_start, at - word_start);
  std::string_view word = name;
  if (!word.empty() && word[0] == '.') word.remove_prefix(1);
  const auto kind = directive_named(word);
  FileDirective d{kind.value_or(FileDirective::Kind::include), name};
  if (!kind) {
    // An instruction word DASM makes from a macro's parameters, or one that
    // reads like a file directive DASM does not take as written: either
    // could name a file the build never sees.
    if (name.find('{') != std::string_view::npos) {
      d.problem = "makes an instruction from a macro's parameter, which could name a file the build cannot "
                  "check; write the instruction or directive out";
    } else if (directive_named(letters_of(name))) {
      d.problem = "is not written the way DASM reads a file directive; write it as '" +
                  std::string(letters_of(name)) + " \"FILE\"' after a blank or a label";
    } else {
      return std::nullopt;
    }
    d.begin = d.end = line.size();
    return d;
  }
  while (at < line.size() && is_blank(line[at])) ++at;
  d.begin = at;
  std::size_t end = line.size();
  while (end > at && is_blank(line[end - 1])) --end;
  if (at < end && line[at] == '"') {
    const auto close = line.find('"', at + 1);
    if (close == std::string_view::npos || close >= end) {
      d.path = std::string(line.substr(at + 1, end - at - 1));
      d.problem = "has no closing '\"'; write the file name in quotes";
      d.end = end;
      return d;
    }
    d.end = close + 1;
    d.path = std::string(line.substr(at + 1, close - at - 1));
    const std::string_view after = line.substr(d.end, end - d.end);
    if (!after.empty() && !(after[0] == ',' || is_blank(after[0]))) {
      d.problem = "has more after the closing '\"'; write only the file name in quotes";
    }
  } else {
    // Unquoted, DASM takes the rest of the line as the name, blanks too.
    d.end = end;
    d.path = std::string(line.substr(at, end - at));
  }
  return d;
}

std::string directive_problem(const FileDirective& d) {
  if (!d.problem.empty()) return "'" + std::string(d.name) + "' " + d.problem;
  if (const std::string problem = path_problem(d.path); !problem.empty()) {
    return std::string(d.name) + " \"" + d.path + "\" " + problem;
  }
  return "";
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
