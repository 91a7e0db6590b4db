/*
 * Turns diagnostics into one-line messages, limits how many are shown, and finds a column for
 * those that carry only a line. The column pass looks up words from a message in its source line,
 * falls back to the line's first statement, and drops repeats. One cap object counts what was
 * shown and held back, both for a list filtered at once and for a printer that writes as messages
 * arrive. Text is escaped last, on the assembled line.
 */
#include "words/diagnostic.h"

#include <algorithm>
#include <cctype>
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
  // Leads 0xc0 and 0xc1 get length 0, since they could only begin overlong forms. A lead such as
  // 0xf8 gets 3 here and is turned away by the next test, which also keeps the loop below inside
  // the text.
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

// A byte that is no part of a printable character is escaped alone and the scan resumes at the
// next one, so 0xc3 followed by "A" gives "\xc3A". A backslash already in the text stays as it is.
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

// The diagnostic's own file wins over `source_name`, and a column is printed only after a line.
// Escaping the whole text keeps the result on one line: a newline in a message or file name
// becomes "\x0a".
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

// A diagnostic with a nonzero `unkept` stands for that many messages: it is never shown and adds
// its count, so 7 adds 7, while one past the cap adds 1. Each call changes the counts, so pass
// every diagnostic once, in output order.
bool MessageCap::take(const Diagnostic& d) {
  if (d.unkept == 0 && shown_ < kMostMessagesShown) {
    ++shown_;
    return true;
  }
  (d.severity == Severity::error ? unshown_errors_ : unshown_others_) += d.unkept ? d.unkept : 1;
  return false;
}

std::optional<Diagnostic> MessageCap::unshown_note() const {
  const std::size_t unshown = unshown_errors_ + unshown_others_;
  if (unshown == 0) return std::nullopt;
  std::string text = std::to_string(unshown) + " more message" + (unshown == 1 ? "" : "s");
  // With 3 errors and 2 others the text starts "5 more messages (3 of them errors)"; when all are
  // of one kind the bracket is left out.
  if (unshown_errors_ && unshown_others_) text += " (" + std::to_string(unshown_errors_) + " of them errors)";
  text += " not shown (at most " + std::to_string(kMostMessagesShown) + " are); fix these and build again";
  return Diagnostic{0, 0, Severity::note, text};
}

// The result may hold one entry more than the cap, the closing note.
std::vector<Diagnostic> shown_diagnostics(const std::vector<Diagnostic>& all) {
  MessageCap cap;
  std::vector<Diagnostic> shown;
  for (const auto& d : all) {
    if (cap.take(d)) shown.push_back(d);
  }
  if (auto note = cap.unshown_note()) shown.push_back(std::move(*note));
  return shown;
}

void DiagnosticPrinter::print(const Diagnostic& d) {
  if (cap_.take(d)) print_diagnostic(out_, source_name_, d);
}

// The note can only be written once no more messages will come, so the stream must still be usable
// when the printer is destroyed.
DiagnosticPrinter::~DiagnosticPrinter() {
  if (const auto note = cap_.unshown_note()) print_diagnostic(out_, source_name_, *note);
}

// Ask this of the full list: in a capped one, errors past the cap survive only as a note.
bool has_errors(const std::vector<Diagnostic>& diagnostics) {
  return std::any_of(diagnostics.begin(), diagnostics.end(),
                     [](const Diagnostic& d) { return d.severity == Severity::error; });
}

