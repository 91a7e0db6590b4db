// DASM's file directives (include, incbin, incdir) as DASM reads them on a
// line of assembly, and the rule for the paths they may name: relative, and
// inside the program's folder (no "..", no absolute path, no device name).
// Platform-free: the front end checks the rule on the program's lines; the
// back end resolves the paths (include_files.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vexmor::tools {

struct FileDirective {
  enum class Kind { include, incbin, incdir } kind;
  std::string_view name;  // the directive as written ("INCLUDE", ".incbin")
  std::size_t begin = 0;  // the operand's span in the line, quotes included
  std::size_t end = 0;
  std::string path = {};  // the operand without quotes
  // Not empty when the line looks like a file directive but cannot be read
  // as one for certain (then the line is refused, never passed on).
  std::string problem = {};
};

// The file directive on `line`, read by DASM's rules for a line: a label in
// the first column (or after '^'), ended by a blank or ':'; a '#' before the
// directive; a '.' before it; any case; blanks and tabs.
std::optional<FileDirective> find_file_directive(std::string_view line);

// Why `path` may not be named by a directive, or an empty text when it may.
std::string path_problem(std::string_view path);

// What is wrong with the directive, said in full ("incbin \"/etc/x\" names
// an absolute path; ..."), or an empty text when it may be passed on.
std::string directive_problem(const FileDirective& directive);

// `line` with the directive's operand replaced by `path` in quotes.
std::string with_path(std::string_view line, const FileDirective& directive, std::string_view path);

}  // namespace vexmor::tools
