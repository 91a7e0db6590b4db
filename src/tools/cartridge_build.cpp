#include "cartridge_build.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "dasm_report.h"
#include "process.h"
#include "source_map.h"
#include "temp_dir.h"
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

// The compiler takes a statement word for a keyword when it begins with the
// keyword's first letters (the count is the compiler's own).
struct KeywordPrefix {
  const char* keyword;
  std::size_t letters;
};
constexpr KeywordPrefix kKeywordPrefixes[] = {
    {"if", 2},    {"goto", 4},    {"data", 4},    {"dim", 3},     {"for", 3},      {"next", 4},
    {"gosub", 5}, {"pfpixel", 4}, {"pfhline", 4}, {"pfvline", 4}, {"pfscroll", 4}, {"drawscreen", 10},
    {"asm", 3},   {"rem", 3},     {"return", 6},
};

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
void warn_about_traps(const std::string& source_name, const std::string& source, std::ostream& report) {
  const auto lines = split_lines(source);
  bool in_block = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int number = static_cast<int>(i) + 1;
    if (in_block) {
      in_block = line.rfind("end", 0) != 0;
      continue;
    }
    if (!line.empty() && line[0] == '\t') {
      located(report, source_name, number, "warning")
          << "line starts with a tab, which makes its first word a label; indent with spaces\n";
      continue;
    }
    std::istringstream statements(line);
    std::string statement;
    bool first = true;
    while (std::getline(statements, statement, ':')) {
      std::istringstream words(statement);
      std::string word;
      if (first && !line.empty() && line[0] != ' ') words >> word;  // the line's label
      first = false;
      if (!(words >> word)) continue;
      if (word == "data" || word == "asm" || word == "player0" || word == "player1") in_block = true;
      const auto equals = word.find('=');
      std::string rest;
      words >> rest;
      if (equals == std::string::npos && rest.rfind('=', 0) != 0) continue;
      const std::string name = word.substr(0, equals);
      if (const char* keyword = keyword_prefix_of(name)) {
        located(report, source_name, number, "warning")
            << "'" << name << "' begins like the keyword '" << keyword
            << "' and is read as that statement, not as an assignment; rename it\n";
      }
    }
  }
}

bool compile_program(const BuildOptions& options, const std::string& source, const fs::path& dir,
                     std::string& assembly, std::ostream& report) {
  std::istringstream in(source);
  std::ostringstream out, err;
  Options compiler_options;
  compiler_options.side_file = (dir / kSideFile).string();
  compiler_options.kernel_subroutines = {"vblank"};  // the kernel calls it once a frame
  const int status = compile(in, out, err, compiler_options);
  assembly = out.str();
  if (status == 0) return true;
  const SourceMap map(source, assembly);
  bool reported = false;
  for (auto message : split_lines(err.str())) {
    if (message.empty() || message.find("compilation complete") != std::string::npos) continue;
    if (message.rfind("Error: ", 0) == 0) message.erase(0, 7);
    located(report, options.source, line_of_message(message, map), "error") << message << '\n';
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
  for (const auto& e : dasm.errors) {
    if (e.file == kProgramFile) {
      const auto& lines = map.asm_lines();
      const std::string code = e.line >= 1 && e.line <= static_cast<int>(lines.size()) ? lines[e.line - 1] : "";
      located(report, options.source, line_of_asm_error(e.line, map), "error")
          << e.message << " (assembly: " << trimmed(code) << ")\n";
    } else if (e.file == kSideFile) {
      located(report, options.source, line_of_alias(e.line, map), "error")
          << "in a dim alias: " << e.message << '\n';
    } else {
      report << (fs::path(options.kernel_dir) / e.file).string() << ':' << e.line << ": error: " << e.message
             << '\n';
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
        << (local ? "no line has the label '" + used.substr(1) + "'" : "unknown name '" + name + "'") << '\n';
    reported = true;
  }
  if (!reported) {
    for (const auto& note : dasm.notes) located(report, options.source, 0, "error") << note << '\n';
    report << "vexmor-build: error: DASM failed (exit status " << status << "):\n" << raw;
  }
}

}  // namespace

int build_cartridge(const BuildOptions& options, std::ostream& report) {
  const Outputs outputs = outputs_for(options.output);
  remove_outputs(outputs);  // a failed build must not leave an old image looking current

  std::string source;
  if (!read_file(options.source, source)) {
    report << options.source << ": error: cannot read the file\n";
    return 1;
  }
  const fs::path kernel = fs::absolute(options.kernel_dir);
  if (!fs::exists(kernel / "cartridge_start.asm")) {
    report << "vexmor-build: error: no kernel in " << kernel.string()
           << " (cartridge_start.asm missing; set --kernel DIR or VEXMOR_KERNEL)\n";
    return 1;
  }
  warn_about_traps(options.source, source, report);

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
  if (options.run) {
    if (!on_path("stella")) {
      report << "vexmor-build: note: stella is not installed; the image is ready to open elsewhere\n";
    } else if (run_attached({"stella", outputs.bin.string()}) != 0) {
      report << "vexmor-build: warning: stella did not exit cleanly\n";
    }
  }
  return 0;
}

}  // namespace vexmor::tools
