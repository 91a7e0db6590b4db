#include "build/host/profile_command.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>

#include "words/diagnostic.h"
#include "build/files/output_files.h"
#include "build/report/profile_report.h"

namespace fs = std::filesystem;

namespace vexmor::tools {
namespace {

// Writes `text` to `path` under a temporary name first, so a profile is
// never half-written.
bool write_whole(const std::string& path, const std::string& text) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary);
    out << text;
    if (!out.flush()) {
      out.close();
      std::error_code ec;
      fs::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

}  // namespace

bool can_profile(const BuildOptions& options, std::ostream& report) {
  const std::string missing = profile_engine_missing(options.profile_engine, "--profile");
  if (missing.empty()) return true;
  print_diagnostic(report, options.source, tool_diagnostic(missing));
  return false;
}

void remove_profile(const BuildOptions& options) {
  std::error_code ec;
  fs::remove(profile_tsv_path(options.output), ec);
}

bool profile_steps(const std::vector<FrameInput>& inputs, std::vector<ProfileStep>& steps, std::string& error) {
  for (const auto& input : inputs) {
    if (input.kind != FrameInput::Kind::joystick) {
      error = "line " + std::to_string(input.line) + ": the profiler plays joystick lines only";
      return false;
    }
    ProfileStep step;
    step.frame = input.frame;
    step.stick = input.control[3] == '1' ? 1 : 0;  // "joy1Fire"
    step.name = input.control.substr(4);
    step.name[0] = static_cast<char>(step.name[0] - 'A' + 'a');
    step.on = input.state == 0;  // the pin's level: 0 is pressed
    steps.push_back(step);
  }
  std::stable_sort(steps.begin(), steps.end(), [](const ProfileStep& a, const ProfileStep& b) { return a.frame < b.frame; });
  return true;
}

void name_long_frame_lines(const BuildOptions& options, const BuiltProgram& built,
                           const std::vector<ProfileStep>& steps, std::ostream& report) {
  const auto note = [&](int line, const std::string& message) {
    print_diagnostic(report, options.source, Diagnostic{line, 0, Severity::note, message});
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
  if (!result.ok || result.long_frame < 1 || result.long_frame > static_cast<int>(result.frames.size())) {
    if (!result.ok) note(0, "the profiler could not name the lines that took the time: " + result.error);
    return;
  }
  const ProfileFrame& frame = result.frames[static_cast<std::size_t>(result.long_frame - 1)];
  const FrameBudget budget = frame_budget(options.tv);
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
  if (std::string error; !profile_steps(inputs, request.steps, error)) {
    say("--input " + options.frame_input + ": " + error);
    return 1;
  }
  const ProfileResult result = run_profile(options.profile_engine, request);
  if (!result.ok) {
    say("--profile: " + result.error);
    return 1;
  }
  report << profile_summary(result, built.source, options.profile_frames, options.tv);
  const std::string tsv = profile_tsv_path(options.output);
  if (!write_whole(tsv, profile_tsv(result, built.source, options.profile_frames))) {
    say("cannot write " + tsv);
    return 1;
  }
  report << tsv << ": every line's cycles and runs\n";
  if (kept) *kept = result;
  return 0;
}

}  // namespace vexmor::tools
