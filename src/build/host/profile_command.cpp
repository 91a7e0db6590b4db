#include "build/host/profile_command.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>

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

namespace {

// The input lines only the profiler's emulator plays, by their first word.
constexpr std::array<std::string_view, 6> kProfilerWords = {"reset", "select", "color", "difficulty0", "difficulty1",
                                                            "wait"};

std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A number as the program writes one: 12, $0C or %00001100; -1 for none.
long byte_value(const std::string& text) {
  if (text.empty()) return -1;
  const int base = text[0] == '$' ? 16 : text[0] == '%' ? 2 : 10;
  const std::string digits = base == 10 ? text : text.substr(1);
  if (digits.empty() || digits.size() > 8) return -1;
  char* end = nullptr;
  const long value = std::strtol(digits.c_str(), &end, base);
  return *end ? -1 : value;
}

// The address of a RAM name ("a", "player0x", "score+2", "$80"); -1 for none.
long ram_address(const std::string& name, const std::map<std::string, int>& symbols) {
  if (const long number = byte_value(name); number >= 0) return number;
  const auto plus = name.find('+');
  const auto it = symbols.find(name.substr(0, plus));
  if (it == symbols.end()) return -1;
  const long offset = plus == std::string::npos ? 0 : byte_value(name.substr(plus + 1));
  return offset < 0 ? -1 : it->second + offset;
}

// The words after a switch's name: what it is set to, or false.
bool switch_state(const std::string& name, const std::string& state, bool& on) {
  if (name == "reset" || name == "select") {
    on = state == "press";
    return state == "press" || state == "release";
  }
  if (name == "color") {
    on = state == "color";
    return state == "color" || state == "bw";
  }
  on = state == "a";  // difficulty0 (left), difficulty1 (right)
  return state == "a" || state == "b";
}

}  // namespace

bool inputs_need_profiler(const std::vector<FrameInput>& inputs) {
  return std::any_of(inputs.begin(), inputs.end(), [](const FrameInput& input) {
    const auto words = words_of(input.command);
    return !words.empty() && std::find(kProfilerWords.begin(), kProfilerWords.end(), words[0]) != kProfilerWords.end();
  });
}

bool profile_steps(const std::vector<FrameInput>& inputs, const std::map<std::string, int>& symbols,
                   std::vector<ProfileStep>& steps, std::string& error) {
  static const std::regex joystick(R"(joy([01])(Up|Down|Left|Right|Fire) ([01]))");
  static const std::regex wait(R"(wait (\S+) (=|!=|<|>|<=|>=) (\S+)(?: within (\d{1,6}))?)");
  int line = 0;
  for (const auto& input : inputs) {
    ++line;
    const std::string where = "line " + std::to_string(input.line ? input.line : line) + ": ";
    const auto words = words_of(input.command);
    std::smatch m;
    ProfileStep step;
    step.frame = input.frame;
    step.source_line = input.line ? input.line : line;
    if (std::regex_match(input.command, m, joystick)) {
      step.stick = m[1] == "1" ? 1 : 0;
      step.name = m[2].str();
      step.name[0] = static_cast<char>(step.name[0] - 'A' + 'a');
      step.on = m[3] == "0";  // the pin's level: 0 is pressed
    } else if (!words.empty() && words[0] != "wait" &&
               std::find(kProfilerWords.begin(), kProfilerWords.end(), words[0]) != kProfilerWords.end()) {
      step.kind = ProfileStep::Kind::console_switch;
      step.name = words[0];
      if (words.size() != 2 || !switch_state(words[0], words[1], step.on)) {
        error = where + "write '" + words[0] + (words[0] == "reset" || words[0] == "select" ? " press' or '" + words[0] + " release'"
                                               : words[0] == "color" ? " color' or 'color bw'"
                                                                     : " a' or '" + words[0] + " b'");
        return false;
      }
    } else if (std::regex_match(input.command, m, wait)) {
      step.kind = ProfileStep::Kind::wait;
      const long address = ram_address(m[1], symbols);
      const long value = byte_value(m[3]);
      if (address < 0x80 || address > 0xff) {
        error = where + "'" + m[1].str() + "' is no variable of the program: name one (a, player0x, score+2) or an address $80-$FF";
        return false;
      }
      if (value < 0 || value > 255) {
        error = where + "'" + m[3].str() + "' is no byte: write 0 to 255, $00 to $FF or %00000000 to %11111111";
        return false;
      }
      step.address = static_cast<int>(address);
      step.compare = m[2];
      step.value = static_cast<int>(value);
      step.limit = m[4].matched ? std::stoi(m[4]) : 999999;
      step.shown = m[1].str() + " " + m[2].str() + " " + m[3].str();
    } else {
      error = where + "the profiler plays joystick lines ('60 joy0Fire 0'), switch lines ('60 reset press') and "
              "wait lines ('60 wait a = 3'), not '" + input.command + "'";
      return false;
    }
    steps.push_back(step);
  }
  // Lines happen in the order of their frames, each wait holding back the lines after it.
  for (auto begin = steps.begin(); begin != steps.end();) {
    auto end = std::find_if(begin, steps.end(), [](const ProfileStep& s) { return s.kind == ProfileStep::Kind::wait; });
    std::stable_sort(begin, end, [](const ProfileStep& a, const ProfileStep& b) { return a.frame < b.frame; });
    begin = end == steps.end() ? end : end + 1;
  }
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
        !parse_frame_inputs(file.text, inputs, error) || !profile_steps(inputs, built.symbols, request.steps, error)) {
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
