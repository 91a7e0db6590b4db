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
  static const std::regex joystick(R"(joy([01])(Up|Down|Left|Right|Fire) ([01]))");
  for (const auto& input : inputs) {
    std::smatch m;
    if (!std::regex_match(input.command, m, joystick)) {
      error = "the profiler plays joystick lines only, such as '60 joy0Fire 0', not '" + input.command + "'";
      return false;
    }
    ProfileStep step;
    step.frame = input.frame;
    step.stick = m[1] == "1" ? 1 : 0;
    step.name = m[2].str();
    step.name[0] = static_cast<char>(step.name[0] - 'A' + 'a');
    step.on = m[3] == "0";  // the pin's level: 0 is pressed
    steps.push_back(step);
  }
  std::stable_sort(steps.begin(), steps.end(), [](const ProfileStep& a, const ProfileStep& b) { return a.frame < b.frame; });
  return true;
}

int profile(const BuildOptions& options, const BuiltProgram& built, std::ostream& report, ProfileResult* kept) {
  const auto say = [&](const std::string& message) {
    print_diagnostic(report, options.source, tool_diagnostic(message));
  };
  ProfileRequest request;
  request.image = options.output;
  request.map = built.map;
  request.tv = options.tv;
  request.frames = options.profile_frames;
  if (!options.frame_input.empty()) {
    SourceFile file;
    std::string error;
    std::vector<FrameInput> inputs;
    if (!read_regular_file(options.frame_input, "an input script", file, error) ||
        !parse_frame_inputs(file.text, inputs, error) || !profile_steps(inputs, request.steps, error)) {
      say("--input " + options.frame_input + ": " + error);
      return 1;
    }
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
