#include "build/options/frame_input.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vexmor::tools {
namespace {

bool same_word(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The controls of the two joysticks, as Stella's debugger names them.
constexpr std::array<std::string_view, 10> kJoystickControls = {
    "joy0Up", "joy0Down", "joy0Left", "joy0Right", "joy0Fire",
    "joy1Up", "joy1Down", "joy1Left", "joy1Right", "joy1Fire"};

const std::string_view* joystick_control(std::string_view word) {
  const auto it = std::find_if(kJoystickControls.begin(), kJoystickControls.end(),
                               [&](std::string_view control) { return same_word(word, control); });
  return it == kJoystickControls.end() ? nullptr : &*it;
}

bool starts_joystick(std::string_view word) { return word.size() > 4 && same_word(word.substr(0, 3), "joy"); }

bool read_joystick(const std::vector<std::string_view>& words, FrameInput& input, std::string& problem) {
  const std::string_view* control = joystick_control(words[0]);
  if (!control) {
    problem = "there is no joystick control '" + std::string(words[0]) +
              "'; write joy0 or joy1 and then Up, Down, Left, Right or Fire";
    return false;
  }
  if (words.size() != 2 || (words[1] != "0" && words[1] != "1")) {
    problem = "after " + std::string(*control) + " write 0 to press it or 1 to release it, and nothing more";
    return false;
  }
  input.kind = FrameInput::Kind::joystick;
  input.control = *control;
  input.state = words[1] == "0" ? 0 : 1;
  return true;
}

// A line's words up to a comment, each with its column (1-based).
std::vector<std::pair<std::string_view, int>> words_of(std::string_view line) {
  std::vector<std::pair<std::string_view, int>> words;
  line = line.substr(0, line.find('#'));
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at == line.size()) return words;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    words.emplace_back(line.substr(start, at - start), static_cast<int>(start) + 1);
  }
}

// Frames the check can run: --check-frames takes at most six digits.
constexpr std::size_t kFrameDigits = 6;

std::string shapes() {
  std::string text;
  for (const auto& form : kFrameInputForms) text += (text.empty() ? "'" : "', '") + std::string(form.shape);
  return text + "'";
}

}  // namespace

const std::vector<FrameInputForm> kFrameInputForms = {
    {"FRAME joy0Fire 0|1", starts_joystick, read_joystick},
};

FrameInputs parse_frame_inputs(std::string_view text, const std::string& name, int frames) {
  FrameInputs result;
  const auto problem = [&](int line, int column, Severity severity, std::string message) {
    result.problems.push_back({line, column, severity, std::move(message), name});
  };
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    ++number;
    const auto words = words_of(line);
    if (words.empty()) continue;
    const auto [frame, frame_column] = words[0];
    if (frame.size() > kFrameDigits || frame.find_first_not_of("0123456789") != std::string_view::npos) {
      problem(number, frame_column, Severity::error,
              "a line begins with the number of frames after which it happens, e.g. '60 joy0Fire 0'");
      continue;
    }
    if (words.size() == 1) {
      problem(number, frame_column, Severity::error, "after the frame number write what happens: " + shapes());
      continue;
    }
    std::vector<std::string_view> rest;
    for (std::size_t i = 1; i < words.size(); ++i) rest.push_back(words[i].first);
    const auto form = std::find_if(kFrameInputForms.begin(), kFrameInputForms.end(),
                                   [&](const FrameInputForm& f) { return f.starts(rest[0]); });
    if (form == kFrameInputForms.end()) {
      problem(number, words[1].second, Severity::error,
              "'" + std::string(rest[0]) + "' is not something an input line can do; write " + shapes());
      continue;
    }
    FrameInput input;
    input.frame = std::stoi(std::string(frame));
    input.line = number;
    std::string why;
    if (!form->read(rest, input, why)) {
      problem(number, words[1].second, Severity::error, why);
      continue;
    }
    if (input.frame >= frames) {
      problem(number, frame_column, Severity::warning,
              "frame " + std::to_string(input.frame) + " is not before the end of the run (--check-frames " +
                  std::to_string(frames) + "), so this line does nothing");
    }
    result.inputs.push_back(std::move(input));
  }
  return result;
}

std::string stella_command(const FrameInput& input) {
  switch (input.kind) {
    case FrameInput::Kind::joystick:
      break;
  }
  return input.control + (input.state ? " 1" : " 0");
}

}  // namespace vexmor::tools
