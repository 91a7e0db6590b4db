/*
 * Turns BASIC source into the assembly texts dasm needs, with diagnostics placed on source lines.
 * The source is scanned for traps, divided into banks, compiled, wrapped for one bank or several,
 * and last checked for file directives. The result is filled along the way, so an early return
 * still carries the diagnostics gathered so far, and ok is set only at the end. Messages about
 * generated code reach a source line through the SourceMap, which must match the final program
 * text.
 */
#include "cartridge_front.h"

#include <sstream>
#include <string>

#include "asm_directives.h"
#include "bank_layout.h"
#include "bank_plan.h"
#include "vexmor/compiler.h"

namespace vexmor::tools {
namespace {

// The checks here know the line but not the column, which is left 0.
Diagnostic at_line(int line, Severity severity, std::string message) {
  return {line, 0, severity, std::move(message)};
}

// Physical line of a compiler error: the line whose label the error names
// ("... in line L03", "cannot parse line 10"); otherwise the statement
// being compiled.
int line_of_error(const std::string& label, const SourceMap& map) {
  if (!label.empty()) {
    // A result of 0 counts as not found and falls through to the last line.
    if (const int line = map.line_of_label(label)) return line;
  }
  return map.last_line();
}

// The compiler takes a statement word for a keyword when it begins with the
// keyword's first letters (the count is the compiler's own).
struct KeywordPrefix {
  const char* keyword;
  std::size_t letters;
};
// The count can be shorter than the keyword: `pfpi` is enough for pfpixel, while drawscreen needs
// all ten letters.
constexpr KeywordPrefix kKeywordPrefixes[] = {
    {"if", 2},    {"goto", 4},    {"data", 4},    {"dim", 3},     {"for", 3},      {"next", 4},
    {"gosub", 5}, {"pfpixel", 4}, {"pfhline", 4}, {"pfvline", 4}, {"pfscroll", 4}, {"drawscreen", 10},
    {"asm", 3},   {"rem", 3},     {"return", 6},
};

// Returns the first keyword whose counted letters begin the word, provided the word is longer than
// the keyword itself. `format` gives `for`, `pfpixie2` gives `pfpixel` through `pfpi`, and `goto`
// alone gives null.
const char* keyword_prefix_of(const std::string& word) {
  for (const auto& k : kKeywordPrefixes) {
    if (word.size() > std::char_traits<char>::length(k.keyword) && word.compare(0, k.letters, k.keyword, k.letters) == 0) {
      return k.keyword;
    }
  }
  return nullptr;
}

// Hints for the traps that compile into something unintended: a line
// indented with a tab, and an assignment to a name that begins with a keyword.
// Also notes the first asm block's line.
void warn_about_traps(const std::vector<std::string>& lines, std::vector<Diagnostic>& out, int& first_asm) {
  bool in_block = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int number = static_cast<int>(i) + 1;
    if (in_block) {
      // Lines inside a block are bytes or assembly, not statements, so nothing is checked until
      // one has `end` in the first column.
      in_block = line.rfind("end", 0) != 0;
      continue;
    }
    if (!line.empty() && line[0] == '\t') {
      out.push_back(at_line(number, Severity::warning,
                            "line starts with a tab, which makes its first word a label; indent with spaces"));
      continue;
    }
    std::istringstream statements(line);
    std::string statement;
    bool first = true;
    while (std::getline(statements, statement, ':')) {
      std::istringstream words(statement);
      std::string word;
      // Text in the first column is a label and must be taken off before the statement word is
      // read; parts after a colon have none.
      if (first && !line.empty() && line[0] != ' ') words >> word;  // the line's label
      first = false;
      if (!(words >> word)) continue;
      // Splitting on ':' has already removed the colon of `player0:`, so the names are compared
      // without it.
      if (word == "data" || word == "asm" || word == "player0" || word == "player1") in_block = true;
      if (word == "asm" && first_asm == 0) first_asm = number;
      const auto equals = word.find('=');
      std::string rest;
      words >> rest;
      // Goes on only for `name=...` or `name = ...`. In `if a=5 then 10` the first word has no '='
      // and the next, `a=5`, does not begin with one, so the statement is passed over.
      if (equals == std::string::npos && rest.rfind('=', 0) != 0) continue;
      const std::string name = word.substr(0, equals);
      if (const char* keyword = keyword_prefix_of(name)) {
        out.push_back(at_line(number, Severity::warning,
                              "'" + name + "' begins like the keyword '" + keyword +
                                  "' and is read as that statement, not as an assignment; rename it"));
      }
    }
  }
}

// Compiler messages ("Error: ...", one a line) as diagnostics on the line
// the error is about.
void report_compile_errors(const std::string& messages, const std::string& label, const SourceMap& map,
                           std::vector<Diagnostic>& out) {
  // Makes a failed compile yield at least one error even when no usable message was left.
  bool reported = false;
  for (auto message : split_lines(messages)) {
    if (message.empty() || message.find("compilation complete") != std::string::npos) continue;
    if (message.rfind("Error: ", 0) == 0) message.erase(0, 7);
    const int line = line_of_error(label, map);
    out.push_back(at_line(line, Severity::error, std::move(message)));
    reported = true;
  }
  if (!reported) out.push_back(at_line(map.last_line(), Severity::error, "the compiler stopped"));
}

// Every file directive DASM would see, wherever its line came from (an asm
// block, or a tab-indented line DASM reads as a label and a directive).
void check_file_directives(const SourceMap& map, std::vector<Diagnostic>& out) {
  const auto& lines = map.asm_lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto directive = find_file_directive(lines[i]);
    if (!directive) continue;
    const std::string problem = path_problem(directive->path);
    if (problem.empty()) continue;
    // The index counts from 0, while line_of_code is given lines counted from 1.
    out.push_back(at_line(map.line_of_code(static_cast<int>(i) + 1), Severity::error,
                          std::string(directive->name) + " \"" + directive->path + "\" " + problem));
  }
}

}  // namespace

