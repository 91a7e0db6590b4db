#include "cartridge_build.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "dasm_hints.h"
#include "dasm_report.h"
#include "process.h"
#include "source_map.h"
#include "temp_dir.h"
#include "check/checker.h"
#include "check/tidy.h"
#include "vexmor/compiler.h"

namespace fs = std::filesystem;

namespace vexmor::tools {
namespace {

constexpr std::uintmax_t kImageSize = 4096;
constexpr const char* kProgramFile = "program.asm";  // the name DASM reports errors under
constexpr const char* kSideFile = "vexmor_variable_redefs.h";

struct Outputs {
  fs::path bin, lst, sym;
};

Outputs outputs_for(const std::string& output) {
  Outputs o;
  o.bin = output;
  o.lst = fs::path(output).replace_extension(".lst");
  o.sym = fs::path(output).replace_extension(".sym");
  return o;
}

void remove_outputs(const Outputs& o) {
  std::error_code ec;
  for (const auto& p : {o.bin, o.lst, o.sym}) fs::remove(p, ec);
}

bool read_file(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

bool write_file(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out.flush());
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "game.bas:12: error: ..." (no line number when it is unknown).
std::ostream& located(std::ostream& report, const std::string& source, int line, const char* kind) {
  report << source;
  if (line > 0) report << ':' << line;
  return report << ": " << kind << ": ";
}

// Physical line for a compiler message naming its line's label ("... in line
// L03", "cannot parse line 10"); otherwise the statement being compiled.
int line_of_message(const std::string& message, const SourceMap& map) {
  const auto at = message.rfind("line ");
  if (at != std::string::npos) {
    std::istringstream rest(message.substr(at + 5));
    std::string label;
    rest >> label;
    if (const int line = map.line_of_label(label)) return line;
  }
  return map.last_line();
}

// The checker's messages; returns false when the build must stop (an
// error, or a warning under --strict).
bool report_checks(const BuildOptions& options, const std::string& source, std::ostream& report) {
  bool stop = false;
  for (const auto& d : check::check_program(source)) {
    const bool error = d.severity == check::Severity::error || options.strict;
    report << options.source;
    if (d.line > 0) report << ':' << d.line;
    if (d.line > 0 && d.column > 0) report << ':' << d.column;
    report << ": " << (error ? "error" : "warning") << ": " << d.message << '\n';
    stop = stop || error;
  }
  return !stop;
}

bool compile_program(const BuildOptions& options, const std::string& source, const fs::path& dir,
                     std::string& assembly, std::ostream& report) {
  std::istringstream in(source);
  std::ostringstream out, err;
  Options compiler_options;
  compiler_options.side_file = (dir / kSideFile).string();
  compiler_options.smart_branching = options.smart_branching;
  const int status = compile(in, out, err, compiler_options);
  assembly = out.str();
  if (status == 0) return true;
  const SourceMap map(source, assembly);
  bool reported = false;
  for (auto message : split_lines(err.str())) {
    if (message.empty() || message.find("compilation complete") != std::string::npos) continue;
    if (message.rfind("Error: ", 0) == 0) message.erase(0, 7);
    located(report, options.source, line_of_message(message, map), "error")
        << message << explain_compiler_message(message) << '\n';
    reported = true;
  }
  if (!reported) located(report, options.source, map.last_line(), "error") << "the compiler stopped\n";
  return false;
}

// A failing line of the program's assembly copied from an asm block maps to
// its own source line; other code maps to the statement that produced it.
int line_of_asm_error(int asm_line, const SourceMap& map) {
  const int statement = map.line_of_asm_line(asm_line);
  const auto& lines = map.asm_lines();
  if (statement == 0 || asm_line < 1 || asm_line > static_cast<int>(lines.size())) return statement;
  const std::string code = trimmed(lines[asm_line - 1]);
  const auto& source = map.source_lines();
  for (int i = statement; !code.empty() && i < static_cast<int>(source.size()) && i < statement + 500; ++i) {
    if (trimmed(source[i]) == code) return i + 1;
  }
  return statement;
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

// The name a kernel file defines on a line ("name = value" or a label).
std::string kernel_name_at(const fs::path& file, int line) {
  std::string text;
  if (!read_file(file, text)) return "";
  const auto lines = split_lines(text);
  if (line < 1 || line > static_cast<int>(lines.size())) return "";
  std::istringstream words(lines[line - 1]);
  std::string name;
  words >> name;
  return name;
}

// The source line whose label, dim or data table is `name`, or 0.
int line_defining(const std::string& name, const SourceMap& map) {
  if (name.empty()) return 0;
  const auto& source = map.source_lines();
  for (std::size_t i = 0; i < source.size(); ++i) {
    std::istringstream words(source[i]);
    std::string first, keyword, defined;
    const bool labelled = !source[i].empty() && source[i][0] != ' ';
    if (labelled) words >> first;
    if (labelled && first == name) return static_cast<int>(i) + 1;
    words >> keyword >> defined;
    if ((keyword == "dim" || keyword == "data") && defined == name) return static_cast<int>(i) + 1;
  }
  return 0;
}

void report_dasm_failure(const BuildOptions& options, const DasmReport& dasm, const SourceMap& map,
                         int status, const std::string& raw, std::ostream& report) {
  // Running out of ROM makes DASM complain about everything after the end;
  // the kernel's own check says it plainly.
  for (const auto& note : dasm.notes) {
    const auto at = note.find("the program is");
    if (at != std::string::npos) {
      located(report, options.source, 0, "error") << note.substr(at) << '\n';
      return;
    }
  }
  bool reported = false;
  std::set<int> lines_reported;  // one message a line: a clash shows in the side file and the kernel
  for (const auto& e : dasm.errors) {
    if (e.file == kSideFile && lines_reported.count(line_of_alias(e.line, map))) continue;
    if (e.file == kProgramFile) {
      const auto& lines = map.asm_lines();
      const std::string code = e.line >= 1 && e.line <= static_cast<int>(lines.size()) ? lines[e.line - 1] : "";
      const int line = line_of_asm_error(e.line, map);
      const int statement = map.line_of_asm_line(e.line);
      const auto& source = map.source_lines();
      const std::string text = line >= 1 && line <= static_cast<int>(source.size()) ? source[line - 1] : "";
      located(report, options.source, line, "error")
          << explain_dasm_error(e.message, trimmed(code), text, line != statement) << '\n';
    } else if (e.file == kSideFile) {
      located(report, options.source, line_of_alias(e.line, map), "error")
          << "the alias this dim defines cannot be assembled: write it as 'dim speed = a', with a name "
             "no variable, register or other dim has (assembler: " << e.message << ")\n";
    } else {
      // A kernel line: the program redefined one of the kernel's names.
      const std::string name = kernel_name_at(fs::path(options.kernel_dir) / e.file, e.line);
      const int line = line_defining(name, map);
      lines_reported.insert(line);
      located(report, options.source, line, "error")
          << (line ? "'" + name + "' is a name of the kernel, and this line defines it again; choose another name"
                   : "the kernel could not be assembled with this program")
          << " (assembler: " << e.message << ")\n";
    }
    reported = true;
  }
  for (const auto& name : dasm.unresolved) {
    // DASM lists a local label as "<scope>.<label>"; the program uses ".<label>".
    const auto dot = name.find('.');
    const bool local = dot != std::string::npos && dot > 0;
    const std::string used = local ? name.substr(dot) : name;
    const int asm_line = map.first_asm_use(used);
    located(report, options.source, asm_line ? map.line_of_asm_line(asm_line) : 0, "error")
        << (local ? "no line has the label '" + used.substr(1) + "'" : explain_unknown_name(name)) << '\n';
    reported = true;
  }
  if (!reported) {
    for (const auto& note : dasm.notes) located(report, options.source, 0, "error") << note << '\n';
    report << "vexmor-build: error: DASM failed (exit status " << status << "):\n" << raw;
  }
}

// --run needs Stella and a screen; without them it says so before building
// rather than waiting on an emulator that cannot open a window.
bool can_run(std::ostream& report) {
  if (!on_path("stella")) {
    report << "vexmor-build: error: --run needs Stella, which is not installed (Debian package stella); "
              "build without --run and open the image elsewhere\n";
    return false;
  }
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) {
    report << "vexmor-build: error: --run needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set; "
              "build without --run and open the image where there is a screen\n";
    return false;
  }
  return true;
}

}  // namespace

int build_cartridge(const BuildOptions& options, std::ostream& report) {
  if (options.run && !can_run(report)) return 1;
  const Outputs outputs = outputs_for(options.output);
  remove_outputs(outputs);  // a failed build must not leave an old image looking current

  std::string original;
  if (!read_file(options.source, original)) {
    report << options.source << ": error: cannot read the file\n";
    return 1;
  }
  // Whitespace never matters: the build compiles the tidy copy.
  const std::string source = check::tidy_source(original);
  const fs::path kernel = fs::absolute(options.kernel_dir);
  if (!fs::exists(kernel / "cartridge_start.asm")) {
    report << "vexmor-build: error: no kernel in " << kernel.string()
           << " (cartridge_start.asm missing; set --kernel DIR or VEXMOR_KERNEL)\n";
    return 1;
  }
  if (!report_checks(options, source, report)) return 1;

  TempDir temp;
  if (options.keep_temp) {
    temp.keep();
    report << "scratch folder: " << temp.path().string() << '\n';
  }
  const fs::path dir = temp.path();
  std::string assembly;
  if (!compile_program(options, source, dir, assembly, report)) return 1;

  const std::string wrapper =
      "\tinclude \"cartridge_start.asm\"\n"
      "\tinclude \"" + std::string(kProgramFile) + "\"\n"
      "\tinclude \"cartridge_end.asm\"\n";
  if (!write_file(dir / kProgramFile, assembly) || !write_file(dir / "cartridge.asm", wrapper)) {
    report << "vexmor-build: error: cannot write to " << dir.string() << '\n';
    return 1;
  }
  const fs::path bin = dir / "cartridge.bin";
  const auto dasm = run_captured({"dasm", (dir / "cartridge.asm").string(), "-f3", "-o" + bin.string(),
                                  "-l" + (dir / "cartridge.lst").string(), "-s" + (dir / "cartridge.sym").string(),
                                  "-E2", "-R", "-p20", "-I" + dir.string(), "-I" + kernel.string()},
                                 dir.string(), (dir / "dasm.out").string());
  if (!dasm.started) {
    report << "vexmor-build: error: cannot run dasm (install it, e.g. the Debian package dasm)\n";
    return 1;
  }
  const DasmReport parsed = read_dasm_output(dasm.output);
  std::error_code ec;
  const auto size = fs::exists(bin, ec) ? fs::file_size(bin, ec) : 0;
  if (dasm.status != 0 || !parsed.errors.empty() || !parsed.unresolved.empty()) {
    std::string side;
    read_file(dir / kSideFile, side);
    SourceMap map(source, assembly);
    map.set_side_file(side);
    report_dasm_failure(options, parsed, map, dasm.status, dasm.output, report);
    return 1;
  }
  if (size != kImageSize) {
    report << "vexmor-build: error: DASM wrote a " << size << "-byte image, not " << kImageSize
           << " bytes (the program may run past the end of the cartridge)\n";
    return 1;
  }
  for (const auto& [from, to] : {std::pair{dir / "cartridge.lst", outputs.lst},
                                 std::pair{dir / "cartridge.sym", outputs.sym},
                                 std::pair{bin, outputs.bin}}) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      remove_outputs(outputs);
      report << to.string() << ": error: cannot write (" << ec.message() << ")\n";
      return 1;
    }
  }
  report << outputs.bin.string() << ": ";
  if (parsed.rom_left) {
    report << *parsed.rom_left << " bytes of ROM space left\n";
  } else {
    report << "built\n";
  }
  if (options.run && run_attached({"stella", outputs.bin.string()}) != 0) {
    report << "vexmor-build: warning: stella did not exit cleanly\n";
  }
  return 0;
}

}  // namespace vexmor::tools
