// The profiler's run: the built image in the 6502.ts emulator under Node
// (the engine, web/src/profile_node.js bundled as vexmor_profile.js), with
// the profile map (profile_map.h), for a number of frames from power-on.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "build/options/build_options.h"
#include "build/report/profile_report.h"

namespace vexmor::tools {

// One input step of the run, in the order of the input file: after `frame`
// frames (counted from power-on, or from the end of the last wait) press or
// release a joystick direction or a console switch, or wait until a RAM byte
// meets a condition.
struct ProfileStep {
  enum class Kind { joystick, console_switch, wait } kind = Kind::joystick;
  int frame = 0;
  int stick = 0;           // joystick 0 or 1
  std::string name;        // up/down/left/right/fire; reset/select/color/difficulty0/difficulty1
  bool on = false;         // pressed, held, colour, difficulty A
  int address = 0;         // wait: the RAM byte
  std::string compare;     // wait: = != < > <= >=
  int value = 0;
  int limit = 0;           // wait: frames it may take
  std::string shown;       // wait: the condition as written, "room = 2"
  int source_line = 0;     // its line in the input file
};

struct ProfileRequest {
  std::string image;  // the .bin
  std::string map;    // profile_map()
  TvSystem tv = TvSystem::ntsc;
  int frames = 0;
  int settle = 3;     // first frames not judged (power-on)
  std::vector<ProfileStep> steps;
};

// What the profiler needs of a good build.
struct BuiltProgram {
  std::string map;                  // profile_map()
  std::vector<std::string> source;  // the program's lines, as the user wrote them
  std::map<std::string, int> symbols;  // DASM's symbol file: a variable's address
  bool far_hook = false;               // the vblank line is outside bank 1: its budget is the far one
};

// Where the engine is looked for: $VEXMOR_PROFILE_ENGINE, else `installed`
// for an installed vexmor-build (../share/vexmor/vexmor_profile.js beside
// it; "" for one in its build tree), else the one its build made.
std::string default_profile_engine(const std::string& installed, const std::string& built);

// What the profiler lacks on this machine ("" when nothing): Node.js or the engine.
std::string profile_engine_missing(const std::string& engine, const std::string& option);

// Runs the engine; a failure (it did not run, a wait that never held) is
// `error`, worded for the user.
ProfileResult run_profile(const std::string& engine, const ProfileRequest& request);

}  // namespace vexmor::tools
