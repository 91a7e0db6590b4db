/*
 * Turns the text DASM printed into a DasmReport in one pass over its lines. read_dasm_output tries
 * the line parsers in a fixed order, and the first that matches takes the line; a parser's output
 * arguments count only when it returns true. The one state carried between lines is whether an
 * unresolved-symbol list is open. A line no parser takes is kept as a note if it contains "error"
 * and dropped otherwise.
 */
#include "build/report/dasm_report.h"

#include <cctype>

#include "build/front/source_map.h"

namespace vexmor::tools {
namespace {

// A hand-written scanner rather than regular expressions: std::regex
// recurses per character and overflows the stack on long lines; this reads
// any line in one pass.

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits as a number, saturating well above any line number or ROM size.
long number_of(std::string_view digits) {
  constexpr long kCap = 1'000'000'000;
  long n = 0;
  for (char c : digits) n = n >= kCap ? kCap : n * 10 + (c - '0');
  return n;
}

// Empty when the line starts with white space, so an indented line is neither a located error nor
// a symbol row.
std::string_view first_word(std::string_view line) {
  std::size_t end = 0;
  while (end < line.size() && !is_space(line[end])) ++end;
  return line.substr(0, end);
}

std::string_view skip_space(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  return s;
}

// "FILE:LINE: error: MESSAGE", FILE without white space.
bool parse_located(std::string_view line, AsmError& error) {
  const std::string_view head = first_word(line);
  constexpr std::string_view kError = " error: ";
  if (head.size() < 4 || head.back() != ':' || line.substr(head.size(), kError.size()) != kError) return false;
  std::size_t digits = head.size() - 1;
  while (digits > 0 && is_digit(head[digits - 1])) --digits;
  if (digits == head.size() - 1 || digits < 2 || head[digits - 1] != ':') return false;
  error.file = std::string(head.substr(0, digits - 1));
  error.line = static_cast<int>(number_of(head.substr(digits, head.size() - 1 - digits)));
  error.message = std::string(line.substr(head.size() + kError.size()));
  return true;
}

// "... N bytes of ROM space left[ in bank B]", N possibly negative; bank -1
// when none is named.
bool parse_rom_left(std::string_view line, long& left, int& bank) {
  constexpr std::string_view kLeft = "bytes of ROM space left";
  constexpr std::string_view kInBank = " in bank ";
  const auto at = line.find(kLeft);
  if (at == std::string_view::npos) return false;
  bank = -1;
  std::string_view after = line.substr(at + kLeft.size());
  // Without digits after " in bank " the bank stays -1, and the figure counts as the whole
  // cartridge's.
  if (after.substr(0, kInBank.size()) == kInBank) {
    after.remove_prefix(kInBank.size());
    std::size_t digits = 0;
    while (digits < after.size() && is_digit(after[digits])) ++digits;
    if (digits > 0) bank = static_cast<int>(number_of(after.substr(0, digits)));
  }
  // The number is found backwards from the phrase, so text before it does not matter: "-12 bytes
  // of ROM space left in bank 2" gives left -12 and bank 2.
  std::size_t end = at;
  if (end == 0 || !is_space(line[end - 1])) return false;
  while (end > 0 && is_space(line[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && is_digit(line[start - 1])) --start;
  if (start == end) return false;
  left = number_of(line.substr(start, end - start));
  if (start > 0 && line[start - 1] == '-') left = -left;
  return true;
}

// A row of the unresolved-symbol list: "NAME VALUE ????  ...".
bool parse_unresolved(std::string_view line, std::string& name) {
  const std::string_view symbol = first_word(line);
  std::string_view rest = line.substr(symbol.size());
  if (symbol.empty() || rest.empty()) return false;
  rest = skip_space(rest);
  const std::string_view value = first_word(rest);
  rest = rest.substr(value.size());
  if (value.empty() || rest.empty() || skip_space(rest).substr(0, 4) != "????") return false;
  name = std::string(symbol);
  return true;
}

// "Warning: Unable to open 'NAME'".
bool parse_unopened(std::string_view line, std::string& name) {
  constexpr std::string_view kWarning = "Warning: Unable to open '";
  // The prefix test must come first: it rejects an empty line before back() reads it.
  if (line.substr(0, kWarning.size()) != kWarning || line.back() != '\'') return false;
  name = std::string(line.substr(kWarning.size(), line.size() - kWarning.size() - 1));
  return true;
}

}  // namespace

DasmReport read_dasm_output(std::string_view output) {
  DasmReport report;
  bool in_symbol_list = false;
  for (const auto& line : split_lines(output)) {
    AsmError error;
    std::string name;
    long left = 0;
    int bank = 0;
    // Must be tested before the plain "---" case, which would match this heading too and close the
    // list.
    if (line.rfind("--- Unresolved Symbol List", 0) == 0) {
      in_symbol_list = true;
    } else if (line.rfind("---", 0) == 0) {
      in_symbol_list = false;
    } else if (in_symbol_list && parse_unresolved(line, name)) {
      report.unresolved.push_back(std::move(name));
    } else if (parse_unopened(line, name)) {
      report.unopened.push_back(std::move(name));
    } else if (parse_located(line, error)) {
      report.errors.push_back(std::move(error));
    } else if (parse_rom_left(line, left, bank)) {
      if (bank < 0) {
        report.rom_left = left;
      } else {
        // A later figure for the same bank replaces the earlier one.
        report.bank_rom_left[bank] = left;
      }
    } else if (line.find("error") != std::string::npos) {
      // report_on searches these notes for "the program is" and report_dasm_errors for a page
      // crossing, so those messages must contain "error" in lower case to be seen.
      report.notes.push_back(line);
    }
  }
  return report;
}

}  // namespace vexmor::tools
