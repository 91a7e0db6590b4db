#include "build/front/cartridge_front.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "build/front/asm_directives.h"
#include "build/front/bank_layout.h"
#include "build/front/bank_plan.h"
#include "build/front/code_bytes.h"
#include "build/front/dasm_hints.h"
#include "build/front/playfield_forms.h"
#include "check/checker.h"
#include "check/tidy.h"
#include "lower/lowering.h"
#include "vexmor/compiler.h"
#include "vexmor/dialect.h"
#include "words/words.h"

namespace vexmor::tools {
namespace {

Diagnostic at_line(int line, Severity severity, std::string message) {
  return {line, 0, severity, std::move(message)};
}

// Physical line of a compiler error: the line whose label the error names
// ("... in line L03", "cannot parse line 10"); otherwise the statement
// being compiled.
int line_of_error(const std::string& label, const SourceMap& map) {
  if (!label.empty()) {
    if (const int line = map.line_of_label(label)) return line;
  }
  return map.last_line();
}

// The compiler names the line by its label ("... in line L03", "cannot
// parse line 10"): an internal name for an unlabelled line, "then" in a
// then-part. A diagnostic names the line itself, so that part goes.
std::string without_line_label(std::string message, const std::string& label) {
  if (label.empty()) return message;
  const std::string in_line = " in line " + label;
  if (message.size() >= in_line.size() && message.ends_with(in_line)) {
    message.erase(message.size() - in_line.size());
  } else if (message == "cannot parse line " + label) {
    message = "cannot parse this line";
  }
  return message;
}

// Compiler messages ("Error: ...", one a line) as diagnostics on the line
// the error is about.
void report_compile_errors(const std::string& messages, const std::string& label, const SourceMap& map,
                           std::vector<Diagnostic>& out) {
  bool reported = false;
  for (auto message : split_lines(messages)) {
    if (message.empty() || message.find("compilation complete") != std::string::npos) continue;
    if (message.rfind("Error: ", 0) == 0) message.erase(0, 7);
    const int line = line_of_error(label, map);
    message = without_line_label(std::move(message), label);
    message += explain_compiler_message(message);
    out.push_back(at_line(line, Severity::error, std::move(message)));
    reported = true;
  }
  if (!reported) out.push_back(at_line(map.last_line(), Severity::error, "the compiler stopped"));
}

// The column of the file directive `name` on BASIC line `line` (its '#' or
// '.' when written with one, also right after "label:"), else 0.
int directive_column(const SourceMap& map, int line, std::string_view name) {
  const auto& lines = map.source_lines();
  if (line < 1 || line > static_cast<int>(lines.size())) return 0;
  const std::string_view text = lines[static_cast<std::size_t>(line - 1)];
  const auto directive = find_file_directive(text);
  if (!directive || directive->name != name || directive->name.empty()) return 0;
  auto at = static_cast<std::size_t>(directive->name.data() - text.data());
  if (at > 0 && text[at - 1] == '#') --at;  // "#incbin": the '#' is part of how it is written
  return static_cast<int>(at) + 1;
}

// Every file directive DASM would see, wherever its line came from (an asm
// block, or a tab-indented line DASM reads as a label and a directive).
void check_file_directives(const SourceMap& map, std::vector<Diagnostic>& out) {
  const auto& lines = map.asm_lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto directive = find_file_directive(lines[i]);
    if (!directive) continue;
    std::string problem = directive_problem(*directive);
    if (problem.empty()) continue;
    const int line = map.line_of_code(static_cast<int>(i) + 1);
    Diagnostic d = at_line(line, Severity::error, std::move(problem));
    d.column = directive_column(map, line, directive->name);
    out.push_back(std::move(d));
  }
}

// The kernel's switches for its optional parts, one equate each: 1 for a
// part the program uses, 0 for the others.
std::string kernel_part_switches(const std::set<std::string_view>& used) {
  std::string text;
  std::set<std::string_view> written;
  for (const auto& row : dialect::kKernelParts) {
    if (!written.insert(row.part).second) continue;
    text += "VX_USE_" + std::string(row.part) + " = " + (used.count(row.part) ? "1" : "0") + "\n";
  }
  return text;
}

// A program whose instructions alone need more bytes than the cartridge has
// is an error before DASM runs (code_bytes.h); true when it is one.
bool too_large_to_assemble(FrontEndResult& result) {
  const std::size_t room = (result.rom_2k ? 2048u : 4096u) * static_cast<std::size_t>(result.banks);
  const std::size_t bytes = certain_code_bytes(result.sources.program);
  if (bytes <= room) return false;
  result.diagnostics.push_back({0, 0, Severity::error,
                                "the program is at least " + std::to_string(bytes - room) +
                                    " bytes too large for the cartridge: its instructions alone take " +
                                    std::to_string(bytes) + " bytes or more, and the cartridge holds " +
                                    std::to_string(room)});
  if (result.rom_2k) {
    result.diagnostics.push_back({0, 0, Severity::note, "without --rom 2k the game gets a 4 KB cartridge"});
  } else if (result.banks == 1) {
    result.diagnostics.push_back(
        {0, 0, Severity::note, "a larger game can use banks of 4 KB each: a line 'bank 2' starts the second"});
  }
  return true;
}

}  // namespace