namespace {

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.'; }

// The 1-based column of `word` standing whole in `line`, or 0.
int column_of(std::string_view line, std::string_view word) {
  // An empty word would be found at 0, and front() and back() need a character.
  if (word.empty()) return 0;
  for (auto at = line.find(word); at != std::string_view::npos; at = line.find(word, at + 1)) {
    // A side is refused only when word characters meet there, so "=" is found in "a=b". For "for"
    // in "before for", the hit at 2 follows an "e" and is refused; the one at 7 gives column 8.
    const bool starts = at == 0 || !word_char(line[at - 1]) || !word_char(word.front());
    const std::size_t end = at + word.size();
    const bool ends = end == line.size() || !word_char(line[end]) || !word_char(word.back());
    if (starts && ends) return static_cast<int>(at) + 1;
  }
  return 0;
}

// The words a message is about: those it quotes, then the statement it
// begins with.
std::vector<std::string_view> named_words(std::string_view message) {
  // A quote opens after a blank or a bracket and closes before one or a
  // sign; the apostrophe of "line's" does neither.
  const auto opens = [&](std::size_t at) { return at == 0 || !std::isalnum(static_cast<unsigned char>(message[at - 1])); };
  const auto closes = [&](std::size_t at) {
    return at + 1 == message.size() || !std::isalnum(static_cast<unsigned char>(message[at + 1]));
  };
  std::vector<std::string_view> words;
  for (std::size_t at = 0; (at = message.find('\'', at)) != std::string_view::npos; ++at) {
    if (!opens(at)) continue;
    auto close = message.find('\'', at + 1);
    while (close != std::string_view::npos && !closes(close)) close = message.find('\'', close + 1);
    // An unclosed quote ends the search but keeps the words already found.
    if (close == std::string_view::npos) break;
    words.push_back(message.substr(at + 1, close - at - 1));
    at = close;
  }
  // "next without for": the statement the compiler names first.
  const auto blank = message.find(' ');
  if (blank != std::string_view::npos && message.substr(blank).starts_with(" without ")) {
    words.push_back(message.substr(0, blank));
  }
  return words;
}

// The first statement of a line: after its label, if it has one.
int first_statement_column(std::string_view line) {
  // "loop x = 1" skips to the blank at 4 and gives column 6; a blank line or a lone label gives 1.
  std::size_t at = 0;
  if (!line.empty() && line[0] != ' ') at = line.find(' ');
  at = at == std::string_view::npos ? std::string_view::npos : line.find_first_not_of(' ', at);
  return at == std::string_view::npos ? 1 : static_cast<int>(at) + 1;
}

void place_on_line_columns(std::vector<Diagnostic>& diagnostics, const std::vector<std::string_view>& lines);

}  // namespace

void place_on_columns(std::vector<Diagnostic>& diagnostics, std::string_view source) {
  std::vector<std::string_view> lines;
  // The `<=` keeps the empty line after a final newline, and gives an empty source one line.
  for (std::size_t start = 0; start <= source.size();) {
    const auto end = std::min(source.find('\n', start), source.size());
    lines.push_back(source.substr(start, end - start));
    start = end + 1;
  }
  place_on_line_columns(diagnostics, lines);
}

void place_on_columns(std::vector<Diagnostic>& diagnostics, const std::vector<std::string>& lines) {
  place_on_line_columns(diagnostics, std::vector<std::string_view>(lines.begin(), lines.end()));
}

namespace {

void place_on_line_columns(std::vector<Diagnostic>& diagnostics, const std::vector<std::string_view>& lines) {
  std::vector<Diagnostic> placed;
  for (auto& d : diagnostics) {
    // Only diagnostics of the source itself, on a line that exists and without a column, are
    // placed.
    if (d.file.empty() && d.line > 0 && d.line <= static_cast<int>(lines.size()) && d.column == 0) {
      const std::string_view line = lines[static_cast<std::size_t>(d.line - 1)];
      for (const std::string_view word : named_words(d.message)) {
        if ((d.column = column_of(line, word)) > 0) break;
      }
      if (d.column == 0) d.column = first_statement_column(line);
    }
    // The column is not compared, so the first of two that differ only there stays. The search
    // runs over `placed` because earlier entries of `diagnostics` have been moved from.
    const bool repeated = std::any_of(placed.begin(), placed.end(), [&](const Diagnostic& p) {
      return p.line == d.line && p.file == d.file && p.severity == d.severity && p.message == d.message;
    });
    if (!repeated) placed.push_back(std::move(d));
  }
  diagnostics = std::move(placed);
}

}  // namespace

// The tool's name sits in the file field, so it prints in place of the source name, and the column
// pass leaves the diagnostic unplaced.
Diagnostic tool_diagnostic(std::string message, Severity severity) {
  return {0, 0, severity, std::move(message), "vexmor-build"};
}

}  // namespace vexmor::tools
