/*
 * Runs a built image in the profiler's emulator and turns the result into a summary, a table file
 * and notes on costly lines. can_profile() checks for the engine and a usable table path;
 * profile() converts the player's inputs into steps, runs them, prints the summary and replaces
 * the table. name_long_frame_lines() makes a run of its own from steps already converted and
 * reports on one frame of it. profile_steps() leaves printing its problem to the caller.
 */
#include "build/host/profile_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "words/diagnostic.h"
#include "build/files/output_files.h"
#include "build/report/profile_report.h"

namespace fs = std::filesystem;

namespace vexmor::tools {
namespace {

// Writes `text` to `path` under a temporary name of this process first, so
// a profile is never half-written; returns why it could not ("" when written).
std::string write_whole(const std::string& path, const std::string& text) {
  // Staying in the same folder lets the rename replace the target in one step, and the process id
  // keeps two running builds apart: process 1234 writes to `path`.1234.tmp.
  const std::string temp = path + "." + std::to_string(getpid()) + ".tmp";
  {
    // Cleared so that an errno left by an earlier call is not given as the reason; a stream
    // failure need not set it, hence the fallback text.
    errno = 0;
    std::ofstream out(temp, std::ios::binary);
    out << text;
    // Flushing here brings out write errors before the rename. A failed open ends up here too,
    // because the stream stays in its failed state.
    if (!out.flush()) {
      const std::string why = errno ? std::strerror(errno) : "the write failed";
      out.close();
      std::error_code ec;
      fs::remove(temp, ec);
      return why;
    }
  }
  std::error_code renamed, removed;
  fs::rename(temp, path, renamed);
  if (renamed) fs::remove(temp, removed);
  return renamed ? renamed.message() : "";
}

}  // namespace

bool can_profile(const BuildOptions& options, std::ostream& report) {
  const std::string missing = profile_engine_missing(options.profile_engine, "--profile");
  if (!missing.empty()) {
    print_diagnostic(report, options.source, tool_diagnostic(missing));
    return false;
  }
  const std::string tsv = profile_tsv_path(options.output);
  std::error_code ec;
  const fs::file_status st = fs::status(tsv, ec);
  // A missing table or a regular file can be replaced; fs::status follows links, so a link is
  // judged by what it points to.
  if (!fs::exists(st) || fs::is_regular_file(st)) return true;
  const std::string what = fs::is_directory(st) ? "a folder" : "a device, pipe or socket";
  print_diagnostic(report, options.source,
                   {0, 0, Severity::error, "the profile would replace " + what + "; choose another image name with -o GAME.bin", tsv});
  return false;
}

void remove_profile(const BuildOptions& options) {
  const std::string tsv = profile_tsv_path(options.output);
  std::error_code ec;
  // fs::remove would delete an empty folder, hence the test. symlink_status does not follow links,
  // so a link to a folder is removed as a link and its target stays.
  if (!fs::is_directory(fs::symlink_status(tsv, ec))) fs::remove(tsv, ec);  // never a folder of the user's
}

namespace {

// The address of a RAM name ("a", "player0x", "score+2", "$80"); -1 for none.
long ram_address(const std::string& name, const std::map<std::string, int>& symbols) {
  // A plain number is tried first; otherwise the name is split at its first plus sign. With score
  // at $93, score+2 gives $95. An unknown name or a bad offset gives -1.
  if (const long address = input_number(name); address >= 0) return address;
  const auto plus = name.find('+');
  const auto it = symbols.find(name.substr(0, plus));
  if (it == symbols.end()) return -1;
  const long offset = plus == std::string::npos ? 0 : input_number(name.substr(plus + 1));
  return offset < 0 ? -1 : it->second + offset;
}

}  // namespace

// Converts each input to a step, then orders the steps. On a false return `problem` is filled and
// `steps` holds those converted before the bad line, still unsorted.
bool profile_steps(const std::vector<FrameInput>& inputs, const std::map<std::string, int>& symbols,
                   const std::string& input_name, std::vector<ProfileStep>& steps, Diagnostic& problem) {
  for (const auto& input : inputs) {
    ProfileStep step;
    step.frame = input.frame;
    step.source_line = input.line;
    switch (input.kind) {
      case FrameInput::Kind::joystick:
        step.stick = input.control[3] == '1' ? 1 : 0;  // "joy1Fire"
        step.name = input.control.substr(4);
        // Lowercases an ASCII capital, so joy1Fire becomes stick 1 with the name "fire".
        step.name[0] = static_cast<char>(step.name[0] - 'A' + 'a');
        step.on = input.state == 0;  // the pin's level: 0 is pressed
        break;
      case FrameInput::Kind::console_switch:
        step.kind = ProfileStep::Kind::console_switch;
        step.name = input.control;
        step.on = input.state == 1;
        break;
      case FrameInput::Kind::wait: {
        step.kind = ProfileStep::Kind::wait;
        const long address = ram_address(input.control, symbols);
        // The console's RAM lies at $80-$FF, and a name missing from the symbols arrives here as
        // -1, so one test rejects both.
        if (address < 0x80 || address > 0xff) {
          problem = {input.line, input.name_column, Severity::error,
                     "'" + input.control +
                         "' is no variable of the program: name one (a, player0x, score+2) or an address $80-$FF",
                     input_name};
          return false;
        }
        step.address = static_cast<int>(address);
        step.compare = input.compare;
        step.value = input.value;
        step.limit = input.limit ? input.limit : 999999;
        step.shown = input.control + " " + input.compare + " " + std::to_string(input.value);
        break;
      }
    }
    steps.push_back(step);
  }
  // Lines happen in the order of their frames, each wait holding back the lines after it.
  for (auto begin = steps.begin(); begin != steps.end();) {
    auto end = std::find_if(begin, steps.end(), [](const ProfileStep& s) { return s.kind == ProfileStep::Kind::wait; });
    // Steps at frames 30 and 10, a wait, then frame 5 become 10, 30, wait, 5: each sort stops at a
    // wait, which keeps its place. Being stable, it leaves inputs on the same frame in their given
    // order.
    std::stable_sort(begin, end, [](const ProfileStep& a, const ProfileStep& b) { return a.frame < b.frame; });
    begin = end == steps.end() ? end : end + 1;
  }
  return true;
}

void name_long_frame_lines(const BuildOptions& options, const BuiltProgram& built,
                           const std::vector<ProfileStep>& steps, std::ostream& report) {
  const auto note = [&](int line, const std::string& message) {
    std::vector<Diagnostic> one{{line, 0, Severity::note, message}};
    place_on_columns(one, built.source);  // a line's note points at its statement
    print_diagnostic(report, options.source, one.front());
  };
  const std::string missing = profile_engine_missing(options.profile_engine, "naming the lines that took the time");
  if (!missing.empty()) {
    note(0, missing);
    return;
  }
  ProfileRequest request;
  request.image = options.output;
  request.map = built.map;
  request.tv = options.tv;
  request.frames = options.check_frames;
  request.steps = steps;
  const ProfileResult result = run_profile(options.profile_engine, request);
  // long_frame counts from 1, so a value below that names no frame. A successful run without such
  // a frame ends here with no note.
  if (!result.ok || result.long_frame < 1 || result.long_frame > static_cast<int>(result.frames.size())) {
    if (!result.ok) note(0, "the profiler could not name the lines that took the time: " + result.error);
    return;
  }
  const ProfileFrame& frame = result.frames[static_cast<std::size_t>(result.long_frame - 1)];
  const FrameBudget budget = frame_budget(options.tv, built.far_hook);
  note(0, "in frame " + std::to_string(result.long_frame) + " (" + std::to_string(frame.lines) +
              " lines) the main loop took " + std::to_string(frame.main) + " cycles of its " +
              std::to_string(budget.main) + " and the vblank line " + std::to_string(frame.hook) + " of its " +
              std::to_string(budget.hook) + "; the lines that took the most time in it:");
  for (const auto& row : costliest_lines(result.long_rows, kNamedLines)) {
    const std::string part = row.main > 0 && row.hook > 0 ? "in the main loop and the vblank line"
                             : row.hook > 0             ? "in the vblank line"
                                                        : "in the main loop";
    const int line = std::stoi(row.line);
    std::string text = line >= 1 && line <= static_cast<int>(built.source.size()) ? built.source[line - 1] : "";
    text.erase(0, text.find_first_not_of(" \t"));
    note(line, std::to_string(row.cycles) + " cycles " + part + ": " + text);
  }
}

// Returns 0 once the summary is printed and the table written, otherwise 1. `kept` may be null and
// is filled only on that full success. A failed table write comes after the summary has already
// been printed.
int profile(const BuildOptions& options, const BuiltProgram& built, const std::vector<FrameInput>& inputs,
            std::ostream& report, ProfileResult* kept) {
  const auto say = [&](const std::string& message) {
    print_diagnostic(report, options.source, tool_diagnostic(message));
  };
  ProfileRequest request;
  request.image = options.output;
  request.map = built.map;
  request.tv = options.tv;
  request.frames = options.profile_frames;
  if (Diagnostic problem; !profile_steps(inputs, built.symbols, options.frame_input, request.steps, problem)) {
    print_diagnostic(report, options.source, problem);
    return 1;
  }
  const ProfileResult result = run_profile(options.profile_engine, request);
  if (!result.ok) {
    say("--profile: " + result.error);
    return 1;
  }
  report << profile_summary(result, built.source, options.profile_frames, options.tv, built.far_hook);
  const std::string tsv = profile_tsv_path(options.output);
  if (const std::string why = write_whole(tsv, profile_tsv(result, built.source, options.profile_frames)); !why.empty()) {
    say("cannot write " + tsv + " (" + why + ")");
    return 1;
  }
  report << tsv << ": every line's cycles and runs\n";
  if (kept) *kept = result;
  return 0;
}

}  // namespace vexmor::tools