namespace {

// The front end on the tidy source.
FrontEndResult compile_tidy_source(const std::string& tidy, const BuildOptions& options) {
  FrontEndResult result;
  result.first_asm_block = check::first_asm_block(tidy);
  // The playfield: blocks become asm blocks before anything else reads the
  // program; a wrong row stops the build with the checker's errors.
  LoweredBlocks blocks = lower_playfield_blocks(tidy);
  result.diagnostics = std::move(blocks.errors);
  const std::string& source = blocks.source;
  // The build's language goes down to the dialect, line for line; the bank
  // plan and the compiler read the dialect, and every line they name is
  // taken back to the BASIC line it came from.
  const lower::LoweredProgram lowered = lower::lower_program(source);
  auto basic_line = [&](int line) {
    return line >= 1 && line <= static_cast<int>(lowered.origin.size()) ? lowered.origin[static_cast<std::size_t>(line - 1)]
                                                                         : line;
  };
  BankPlan plan = plan_banks(lowered.source);
  for (auto& e : plan.errors) {
    const lower::Place place = lower::basic_place(lowered, source, e.line, e.column);
    e.line = place.line;
    e.column = place.column;
  }
  // The checker's errors stop the build before the compiler runs; under
  // --strict its warnings do too. On a line with a bank error only that
  // error is shown.
  std::set<int> bank_lines;
  for (const auto& e : plan.errors) bank_lines.insert(e.line);
  for (auto d : check::check_program(source)) {
    if (bank_lines.count(d.line)) continue;
    if (options.strict) d.severity = Severity::error;
    result.diagnostics.push_back(std::move(d));
  }

  if ((options.rom_2k || options.rom_4k) && plan.banks > 1) {
    plan.errors.push_back({basic_line(plan.first_line.rbegin()->second), 0, Severity::error,
                           std::string(options.rom_2k ? "--rom 2k" : "--rom 4k") +
                               " holds no banks: build without --rom or with --rom " +
                               std::to_string(image_banks_for(plan.banks) * 4) + "k"});
  }
  if (options.rom_banks && plan.banks > options.rom_banks) {
    plan.errors.push_back({basic_line(plan.first_line.rbegin()->second), 0, Severity::error,
                           "--rom " + std::to_string(options.rom_banks * 4) + "k holds banks 1 to " +
                               std::to_string(options.rom_banks) + ": build without --rom or with --rom " +
                               std::to_string(image_banks_for(plan.banks) * 4) + "k"});
  }
  if (!plan.errors.empty() || has_errors(result.diagnostics)) {
    result.diagnostics.insert(result.diagnostics.end(), plan.errors.begin(), plan.errors.end());
    std::stable_sort(result.diagnostics.begin(), result.diagnostics.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    return result;
  }
  result.banks = options.rom_banks ? options.rom_banks : plan.banks > 1 ? image_banks_for(plan.banks) : 1;
  result.rom_2k = options.rom_2k;
  const auto hook = plan.label_bank.find(std::string(dialect::kFrameHook));
  result.far_hook = hook != plan.label_bank.end() && hook->second > 1;

  std::istringstream in{plan.source};
  std::ostringstream out, err;
  Options compiler_options;
  compiler_options.side_text = &result.sources.side_file;
  compiler_options.smart_branching = options.smart_branching;
  compiler_options.count_gosubs = result.banks == 1;
  compiler_options.kernel_subroutines = {std::string(dialect::kFrameHook)};  // drawscreen calls it once a frame
  compiler_options.kernel_tests = {"pfhit"};         // the playfield pixel test
  compiler_options.playfield_stores = true;          // constant playfield statements as stores
  std::vector<LineMark> marks;
  compiler_options.line_marks = &marks;
  const CompileReport report = compile_report(in, out, err, compiler_options);
  result.sources.program = out.str();
  if (report.status == 0 && too_large_to_assemble(result)) return result;
  if (report.status == 0 && result.banks > 1) {
    BankedSources banked = banked_sources(plan, result.sources.program, marks, result.banks);
    result.sources.program = std::move(banked.program);
    result.sources.wrapper = std::move(banked.wrapper);
    marks = std::move(banked.marks);
  }
  // The compiler counts the lowered program's lines; messages name the BASIC ones.
  if (lowered.changed) {
    for (auto& mark : marks) mark.source_line = basic_line(mark.source_line);
  }
  result.map = SourceMap(lowered.changed ? source : plan.source, result.sources.program, std::move(marks));
  result.map.set_side_file(result.sources.side_file);
  if (report.status != 0) {
    report_compile_errors(err.str(), report.error_label, result.map, result.diagnostics);
    return result;
  }
  if (result.banks == 1) {
    result.sources.wrapper = std::string("\tinclude \"cartridge_start.asm\"\n\tinclude \"") + kProgramFile +
                             "\"\n\tinclude \"cartridge_end.asm\"\n";
    // A 2 KB cartridge answers at $F800-$FFFF (and at $F000, its mirror).
    if (options.rom_2k) result.sources.wrapper = "VX_CARTRIDGE_START = $F800\n" + result.sources.wrapper;
  }
  if (options.tv != TvSystem::ntsc) {
    result.sources.wrapper = "VX_TV = " + std::to_string(static_cast<int>(options.tv)) + "\n" + result.sources.wrapper;
  }
  // The parts the program uses, read from the dialect it was lowered to: an
  // expression's product by a variable calls vx_multiply in its asm block.
  result.sources.wrapper = kernel_part_switches(check::kernel_parts_used(plan.source)) + result.sources.wrapper;
  check_file_directives(result.map, result.diagnostics);
  if (has_errors(result.diagnostics)) return result;
  result.ok = true;
  return result;
}

// The column of the `asm` that opens a block on line `line` of `source`, or 0.
int asm_column(std::string_view source, int line) {
  std::size_t start = 0;
  for (int i = 1; i < line && start != std::string_view::npos; ++i) {
    start = source.find('\n', start);
    if (start != std::string_view::npos) ++start;
  }
  if (line < 1 || start == std::string_view::npos) return 0;
  const auto end = source.find('\n', start);
  for (const auto& word : check::split_words(source.substr(start, end == std::string_view::npos ? end : end - start))) {
    if (check::lower(word.text) == "asm") return word.column;
  }
  return 0;
}

}  // namespace

std::vector<std::string> dasm_arguments(const std::string& dir, const std::string& kernel_dir) {
  const std::string in = dir + '/';
  return {in + kWrapperFile, "-f3", "-o" + in + kImageFile, "-l" + in + kListingFile, "-s" + in + kSymbolFile,
          "-E2", "-R", "-p20", "-I" + dir, "-I" + kernel_dir};
}

FrontEndResult compile_cartridge_sources(std::string_view original, const BuildOptions& options) {
  // Whitespace never matters: the build compiles the tidy copy, whose lines
  // and columns are the original's.
  const std::string source = check::tidy_source(original);
  FrontEndResult result = compile_tidy_source(source, options);
  result.first_asm_column = asm_column(source, result.first_asm_block);
  place_on_columns(result.diagnostics, source);
  return result;
}

}  // namespace vexmor::tools
