#include "build/host/cartridge_build.h"

#include <sys/statvfs.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "build/files/include_files.h"
#include "build/files/output_files.h"
#include "build/front/cartridge_front.h"
#include "build/host/frame_check.h"
#include "build/host/interrupt.h"
#include "build/host/process.h"
#include "build/host/profile_command.h"
#include "build/host/temp_dir.h"
#include "build/report/cartridge_report.h"
#include "build/report/profile_map.h"
#include "build/report/profile_report.h"

namespace fs = std::filesystem;

namespace vexmor::tools {
namespace {

// Free space below which a failed DASM run is put down to a full disk.
constexpr unsigned long long kRoomForDasm = 1 << 20;

bool write_file(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out.flush());
}

// What DASM wrote, as large as DASM may write it; a file it did not write
// reads as empty (the report checks the image). False when it cannot be read.
bool read_output(const fs::path& path, std::string& text, std::string& error) {
  std::error_code ec;
  text.clear();
  if (!fs::exists(path, ec)) return true;
  SourceFile file;
  if (!read_regular_file(path.string(), "DASM's output", file, error, ProcessLimits{}.file_bytes)) {
    error = path.filename().string() + " " + error;
    return false;
  }
  text = std::move(file.text);
  return true;
}

// True when `path` names a regular file in a folder of the user's, not a
// device's or a process's file (/dev/stdin, /proc/self/fd/0) beside which
// no image can go.
bool names_a_file(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec).lexically_normal();
  for (const char* special : {"/dev", "/proc", "/sys"}) {
    const auto rel = absolute.lexically_relative(special);
    if (!rel.empty() && *rel.begin() != "..") return false;
  }
  return fs::is_regular_file(absolute, ec);
}

class Build {
 public:
  // With `hold_summary` the free-ROM lines are kept for held_summary()
  // instead of printed: a later check may still fail the build.
  Build(const BuildOptions& options, std::ostream& report, DiagnosticPrinter& printer, bool hold_summary = false)
      : options_(options),
        report_(report),
        printer_(printer),
        outputs_(options.output, options.profile_frames > 0 ? profile_tsv_path(options.output) : ""),
        hold_summary_(hold_summary) {}

  int run();
  // The profile map and the source of the image built.
  const BuiltProgram& built() const { return built_; }
  const std::string& held_summary() const { return summary_; }
  // The build's outputs, for the steps after it (the profile joins them).
  OutputSet& outputs() { return outputs_; }

 private:
  void print(const Diagnostic& d) { printer_.print(d); }
  int fail(Diagnostic d) {
    print(d);
    return 1;
  }
  int compile_and_assemble(const std::string& source, const fs::path& kernel);
  int assemble(const FrontEndResult& front, const fs::path& kernel, const fs::path& dir);

  const BuildOptions& options_;
  std::ostream& report_;
  DiagnosticPrinter& printer_;
  OutputSet outputs_;
  bool hold_summary_;
  std::string summary_;
  BuiltProgram built_;
};

int Build::run() {
  SourceFile source;
  std::string unreadable;
  // Nothing is removed before the source is known and read: an output
  // named like an unreadable source may be that source.
  if (!read_regular_file(options_.source, "a BASIC program", source, unreadable)) {
    return fail({0, 0, Severity::error, unreadable});
  }
  if (options_.default_output && !names_a_file(options_.source)) {
    return fail({0, 0, Severity::error, "is not a file in a folder, so no image can be named after it; name the image "
                                        "with -o GAME.bin"});
  }
  if (const auto refusal = outputs_.refusal(source, options_.frame_input)) return fail(*refusal);
  remove_dead_scratch_folders();
  outputs_.remove();  // a failed build must not leave an old image looking current
  const fs::path kernel = fs::absolute(options_.kernel_dir);
  if (!fs::exists(kernel / "cartridge_start.asm")) {
    return fail(tool_diagnostic("no kernel in " + kernel.string() +
                                " (cartridge_start.asm missing; set --kernel DIR or VEXMOR_KERNEL)"));
  }
  try {
    return compile_and_assemble(source.text, kernel);
  } catch (const Interrupted&) {
    outputs_.withdraw();  // also a set completed just before the signal came
    throw;
  }
}

int Build::compile_and_assemble(const std::string& source, const fs::path& kernel) {
  const FrontEndResult front = compile_cartridge_sources(source, options_);
  // Warnings come first; the scratch folder is named before any error.
  auto diagnostic = front.diagnostics.begin();
  for (; diagnostic != front.diagnostics.end() && diagnostic->severity != Severity::error; ++diagnostic) {
    print(*diagnostic);
  }
  TempDir temp;
  if (options_.keep_temp) {
    temp.keep();
    report_ << "scratch folder: " << temp.path().string() << '\n';
  }
  for (; diagnostic != front.diagnostics.end(); ++diagnostic) print(*diagnostic);
  if (!front.ok) return 1;
  built_.source = split_lines(source);  // for the run's reports, once the program builds
  try {
    return assemble(front, kernel, temp.path());
  } catch (const Interrupted&) {
    temp.keep(false);  // an interrupted build leaves nothing behind
    throw;
  }
}

