/*
 * Builds a cartridge image from a BASIC source: compiles it, writes the generated assembly into a
 * scratch folder, runs dasm on it, judges the result, and copies listing, symbols and image to the
 * output place. A stage that fails ends the build with status 1, so later stages can rely on the
 * earlier ones. Old outputs are removed before the source is read, and new ones are copied only
 * after the assembly is accepted. Starting Stella comes last and does not change the status.
 */
#include "cartridge_build.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "cartridge_front.h"
#include "cartridge_report.h"
#include "process.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace vexmor::tools {
namespace {

struct Outputs {
  fs::path bin, lst, sym;
};

// The listing and symbol file take the image's folder and stem: `out/game.bin` gives
// `out/game.lst` and `out/game.sym`.
Outputs outputs_for(const std::string& output) {
  Outputs o;
  o.bin = output;
  o.lst = fs::path(output).replace_extension(".lst");
  o.sym = fs::path(output).replace_extension(".sym");
  return o;
}

void remove_outputs(const Outputs& o) {
  // Passing an error code keeps remove from throwing on a file system error; a file that is absent
  // or cannot be removed is passed over.
  std::error_code ec;
  for (const auto& p : {o.bin, o.lst, o.sym}) fs::remove(p, ec);
}

// When the file cannot be opened, `text` is left as it was; build_cartridge relies on this for an
// absent image.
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
  // Flushing first brings out write errors still hidden by the buffer, such as a full disk, before
  // the state is tested.
  return static_cast<bool>(out.flush());
}

void print_all(std::ostream& report, const std::string& source_name, const std::vector<Diagnostic>& diagnostics) {
  for (const auto& d : diagnostics) print_diagnostic(report, source_name, d);
}

// --run needs Stella and a screen; without them it says so before building
// rather than waiting on an emulator that cannot open a window.
bool can_run(const BuildOptions& options, std::ostream& report) {
  std::string missing;
  if (!on_path("stella")) {
    missing = "--run needs Stella, which is not installed (Debian package stella)";
  } else {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset.
    if ((!x11 || !*x11) && (!wayland || !*wayland)) missing = "--run needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  if (missing.empty()) return true;
  print_diagnostic(report, options.source, tool_diagnostic(missing + "; build without --run and open the image elsewhere"));
  return false;
}

}  // namespace

int build_cartridge(const BuildOptions& options, std::ostream& report) {
  // Comes before the old outputs are removed, so a refused --run leaves them in place.
  if (options.run && !can_run(options, report)) return 1;
  const Outputs outputs = outputs_for(options.output);
  remove_outputs(outputs);  // a failed build must not leave an old image looking current

  std::string source;
  if (!read_file(options.source, source)) {
    print_diagnostic(report, options.source, {0, 0, Severity::error, "cannot read the file"});
    return 1;
  }
  // An absolute path holds whatever folder dasm is started in.
  const fs::path kernel = fs::absolute(options.kernel_dir);
  if (!fs::exists(kernel / "cartridge_start.asm")) {
    print_diagnostic(report, options.source,
                     tool_diagnostic("no kernel in " + kernel.string() +
                                     " (cartridge_start.asm missing; set --kernel DIR or VEXMOR_KERNEL)"));
    return 1;
  }
  const FrontEndResult front = compile_cartridge_sources(source, options);
  // Warnings come first; the scratch folder is named before any error.
  auto diagnostic = front.diagnostics.begin();
  // Stops at the first error and leaves the iterator there; the loop after the scratch folder's
  // line goes on from it, so nothing is printed twice.
  for (; diagnostic != front.diagnostics.end() && diagnostic->severity != Severity::error; ++diagnostic) {
    print_diagnostic(report, options.source, *diagnostic);
  }

  TempDir temp;
  if (options.keep_temp) {
    // Asked for before the later returns, so it applies to a failed build too.
    temp.keep();
    report << "scratch folder: " << temp.path().string() << '\n';
  }
  for (; diagnostic != front.diagnostics.end(); ++diagnostic) print_diagnostic(report, options.source, *diagnostic);
  if (!front.ok) return 1;

  const fs::path dir = temp.path();
  if (!write_file(dir / kProgramFile, front.sources.program) || !write_file(dir / kWrapperFile, front.sources.wrapper) ||
      !write_file(dir / kSideFile, front.sources.side_file)) {
    print_diagnostic(report, options.source, tool_diagnostic("cannot write to " + dir.string()));
    return 1;
  }
  const fs::path bin = dir / "cartridge.bin";
  // dasm takes each value joined to its flag; -f3 selects raw output, without an address header.
  const auto dasm = run_captured({"dasm", (dir / kWrapperFile).string(), "-f3", "-o" + bin.string(),
                                  "-l" + (dir / "cartridge.lst").string(), "-s" + (dir / "cartridge.sym").string(),
                                  "-E2", "-R", "-p20", "-I" + dir.string(), "-I" + kernel.string()},
                                 dir.string(), (dir / "dasm.out").string());
  if (!dasm.started) {
    print_diagnostic(report, options.source,
                     tool_diagnostic("cannot run dasm (install it, e.g. the Debian package dasm)"));
    return 1;
  }
  std::string image;
  // If dasm wrote no image the string stays empty, and report_assembly gets it with the exit
  // status and output.
  read_file(bin, image);
  const AssemblyReport assembled = report_assembly(options, front, {dasm.status, dasm.output, image});
  print_all(report, options.source, assembled.diagnostics);
  if (!assembled.ok) return 1;

  std::error_code ec;
  // The image is copied last, so it appears only once the listing and symbols are in place; a
  // failed copy removes all three.
  for (const auto& [from, to] : {std::pair{dir / "cartridge.lst", outputs.lst},
                                 std::pair{dir / "cartridge.sym", outputs.sym},
                                 std::pair{bin, outputs.bin}}) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      remove_outputs(outputs);
      print_diagnostic(report, options.source,
                       {0, 0, Severity::error, "cannot write (" + ec.message() + ")", to.string()});
      return 1;
    }
  }
  report << build_summary(outputs.bin.string(), front, assembled);
  // The outputs are already written here, so a bad exit of Stella is only a warning.
  if (options.run && run_attached({"stella", outputs.bin.string()}) != 0) {
    print_diagnostic(report, options.source, tool_diagnostic("stella did not exit cleanly", Severity::warning));
  }
  return 0;
}

}  // namespace vexmor::tools
