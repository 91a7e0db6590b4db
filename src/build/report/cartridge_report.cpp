#include "build/report/cartridge_report.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "build/front/asm_directives.h"
#include "build/front/bank_layout.h"
#include "build/front/dasm_hints.h"
#include "build/report/dasm_report.h"
#include "check/checker.h"

namespace vexmor::tools {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A bad line in the side file ("name = value") comes from the dim line that
// defines that name.
int line_of_alias(int side_line, const SourceMap& map) {
  if (side_line < 1 || side_line > static_cast<int>(map.side_lines().size())) return 0;
  std::istringstream words(map.side_lines()[side_line - 1]);
  std::string name;
  words >> name;
  const auto& source = map.source_lines();
  for (std::size_t i = 0; i < source.size() && !name.empty(); ++i) {
    const auto dim = source[i].find("dim ");
    if (dim != std::string::npos && source[i].find(name, dim) != std::string::npos) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The dim or data line whose name is one of the kernel's, or 0.
int line_of_kernel_name_clash(const SourceMap& map) {
  const auto& source = map.source_lines();
  for (std::size_t i = 0; i < source.size(); ++i) {
    std::istringstream words(source[i]);
    std::string keyword, name;
    if (!source[i].empty() && source[i][0] != ' ') words >> keyword;  // the line's label
    words >> keyword >> name;
    name = name.substr(0, name.find('='));
    if ((keyword == "dim" || keyword == "data") && check::is_kernel_name(name)) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

Diagnostic error_at(int line, std::string message) { return {line, 0, Severity::error, std::move(message)}; }

std::string first_lines(std::string_view output);

// The BASIC line of the file directive that names `file`, or 0.
int line_naming(const std::string& file, const SourceMap& map) {
  const auto& lines = map.asm_lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto directive = find_file_directive(lines[i]);
    if (directive && directive->path == file) return map.line_of_code(static_cast<int>(i) + 1);
  }
  return 0;
}

// The included file DASM calls `name`, if it is one.
const IncludedFile* included_as(const std::string& name, const AssemblerRun& run) {
  for (const auto& f : run.included) {
    if (f.dasm_name == name) return &f;
  }
  return nullptr;
}

// Why the build compiled the branches of BASIC line `line` short, in the
// user's terms: the option, or the remark above the line that says so; ""
// when smart branching was on.
std::string short_branches_reason(const BuildOptions& options, const SourceMap& map, int line) {
  if (!options.smart_branching) return "--no-smartbranching";
  const auto& source = map.source_lines();
  for (int i = std::min(line, static_cast<int>(source.size())); i >= 1; --i) {
    const std::string& text = source[static_cast<std::size_t>(i - 1)];
    if (text.find("smartbranching on") != std::string::npos) return "";
    if (text.find("smartbranching off") != std::string::npos) return "'rem smartbranching off' on line " + std::to_string(i);
  }
  return "";
}

// DASM's errors, each on the BASIC line its file and line come from; one a
// line, since the first tells what the line's slip is.
void report_dasm_errors(const BuildOptions& options, const DasmReport& dasm, const SourceMap& map,
                        const AssemblerRun& run, std::vector<Diagnostic>& out) {
  std::set<int> alias_lines;   // a dim line's alias can fail more than once
  std::set<int> program_lines;  // BASIC lines already reported
  std::string kernel_message;  // the first error in a kernel file
  for (const auto& e : dasm.errors) {
    if (const IncludedFile* included = included_as(e.file, run)) {
      out.push_back(error_at(included->source_line, "in " + included->shown_name + ", line " +
                                                        std::to_string(e.line) + ": " + e.message));
    } else if (e.file == kProgramFile) {
      const auto& lines = map.asm_lines();
      const std::string code = e.line >= 1 && e.line <= static_cast<int>(lines.size()) ? lines[e.line - 1] : "";
      const int line = map.line_of_code(e.line);
      const auto& source = map.source_lines();
      const std::string text = line >= 1 && line <= static_cast<int>(source.size()) ? source[line - 1] : "";
      const bool from_asm_block = line != map.line_of_asm_line(e.line);
      if (!program_lines.insert(line).second) continue;
      out.push_back(error_at(line, explain_dasm_error(e.message, trimmed(code), text, from_asm_block,
                                                      short_branches_reason(options, map, line))));
    } else if (e.file == kSideFile) {
      const int line = line_of_alias(e.line, map);
      if (!alias_lines.insert(line).second) continue;
      out.push_back(error_at(line, "this dim's name is taken or its alias cannot be assembled: a dim needs a name "
                                   "no kernel variable, register or other dim has, written as 'dim speed = a' on "
                                   "a line of its own (assembler: " + e.message + ")"));
    } else {
      kernel_message = e.message;
    }
  }
  // A line of the kernel fails when the program defined one of the kernel's
  // names again; messages never point into the kernel's files.
  const bool timing = std::any_of(dasm.notes.begin(), dasm.notes.end(), [](const std::string& note) {
    return note.find("cross a page") != std::string::npos || note.find("crosses a page") != std::string::npos;
  });
  if (!kernel_message.empty() && timing) {
    // The kernel checks its own timed loops; a program cannot move them.
    out.push_back(error_at(0, "the kernel's timed code crosses a page, where a branch takes a cycle more and the "
                              "picture would break: the kernel in use (--kernel or VEXMOR_KERNEL) was changed; "
                              "build with the kernel that came with vexmor-build, or keep the edited loops within "
                              "one page (assembler: " + kernel_message + ")"));
  } else if (!kernel_message.empty() && alias_lines.empty()) {
    out.push_back(error_at(line_of_kernel_name_clash(map),
                           "a dim or data table of the program takes a name the kernel uses (its RAM names, "
                           "registers and names beginning with vx_); choose another name (assembler: " +
                               kernel_message + ")"));
  }
}

// The names DASM could not find, on the line that first uses each.
void report_unresolved_names(const DasmReport& dasm, const SourceMap& map, std::vector<Diagnostic>& out) {
  // DASM lists a local label as "<scope>.<label>"; the program uses ".<label>".
  auto as_used = [](const std::string& name) {
    const auto dot = name.find('.');
    return dot != std::string::npos && dot > 0 ? name.substr(dot) : name;
  };
  // After another error DASM also lists the names the kernel only tests
  // with ifconst (a program's `vblank` line, its `pfcolors` table): a name
  // the program never uses is then not the program's error.
  const bool other_errors = !dasm.errors.empty() ||
                            std::any_of(dasm.unresolved.begin(), dasm.unresolved.end(),
                                        [&](const std::string& n) { return map.first_asm_use(as_used(n)) != 0; });
  for (const auto& name : dasm.unresolved) {
    const std::string used = as_used(name);
    const bool local = used != name;
    const int asm_line = map.first_asm_use(used);
    if (asm_line == 0 && other_errors) continue;
    out.push_back(error_at(asm_line ? map.line_of_code(asm_line) : 0,
                           local ? "no line has the label '" + used.substr(1) + "'" : explain_unknown_name(name)));
  }
}

// The files DASM could not open, on the line whose directive names each.
void report_unopened_files(const DasmReport& dasm, const SourceMap& map, const AssemblerRun& run,
                           std::vector<Diagnostic>& out) {
  for (std::size_t i = 0; i < dasm.unopened.size(); ++i) {
    const std::string& name = dasm.unopened[i];
    if (std::find(dasm.unopened.begin(), dasm.unopened.begin() + static_cast<long>(i), name) !=
        dasm.unopened.begin() + static_cast<long>(i)) {
      continue;  // said once is enough
    }
    if (const IncludedFile* included = included_as(name, run)) {
      out.push_back(error_at(included->source_line, "cannot open the file '" + included->shown_name +
                                                        "' (does it include itself?)"));
    } else {
      out.push_back(error_at(line_naming(name, map), "cannot open the file '" + name + "'"));
    }
  }
}

// A failure nothing above explains: DASM's notes and its first lines.
void report_unexplained_failure(const DasmReport& dasm, const AssemblerRun& run, std::vector<Diagnostic>& out) {
  for (const auto& note : dasm.notes) out.push_back(error_at(0, note));
  const std::string how = run.status < 0 ? "DASM was stopped by a signal" : "DASM failed (exit status " +
                                                                                 std::to_string(run.status) + ")";
  out.push_back(tool_diagnostic(how + ":\n" + first_lines(run.output)));
}

void report_dasm_failure(const BuildOptions& options, const DasmReport& dasm, const SourceMap& map,
                         const AssemblerRun& run, std::vector<Diagnostic>& out) {
  const std::size_t before = out.size();
  report_dasm_errors(options, dasm, map, run, out);
  report_unresolved_names(dasm, map, out);
  report_unopened_files(dasm, map, run, out);
  if (out.size() == before) report_unexplained_failure(dasm, run, out);
}

// DASM's own words when nothing else explains a failure, cut short: the
// beginning tells what went wrong.
std::string first_lines(std::string_view output) {
  constexpr std::size_t kLines = 20, kWidth = 300;
  const auto lines = split_lines(output);
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < kLines; ++i) {
    if (i > 0) text += '\n';
    text += lines[i].substr(0, kWidth);
    if (lines[i].size() > kWidth) text += " ...";
  }
  if (lines.size() > kLines) text += "\n(" + std::to_string(lines.size() - kLines) + " more lines)";
  return text;
}

// DASM stopped by the build: for time, for printing too much, or for writing
// too large a file. Only code in an asm block can make it run away.
Diagnostic stopped_at_a_limit(const FrontEndResult& front, const AssemblerRun& run) {
  std::string what = run.output_limit > 0 ? "DASM printed more than " + std::to_string(run.output_limit >> 20) + " MB"
                     : run.file_limit > 0
                         ? "DASM wrote more than " + std::to_string(run.file_limit >> 20) + " MB to a file"
                         : "DASM did not finish within " + std::to_string(run.time_limit) +
                               (run.time_limit == 1 ? " second" : " seconds");
  if (front.first_asm_block > 0) {
    what += "; look for code in an asm block that never ends (a repeat or a macro that calls itself)";
  }
  Diagnostic d = error_at(front.first_asm_block, what);
  d.column = front.first_asm_column;
  return d;
}

}  // namespace

namespace {

AssemblyReport report_on(const BuildOptions& options, const FrontEndResult& front, const AssemblerRun& run) {
  AssemblyReport report;
  if (run.time_limit > 0 || run.output_limit > 0 || run.file_limit > 0) {
    report.diagnostics.push_back(stopped_at_a_limit(front, run));
    return report;
  }
  const std::size_t expected = front.rom_2k ? kImageSize / 2 : kImageSize * static_cast<std::size_t>(front.banks);
  // DASM says nothing when a file it writes is cut short.
  if (!run.full_disk.empty() && (run.status != 0 || run.image.size() != expected)) {
    report.diagnostics.push_back(tool_diagnostic("the disk of the temporary folder " + run.full_disk +
                                                 " is full, so DASM could not write its files; make room there "
                                                 "or set TMPDIR to a folder on another disk"));
    return report;
  }
  const DasmReport parsed = read_dasm_output(run.output);
  // A bank that does not fit gets no top, so DASM may fail on what follows or
  // not at all: its negative figure tells. A 4 KB program that does not fit
  // stops DASM with the layout's own message. Nothing else is worth saying.
  for (const auto& [bank, left] : parsed.bank_rom_left) {
    if (left < 0) {
      report.diagnostics.push_back(error_at(0, "bank " + std::to_string(bank) + " is " + std::to_string(-left) +
                                                   " bytes too large for its 4 KB: move lines into another bank"));
    }
  }
  for (const auto& note : parsed.notes) {
    const auto at = note.find("the program is");
    if (at == std::string::npos) continue;
    report.diagnostics.push_back(error_at(0, note.substr(at)));
    report.diagnostics.push_back({0, 0, Severity::note,
                                  front.rom_2k ? "without --rom 2k the game gets a 4 KB cartridge"
                                               : "a larger game can use banks of 4 KB each: a line 'bank 2' starts the second"});
  }
  if (!report.diagnostics.empty()) return report;
  if (run.status != 0 || !parsed.errors.empty() || !parsed.unresolved.empty() || !parsed.unopened.empty()) {
    report_dasm_failure(options, parsed, front.map, run, report.diagnostics);
    return report;
  }
  if (run.image.size() != expected) {
    report.diagnostics.push_back(tool_diagnostic("DASM wrote a " + std::to_string(run.image.size()) +
                                                 "-byte image, not " + std::to_string(expected) +
                                                 " bytes (the program may run past the end of the cartridge)"));
    return report;
  }
  report.ok = true;
  report.rom_left = parsed.rom_left;
  report.bank_rom_left = parsed.bank_rom_left;
  return report;
}

}  // namespace

AssemblyReport report_assembly(const BuildOptions& options, const FrontEndResult& front, const AssemblerRun& run) {
  AssemblyReport report = report_on(options, front, run);
  place_on_columns(report.diagnostics, front.map.source_lines());
  return report;
}

std::string build_summary(std::string_view image_name, const FrontEndResult& front, const AssemblyReport& report) {
  std::ostringstream out;
  out << image_name << ": ";
  if (front.banks > 1) {
    out << front.banks * 4 << " KB cartridge (" << bank_scheme(front.banks) << ", " << front.banks << " banks)\n";
    for (const auto& [bank, left] : report.bank_rom_left) out << "  bank " << bank << ": " << left << " bytes of ROM space left\n";
  } else if (report.rom_left) {
    if (front.rom_2k) out << "2 KB cartridge, ";
    out << *report.rom_left << " bytes of ROM space left\n";
  } else {
    out << "built\n";
  }
  return out.str();
}

}  // namespace vexmor::tools