int Build::assemble(const FrontEndResult& front, const fs::path& kernel, const fs::path& dir) {
  stop_if_interrupted();
  const StagedProgram staged = stage_includes(front, fs::absolute(options_.source).parent_path(), kernel, dir);
  for (const auto& d : staged.diagnostics) print(d);
  if (!staged.diagnostics.empty()) return 1;
  if (!write_file(dir / kProgramFile, staged.program) || !write_file(dir / kWrapperFile, front.sources.wrapper) ||
      !write_file(dir / kSideFile, front.sources.side_file)) {
    return fail(tool_diagnostic("cannot write to " + dir.string()));
  }
  stop_if_interrupted();
  ProcessLimits limits;
  limits.seconds = options_.assembler_seconds;
  std::vector<std::string> command{"dasm"};
  for (auto& arg : dasm_arguments(dir.string(), kernel.string())) command.push_back(std::move(arg));
  const auto dasm = run_bounded(command, dir.string(), limits);
  if (dasm.interrupted) throw Interrupted{dasm.interrupted};
  if (!dasm.started) return fail(tool_diagnostic("cannot run dasm (install it, e.g. the Debian package dasm)"));

  std::string image, listing, symbols, unreadable;
  if (!read_output(dir / kImageFile, image, unreadable) || !read_output(dir / kListingFile, listing, unreadable) ||
      !read_output(dir / kSymbolFile, symbols, unreadable)) {
    return fail(tool_diagnostic("cannot read what DASM wrote: " + unreadable));
  }
  AssemblerRun run{dasm.status, dasm.output, image, staged.files};
  if (dasm.timed_out) run.time_limit = limits.seconds;
  if (dasm.output_cut) run.output_limit = limits.output_bytes;
  if (dasm.file_cut) run.file_limit = limits.file_bytes;
  if (struct statvfs disk = {}; statvfs(dir.c_str(), &disk) == 0 &&
                                static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < kRoomForDasm) {
    run.full_disk = dir.parent_path().string();
  }
  const AssemblyReport assembled = report_assembly(options_, front, run);
  for (const auto& d : assembled.diagnostics) print(d);
  if (!assembled.ok) return 1;

  stop_if_interrupted();
  Diagnostic error;
  if (!outputs_.commit(image, listing, symbols, error)) {
    return fail(error);
  }
  stop_if_interrupted();
  summary_ = build_summary(outputs_.image().string(), front, assembled);
  if (!hold_summary_) report_ << summary_;
  if (options_.check_frames > 0 || options_.profile_frames > 0) {
    built_.map = profile_map(listing, front);
    built_.symbols = symbol_addresses(symbols);
    built_.far_hook = front.far_hook;
  }
  return 0;
}

void run_in_stella(const BuildOptions& options, std::ostream& report) {
  // A PAL60 image is the NTSC one: only the emulator's format gives it PAL colours.
  std::vector<std::string> command{"stella"};
  if (options.tv == TvSystem::pal60) command.insert(command.end(), {"-format", "PAL60"});
  command.push_back(options.output);
  if (run_attached(command) != 0) {
    print_diagnostic(report, options.source, tool_diagnostic("stella did not exit cleanly", Severity::warning));
  }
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
    if ((!x11 || !*x11) && (!wayland || !*wayland)) missing = "--run needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  if (missing.empty()) return true;
  print_diagnostic(report, options.source, tool_diagnostic(missing + "; build without --run and open the image elsewhere"));
  return false;
}

}  // namespace

int build_cartridge(const BuildOptions& options, std::ostream& report, ProfileResult* profiled) {
  if (options.run && !can_run(options, report)) return 1;
  if (options.profile_frames > 0 && !can_profile(options, report)) return 1;
  DiagnosticPrinter printer(report, options.source);
  std::vector<FrameInput> inputs;
  if (!read_frame_inputs(options, printer, inputs)) return 1;  // before anything is built or removed
  if (const std::string missing = frame_engine_missing(options, inputs); !missing.empty()) {
    printer.print(tool_diagnostic(missing));
    return 1;
  }
  // Under --strict a failed frame check fails the build, whose image is then
  // not written: its free ROM is told only after the check passed.
  const bool strict_frames = options.strict && options.check_frames > 0;
  Build build(options, report, printer, strict_frames);
  int status = build.run();
  if (status == 0 && options.check_frames > 0) {
    try {
      status = check_frames(options, build.built(), inputs, report, printer);
    } catch (const Interrupted&) {
      build.outputs().withdraw();  // an image the check did not finish is not kept
      throw;
    }
    if (status != 0) {
      build.outputs().withdraw();  // --strict: a failed check is a failed build
    } else if (strict_frames) {
      report << build.held_summary();
    }
  }
  if (status == 0 && options.profile_frames > 0) {
    try {
      status = profile(options, build.built(), inputs, build.outputs(), report, profiled);
    } catch (const Interrupted&) {
      build.outputs().withdraw();  // nor one whose profile was cut short
      throw;
    }
    if (status != 0) build.outputs().withdraw();
  }
  if (status == 0 && options.run) run_in_stella(options, report);
  return status;
}

}  // namespace vexmor::tools
