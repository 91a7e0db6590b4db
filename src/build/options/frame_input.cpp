/*
 * Reads the player's input file, one event a line, into a list of FrameInput and a list of
 * problems. parse_frame_inputs cuts the text into lines and words, finds the first entry of
 * kFrameInputForms whose `starts` accepts the word after the frame number, and lets that entry's
 * `read` check the rest and fill the input. A line with an error is reported and left out, and
 * reading goes on with the next one. A `read` may count on its own `starts` having accepted the
 * first word.
 */
#include "build/options/frame_input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <string>

namespace vexmor::tools {
namespace {

// Compares without regard to case. The sizes must match first, since std::equal reads as many
// characters of `b` as `a` has. The casts are needed because std::tolower is undefined for
// negative values, which a plain char above 127 can be.
bool same_word(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The controls of the two joysticks, as Stella's debugger names them.
constexpr std::array<std::string_view, 10> kJoystickControls = {
    "joy0Up", "joy0Down", "joy0Left", "joy0Right", "joy0Fire",
    "joy1Up", "joy1Down", "joy1Left", "joy1Right", "joy1Fire"};

// Returns the table's own entry, so "JOY0FIRE" goes on as "joy0Fire".
const std::string_view* joystick_control(std::string_view word) {
  const auto it = std::find_if(kJoystickControls.begin(), kJoystickControls.end(),
                               [&](std::string_view control) { return same_word(word, control); });
  return it == kJoystickControls.end() ? nullptr : &*it;
}

// Looser than the table on purpose of the message: "joy2Up" is accepted here so that read_joystick
// can say which controls exist, while a bare "joy0" is too short and gets the general message.
bool starts_joystick(std::string_view word) { return word.size() > 4 && same_word(word.substr(0, 3), "joy"); }

bool read_joystick(const std::vector<std::string_view>& words, FrameInput& input, InputProblem& problem) {
  const std::string_view* control = joystick_control(words[0]);
  if (!control) {
    problem.message = "there is no joystick control '" + std::string(words[0]) +
              "'; write joy0 or joy1 and then Up, Down, Left, Right or Fire";
    return false;
  }
  if (words.size() != 2 || (words[1] != "0" && words[1] != "1")) {
    problem.message = "after " + std::string(*control) + " write 0 to press it or 1 to release it, and nothing more";
    return false;
  }
  input.kind = FrameInput::Kind::joystick;
  input.control = *control;
  // The file's digit is kept as it is, so 0 means pressed. For a switch it is the other way round:
  // "press" gives state 1.
  input.state = words[1] == "0" ? 0 : 1;
  return true;
}

// The console's switches, each with the word that sets it (state 1) and
// the word that clears it (state 0).
struct ConsoleSwitch {
  std::string_view name, on, off;
};
constexpr std::array<ConsoleSwitch, 5> kSwitches = {{{"reset", "press", "release"},
                                                     {"select", "press", "release"},
                                                     {"color", "color", "bw"},
                                                     {"difficulty0", "a", "b"},
                                                     {"difficulty1", "a", "b"}}};

const ConsoleSwitch* console_switch(std::string_view word) {
  // The loop must go by reference, as the address returned has to be the table's entry and not a
  // copy that ends with the loop.
  for (const auto& s : kSwitches) {
    if (same_word(word, s.name)) return &s;
  }
  return nullptr;
}

bool starts_switch(std::string_view word) { return console_switch(word) != nullptr; }

bool read_switch(const std::vector<std::string_view>& words, FrameInput& input, InputProblem& problem) {
  // Dereferenced without a test: starts_switch has already found this word in the table.
  const ConsoleSwitch& s = *console_switch(words[0]);
  if (words.size() != 2 || !(same_word(words[1], s.on) || same_word(words[1], s.off))) {
    problem.message = "write '" + std::string(s.name) + " " + std::string(s.on) + "' or '" + std::string(s.name) + " " +
              std::string(s.off) + "'";
    return false;
  }
  input.kind = FrameInput::Kind::console_switch;
  input.control = s.name;
  // The check above let only the two words through, so whatever is not `on` is `off`.
  input.state = same_word(words[1], s.on) ? 1 : 0;
  return true;
}

bool starts_wait(std::string_view word) { return same_word(word, "wait"); }

bool read_wait(const std::vector<std::string_view>& words, FrameInput& input, InputProblem& problem) {
  static constexpr std::array<std::string_view, 6> kCompares = {"=", "!=", "<", ">", "<=", ">="};
  // Counted without the frame number, "wait level = 2" has four words and "within 300" makes six.
  // The sizes are tested before any word is indexed. Words are split at blanks alone, so "level=2"
  // is one word and fails here.
  const bool shaped = (words.size() == 4 || (words.size() == 6 && same_word(words[4], "within"))) &&
                      std::find(kCompares.begin(), kCompares.end(), words[2]) != kCompares.end();
  if (!shaped) {
    problem.message = "write a wait as 'wait NAME = VALUE' (= != < > <= >=), then 'within FRAMES' if it may take no longer";
    return false;
  }
  const long value = input_number(words[3]);
  // input_number gives -1 for text it cannot read, so the lower bound catches that too. "$FF"
  // passes as 255; "256" does not.
  if (value < 0 || value > 255) {
    // Counted from "wait" as word 0; parse_frame_inputs adds one for the frame number when it
    // looks up the column.
    problem.word = 3;
    problem.message = "'" + std::string(words[3]) + "' is no byte: write 0 to 255, $00 to $FF or %00000000 to %11111111";
    return false;
  }
  if (words.size() == 6) {
    // Words are never empty, so digits alone and at most six of them mean std::stoi below cannot
    // throw.
    if (words[5].size() > 6 || words[5].find_first_not_of("0123456789") != std::string_view::npos) {
      problem.word = 5;
      problem.message = "after 'within' write a number of frames, at most 999999";
      return false;
    }
    input.limit = std::stoi(std::string(words[5]));
  }
  input.kind = FrameInput::Kind::wait;
  // Any word is taken as the name here; whether such a variable exists is not checked in this
  // parser.
  input.control = words[1];
  input.compare = words[2];
  input.value = static_cast<int>(value);
  return true;
}

// A line's words up to a comment, each with its column (1-based).
std::vector<std::pair<std::string_view, int>> words_of(std::string_view line) {
  // The words are views into the caller's text and last only as long as it does. For "60 joy0Fire
  // 0" the columns are 1, 4 and 13; a tab counts as one column.
  std::vector<std::pair<std::string_view, int>> words;
  line = line.substr(0, line.find('#'));
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    // Tested after the blanks are skipped, so trailing blanks add no empty word, and a blank or
    // comment-only line gives an empty list.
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
  // The first shape gets only an opening quote, and each later one first closes the quote before
  // it; the last is closed on return.
  for (const auto& form : kFrameInputForms) text += (text.empty() ? "'" : "', '") + std::string(form.shape);
  return text + "'";
}

}  // namespace

long input_number(std::string_view text) {
  // Returns -1 for anything that is no number, which works because no negative number is accepted.
  if (text.empty() || text.size() > 9) return -1;
  // "$1F" is read as 31, "%101" as 5 and "12" as 12.
  const int base = text[0] == '$' ? 16 : text[0] == '%' ? 2 : 10;
  const std::string digits(base == 10 ? text : text.substr(1));
  if (digits.empty()) return -1;
  std::size_t used = 0;
  long value = -1;
  try {
    // Throws when there is no digit to read or the value does not fit a long, which eight hex
    // digits can cause where long has 32 bits.
    value = std::stol(digits, &used, base);
  } catch (const std::exception&) {
    return -1;
  }
  // std::stol stops quietly at the first character it cannot use, so "12x" is caught by the
  // length. It also accepts a leading sign or blank, which the test of the first character
  // refuses, as in "$-5".
  return used == digits.size() && std::isalnum(static_cast<unsigned char>(digits[0])) ? value : -1;
}

// A new kind of line needs an entry here with its two functions; the error messages then list its
// shape too. The first entry that accepts a word gets it, so the `starts` functions should not
// overlap.
const std::vector<FrameInputForm> kFrameInputForms = {
    {"FRAME joy0Fire 0|1", starts_joystick, read_joystick},
    {"FRAME reset press|release", starts_switch, read_switch},
    {"FRAME wait NAME = VALUE", starts_wait, read_wait},
};

FrameInputs parse_frame_inputs(std::string_view text, const std::string& name, int frames) {
  FrameInputs result;
  const auto problem = [&](int line, int column, Severity severity, std::string message) {
    result.problems.push_back({line, column, severity, std::move(message), name});
  };
  int number = 0;
  bool waited = false;  // after a wait, frames count from the frame it held
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    // A "\r\n" pair is one line end; taken as two, it would double the line numbers. On a last
    // line without a line end, `start` passes the size and the loop stops.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    // Counted before empty lines are skipped, so the numbers agree with the file.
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
    InputProblem why;
    if (!form->read(rest, input, why)) {
      // Turns the reader's word index into a column: in "0 wait level = 300" the bad value is word
      // 3 for the reader, word 4 of the line, at column 16. The minimum keeps the index inside the
      // line.
      problem(number, words[std::min(why.word + 1, words.size() - 1)].second, Severity::error, why.message);
      continue;
    }
    // read_wait has made sure of at least four words, so the name is there. Its column is kept for
    // complaints about the name made after parsing.
    if (input.kind == FrameInput::Kind::wait) input.name_column = words[2].second;
    waited = waited || input.kind == FrameInput::Kind::wait;
    // With a run of 300 frames, 299 passes and 300 gets the warning, though the input is still
    // kept. From the first wait on, its own line included, the test is skipped, because frame
    // numbers no longer count from the start of the run.
    if (!waited && input.frame >= frames) {
      problem(number, frame_column, Severity::warning,
              "frame " + std::to_string(input.frame) + " is not before the end of the run (" + std::to_string(frames) +
                  " frames), so this line does nothing");
    }
    result.inputs.push_back(std::move(input));
  }
  return result;
}

// One switch or wait is enough; an empty list gives false.
bool inputs_need_profiler(const std::vector<FrameInput>& inputs) {
  return std::any_of(inputs.begin(), inputs.end(),
                     [](const FrameInput& input) { return input.kind != FrameInput::Kind::joystick; });
}

// Meant for joystick inputs: a wait's comparison and value would be lost. Pressing fire on the
// first joystick gives "joy0Fire 0".
std::string stella_command(const FrameInput& input) { return input.control + (input.state ? " 1" : " 0"); }

}  // namespace vexmor::tools
