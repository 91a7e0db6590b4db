// One message of the build about the user's program, and its one printed
// form: `game.bas:LINE[:COL]: error: ...`, the form editors jump to. The
// build command, the checker and the browser playground all print through it.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexmor::tools {

enum class Severity { error, warning, note };

struct Diagnostic {
  int line = 0;    // physical line of the BASIC source (1-based); 0: about the whole file
  int column = 0;  // 1-based; 0: unknown
  Severity severity = Severity::error;
  std::string message;
  // Who the message is about when it is not the BASIC source: a kernel
  // file, an output file, or "vexmor-build" for the tool itself.
  std::string file = {};
  // Not 0: stands for this many messages of its severity that were not kept
  // (a list that long is only counted).
  std::size_t unkept = 0;
};

// At most this many messages are printed, then a count of the rest; at
// most kMostMessagesKept are held in memory, the rest counted.
inline constexpr std::size_t kMostMessagesShown = 100;
inline constexpr std::size_t kMostMessagesKept = 10000;

// "error", "warning" or "note", as messages print it.
const char* severity_name(Severity s);

// "game.bas:7:3: error: next without for", without a line end. Control
// characters (and bytes that are no UTF-8) are shown escaped, "\x1b", so
// that no text of a file can drive the terminal.
std::string format_diagnostic(std::string_view source_name, const Diagnostic& d);
void print_diagnostic(std::ostream& out, std::string_view source_name, const Diagnostic& d);

// Which of a build's messages are shown: the first kMostMessagesShown, then
// a note that counts the rest.
class MessageCap {
 public:
  // True when `d` is shown; false when it is only counted (also a stand-in
  // for unkept messages, which is never shown itself).
  bool take(const Diagnostic& d);
  // The note on the messages not shown; none when every message was.
  std::optional<Diagnostic> unshown_note() const;

 private:
  std::size_t shown_ = 0, unshown_errors_ = 0, unshown_others_ = 0;
};

// The messages as a build prints them: the first kMostMessagesShown of
// `all`, then the note counting the rest.
std::vector<Diagnostic> shown_diagnostics(const std::vector<Diagnostic>& all);

// Prints the messages of one build: the first kMostMessagesShown, then, when
// it ends, how many more there were.
class DiagnosticPrinter {
 public:
  DiagnosticPrinter(std::ostream& out, std::string source_name) : out_(out), source_name_(std::move(source_name)) {}
  DiagnosticPrinter(const DiagnosticPrinter&) = delete;
  DiagnosticPrinter& operator=(const DiagnosticPrinter&) = delete;
  ~DiagnosticPrinter();

  void print(const Diagnostic& d);

 private:
  std::ostream& out_;
  std::string source_name_;
  MessageCap cap_;
};

bool has_errors(const std::vector<Diagnostic>& diagnostics);

// Gives every message about a line of `lines` (the BASIC source) that has
// no column one: the first character of the first word the message quotes
// (or the statement it begins with, as in "next without for") that stands
// in the line, else of the line's first statement. Drops a message that repeats one before it on the same line.
void place_on_columns(std::vector<Diagnostic>& diagnostics, std::string_view source);
void place_on_columns(std::vector<Diagnostic>& diagnostics, const std::vector<std::string>& lines);

// A message of the tool itself ("vexmor-build: error: ...").
Diagnostic tool_diagnostic(std::string message, Severity severity = Severity::error);

}  // namespace vexmor::tools