FrontEndResult compile_cartridge_sources(std::string_view source, const BuildOptions& options) {
  FrontEndResult result;
  warn_about_traps(split_lines(source), result.diagnostics, result.first_asm_block);

  BankPlan plan = plan_banks(source);
  // A rom_banks of 0 leaves the size to the program, so the limit holds only when --rom was given.
  // With 2 banks allowed and 3 planned, the message says that --rom 8k holds banks 1 to 2.
  if (options.rom_banks && plan.banks > options.rom_banks) {
    plan.errors.push_back({plan.first_line.rbegin()->second, 0, Severity::error,
                           "--rom " + std::to_string(options.rom_banks * 4) + "k holds banks 1 to " +
                               std::to_string(options.rom_banks) + ": build without --rom or with --rom " +
                               std::to_string(image_banks_for(plan.banks) * 4) + "k"});
  }
  if (!plan.errors.empty()) {
    result.diagnostics.insert(result.diagnostics.end(), plan.errors.begin(), plan.errors.end());
    return result;
  }
  // An explicit --rom sets the size even when the program needs fewer banks.
  result.banks = options.rom_banks ? options.rom_banks : plan.banks > 1 ? image_banks_for(plan.banks) : 1;

  std::istringstream in{plan.source};
  std::ostringstream out, err;
  Options compiler_options;
  // The compiler gets a pointer into `result`, which must stay in place until compile_report
  // returns.
  compiler_options.side_text = &result.sources.side_file;
  compiler_options.count_gosubs = result.banks == 1;
  const CompileReport report = compile_report(in, out, err, compiler_options);
  result.sources.program = out.str();
  // Built before the status is tested, because report_compile_errors needs the map to place its
  // messages.
  result.map = SourceMap(plan.source, result.sources.program);
  result.map.set_side_file(result.sources.side_file);
  if (report.status != 0) {
    report_compile_errors(err.str(), report.error_label, result.map, result.diagnostics);
    return result;
  }
  if (result.banks > 1) {
    result.sources.program = banked_program(plan, result.sources.program, result.banks);
    result.sources.wrapper = banked_wrapper(result.banks);
    // banked_program has replaced the program text, so the map is built again from the new lines,
    // and the side file must be set on the new map too.
    result.map = SourceMap(plan.source, result.sources.program);
    result.map.set_side_file(result.sources.side_file);
  } else {
    // The program goes between the kernel's start and end; the tabs keep dasm from reading
    // `include` as a label.
    result.sources.wrapper = std::string("\tinclude \"cartridge_start.asm\"\n\tinclude \"") + kProgramFile +
                             "\"\n\tinclude \"cartridge_end.asm\"\n";
  }
  check_file_directives(result.map, result.diagnostics);
  // Warnings alone do not stop the build here.
  if (has_errors(result.diagnostics)) return result;
  result.ok = true;
  return result;
}

// Gives the arguments without the program's name. The slash after `dir` is added here, so callers
// pass the folder without one.
std::vector<std::string> dasm_arguments(const std::string& dir, const std::string& kernel_dir) {
  const std::string in = dir + '/';
  return {in + kWrapperFile, "-f3", "-o" + in + kImageFile, "-l" + in + kListingFile, "-s" + in + kSymbolFile,
          "-E2", "-R", "-p20", "-I" + dir, "-I" + kernel_dir};
}

}  // namespace vexmor::tools
