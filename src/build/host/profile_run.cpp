/*
 * Plays a built image in the emulator under Node and turns what it prints into a ProfileResult.
 * run_profile writes a request file into a scratch folder, starts node with the engine and that
 * file, and passes the output to read_profile_output. The exit status and time limit are then
 * weighed against what was read, so a result that looks good can still end as an error.
 * profile_engine_missing belongs before a run, since run_profile does not check that the engine
 * exists.
 */
#include "build/host/profile_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "build/host/interrupt.h"
#include "build/host/process.h"
#include "build/host/temp_dir.h"

namespace fs = std::filesystem;

namespace vexmor::tools {
namespace {

// The engine runs about 500 frames a second; a ten-minute limit leaves room
// for the longest run the command line takes on a slow machine.
constexpr int kEngineSeconds = 600;

const char* tv_name(TvSystem tv) { return tv == TvSystem::pal ? "pal" : tv == TvSystem::pal60 ? "pal60" : "ntsc"; }

// One request line without its newline. Pressing fire on joystick 0 after 60 frames gives "step 60
// joystick 0 fire 1". Blanks separate the fields, so no field may contain one.
std::string step_line(const ProfileStep& step) {
  std::ostringstream s;
  s << "step " << step.frame << ' ';
  switch (step.kind) {
    case ProfileStep::Kind::joystick:
      s << "joystick " << step.stick << ' ' << step.name << ' ' << (step.on ? 1 : 0);
      break;
    case ProfileStep::Kind::console_switch:
      s << "switch " << step.name << ' ' << (step.on ? 1 : 0);
      break;
    case ProfileStep::Kind::wait:
      // The source line goes along so that a failed wait can be traced back to its step; `shown`,
      // which has blanks in it, stays on this side.
      s << "wait " << step.address << ' ' << step.compare << ' ' << step.value << ' ' << step.limit << ' '
        << step.source_line;
      break;
  }
  return s.str();
}

std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

std::string default_profile_engine(const std::string& installed, const std::string& built) {
  if (const char* env = std::getenv("VEXMOR_PROFILE_ENGINE"); env && *env) return env;
  return installed.empty() ? built : installed;
}

std::string profile_engine_missing(const std::string& engine, const std::string& option) {
  if (!on_path("node")) return option + " needs Node.js, which is not installed (Debian package nodejs)";
  std::error_code ec;
  const char* env = std::getenv("VEXMOR_PROFILE_ENGINE");
  // The variable is blamed only when `engine` really came from it; an engine from elsewhere falls
  // through to the general message below.
  if (env && *env && engine == env && !fs::is_regular_file(engine, ec)) {
    return option + " runs the emulator that VEXMOR_PROFILE_ENGINE names, " + engine + ", which " +
           (fs::exists(engine, ec) ? "is not a file" : "does not exist") +
           ": name the vexmor_profile.js of a vexmor build, or unset it for this vexmor-build's own";
  }
  if (engine.empty() || !fs::is_regular_file(engine, ec)) {
    return option + " needs its emulator, " + (engine.empty() ? std::string("vexmor_profile.js") : engine) +
           ", which this vexmor-build was built without: run scripts/deps.sh (it installs the 6502.ts "
           "emulator's package), then build vexmor again";
  }
  return "";
}

ProfileResult run_profile(const std::string& engine, const ProfileRequest& request) {
  TempDir temp;
  const fs::path path = temp.path() / "profile.request";
  {
    // The inner block closes the file before node reads it.
    std::ofstream out(path);
    // An absolute image path holds whatever folder the emulator runs in.
    out << "rom " << fs::absolute(request.image).string() << "\ntv " << tv_name(request.tv) << "\nframes "
        << request.frames << "\nexpected " << frame_lines(request.tv) << "\nsettle " << request.settle << '\n';
    for (const auto& step : request.steps) out << step_line(step) << '\n';
    out << request.map;
    // Buffered writes can fail late, for instance on a full disk, so the flush is checked before
    // node starts.
    if (!out.flush()) {
      ProfileResult failed;
      failed.error = "cannot write to " + temp.path().string();
      return failed;
    }
  }
  ProcessLimits limits;
  limits.seconds = kEngineSeconds;
  limits.output_bytes = 64 << 20;
  const auto node = run_bounded({"node", engine, path.string()}, temp.path().string(), limits);
  // Thrown before the output is looked at; unwinding removes the scratch folder on the way to
  // main, which then ends the process by that signal.
  if (node.interrupted) throw Interrupted{node.interrupted};
  if (!node.started) {
    ProfileResult failed;
    failed.error = "cannot run node";
    return failed;
  }
  ProfileResult result = read_profile_output(node.output);
  // "wait LINE FRAMES BYTE": a wait that never held.
  if (!result.ok && result.error.rfind("wait ", 0) == 0) {
    const auto w = words_of(result.error);
    for (const auto& step : request.steps) {
      // The size test must come before w[1] is read. When no step matches, the engine's own text
      // stays as the error.
      if (step.kind != ProfileStep::Kind::wait || w.size() < 4 || std::to_string(step.source_line) != w[1]) continue;
      result.error = "the wait on line " + w[1] + " of the input file, '" + step.shown + "', did not hold by frame " +
                     w[2] + (w[3] == "-1" ? std::string(", the end of the run") : " (the byte was " + w[3] + ")");
    }
  }
  // A timeout overrides whatever was read, because the output may have been cut short.
  if (node.timed_out) {
    result.ok = false;
    result.error = "the emulator ran out of time (" + std::to_string(kEngineSeconds) + " seconds)";
  } else if (result.ok && node.status != 0) {
    result.ok = false;
    result.error = "the emulator failed: " + node.output.substr(0, 300);
  } else if (!result.ok && result.error.empty()) {
    result.error = "the emulator failed: " + node.output.substr(0, 300);
  }
  return result;
}

}  // namespace vexmor::tools
