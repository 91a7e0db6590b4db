// The --input file of --check-frames: what the player does during the run,
// one event a line after the frame it happens at. Only the line forms of
// kFrameInputForms are read; the emulator running the check gets each event
// as data (FrameInput), never the user's text, so a line can do nothing but
// what its form says.
//
//   # a comment, also after a line's words
//   60 joy0Fire 0          press fire after 60 frames (0 presses, 1 releases)
//   90 joy0Fire 1          and release it
//   120 reset press        a console switch: reset/select press|release,
//                          color color|bw, difficulty0/difficulty1 a|b
//   0 wait level = 2       wait until a RAM byte compares so (= != < > <= >=),
//                          at most to the run's end or "within N" frames
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "words/diagnostic.h"

namespace vexmor::tools {

// Longest --input file; a hand-written list of events is far shorter.
inline constexpr std::size_t kLargestFrameInput = 1u << 20;

struct FrameInput {
  enum class Kind { joystick, console_switch, wait };
  Kind kind = Kind::joystick;
  int frame = 0;          // happens after this many frames (after a wait: since it held)
  // joystick: "joy0Fire" (joy0|joy1, then Up Down Left Right Fire); console
  // switch: reset, select, color, difficulty0, difficulty1; wait: the RAM
  // byte as written ("level", "score+2", "$80"), looked up once it is built.
  std::string control;
  int state = 0;          // joystick: the pin level, 0 pressed and 1 released;
                          // switch: 1 pressed, colour or difficulty A
  std::string compare;    // wait: = != < > <= >=
  int value = 0;          // wait: the byte compared with
  int limit = 0;          // wait: frames it may take (0: to the run's end)
  int line = 0;           // line of the --input file
  int name_column = 0;    // wait: the column of the RAM name, for a name the program lacks
};

// Why a line's words do not fit its form.
struct InputProblem {
  std::string message;
  std::size_t word = 0;  // the word it is about, counted from the form's first (0)
};

// One form a line may take after its frame number, found by its first word.
struct FrameInputForm {
  const char* shape;  // as messages show it: "FRAME joy0Fire 0|1"
  bool (*starts)(std::string_view word);
  // Reads the words after the frame number into `input`; false with
  // `problem` set when they do not fit the form.
  bool (*read)(const std::vector<std::string_view>& words, FrameInput& input, InputProblem& problem);
};

extern const std::vector<FrameInputForm> kFrameInputForms;

struct FrameInputs {
  std::vector<FrameInput> inputs;    // in the order of the file's lines
  std::vector<Diagnostic> problems;  // an error for each line that is not of a form (file = `name`)
};

// Reads `text`, the file `name`; events past `frames` get a warning.
FrameInputs parse_frame_inputs(std::string_view text, const std::string& name, int frames);

// A number as a program writes one: 12, $0C or %00001100; -1 for none.
long input_number(std::string_view text);

// True when some input is a switch or a wait, which only the profiler's
// emulator plays (Stella takes switches for a whole run and cannot wait).
bool inputs_need_profiler(const std::vector<FrameInput>& inputs);

// The Stella debugger command that makes a joystick input happen.
std::string stella_command(const FrameInput& input);

}  // namespace vexmor::tools
