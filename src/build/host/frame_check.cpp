#include "build/host/frame_check.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>

#include "build/files/output_files.h"
#include "build/host/interrupt.h"
#include "build/host/profile_command.h"
#include "build/host/process.h"
#include "build/host/temp_dir.h"
#include "words/diagnostic.h"

namespace fs = std::filesystem;

namespace vexmor::tools {

namespace {
// Stella's first frames start at power-on, before the program's first sync.
constexpr int kSettleFrames = 3;
constexpr int kStellaSeconds = 600;
// Stella logs each sync write in about 110 bytes, usually two a frame.
constexpr std::size_t kLogBytes = 16 << 20;
constexpr std::size_t kLogBytesPerFrame = 512;
// Stella's `frame` command takes at most 65535 frames (more run none).
constexpr int kMostFramesACommand = 65535;

void run_frames(std::ostream& s, int frames) {
  for (; frames > 0; frames -= kMostFramesACommand) s << "frame #" << std::min(frames, kMostFramesACommand) << '\n';
}
}  // namespace

std::string frame_check_script(int frames, std::vector<FrameInput> inputs) {
  std::stable_sort(inputs.begin(), inputs.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  std::ostringstream s;
  s << "logBreaks\n";
  // Frames of the right length are logged too, so that a frame without any
  // sync (a program that stopped calling drawscreen) shows as a gap.
  for (int lines = 1; lines <= kLongestCountedFrame; ++lines) s << "trapWriteIf {_scanEnd==#" << lines << "} $00\n";
  s << "trapWriteIf {_scanEnd>#" << kLongestCountedFrame << "} $00\n";
  int done = 0;
  for (const auto& input : inputs) {
    const int at = std::clamp(input.frame, 0, frames);
    run_frames(s, at - done);
    done = std::max(done, at);
    s << stella_command(input) << '\n';
  }
  run_frames(s, frames - done);
  s << "dump $80 $ff 1\n"  // its file shows that the script ran to the end
    << "exitRom\n";
  return s.str();
}

std::map<int, int> logged_frame_lengths(const std::string& log) {
  // A trap logs at each write to VSYNC after a frame of that length:
  // "WTrap[1c]If: {_scanEnd==#270}    57 ..." (the trap's number, then the
  // frame number, right-aligned in five columns: frame 10000 follows the
  // brace directly).
  static const std::regex trap(R"(WTrap\[[0-9a-f]+\]If: \{_scanEnd(==|>)#(\d+)\}\s*(\d+))");
  // Frame 100000 on logs its first five digits only: a number that goes
  // back is one of those, past the run's last counted frame.
  std::map<int, int> lengths;
  int last = 0;
  for (std::sregex_iterator it(log.begin(), log.end(), trap), end; it != end; ++it) {
    const int frame = std::stoi((*it)[3]);
    if (frame < last) break;
    last = frame;
    lengths[frame] = (*it)[1] == "==" ? std::stoi((*it)[2]) : 0;
  }
  return lengths;
}

FrameReport read_frame_log(const std::string& log, int frames, int expected, int settle) {
  return frame_report(logged_frame_lengths(log), frames, expected, settle);
}

FrameReport frame_report(const std::map<int, int>& lengths, int frames, int expected, int settle) {
  std::map<int, int> odd;  // frame -> lines (0: longer than counted)
  std::set<int> synced;    // frames in which the program wrote VSYNC
  for (const auto& [frame, lines] : lengths) {
    synced.insert(frame);
    if (frame <= settle || frame > frames + 1) continue;
    if (lines != expected) odd[frame] = lines;
  }
  FrameReport report;
  report.frames = frames;
  // The last frame run is cut off by the end of the run, so it is not counted.
  for (int frame = settle + 1; frame < frames; ++frame) {
    if (synced.count(frame)) continue;
    if (report.unsynced++ == 0) report.first_unsynced = frame;
  }
  report.odd = static_cast<int>(odd.size());
  int worst = -1;
  for (const auto& [frame, lines] : odd) {
    const int off = lines == 0 ? kLongestCountedFrame : std::abs(lines - expected);
    if (off > worst) {
      worst = off;
      report.worst_frame = frame - 1;  // the trap fires at the sync that ends it
      report.worst_lines = lines;
    }
  }
  return report;
}

bool read_frame_inputs(const BuildOptions& options, DiagnosticPrinter& printer, std::vector<FrameInput>& inputs) {
  if (options.frame_input.empty()) return true;
  SourceFile file;
  std::string error;
  if (!read_regular_file(options.frame_input, "an --input file", file, error, kLargestFrameInput)) {
    printer.print(tool_diagnostic("--input " + options.frame_input + ": " + error, Severity::error));
    return false;
  }
  FrameInputs read =
      parse_frame_inputs(file.text, options.frame_input, std::max(options.check_frames, options.profile_frames));
  bool failed = false;
  for (auto& problem : read.problems) {
    if (options.strict) problem.severity = Severity::error;
    failed = failed || problem.severity == Severity::error;
    printer.print(problem);
  }
  inputs = std::move(read.inputs);
  return !failed;
}

bool frame_check_needs_engine(const BuildOptions& options, const std::vector<FrameInput>& inputs) {
  return options.check_frames > kMostStellaFrames || inputs_need_profiler(inputs);
}

std::string frame_engine_missing(const BuildOptions& options, const std::vector<FrameInput>& inputs) {
  // Stella cannot flip the console's switches during a run, nor wait on RAM,
  // nor tell frames apart past its log's five digits: the profiler's emulator
  // counts the lines.
  if (!frame_check_needs_engine(options, inputs)) return "";
  return profile_engine_missing(options.profile_engine,
                                options.check_frames > kMostStellaFrames
                                    ? "--check-frames of more than " + std::to_string(kMostStellaFrames) +
                                          " frames (Stella's log cannot tell later frames apart)"
                                    : "an --input file with switch or wait lines");
}

namespace {

// Runs the image in Stella for the check; false after saying why not.
template <typename Say>
bool stella_frame_report(const BuildOptions& options, const std::vector<FrameInput>& inputs, FrameReport& frames,
                         const Say& say) {
  if (!on_path("stella")) {
    say(Severity::error, "--check-frames needs Stella, which is not installed (Debian package stella)");
    return false;
  }
  const int expected = frame_lines(options.tv);
  TempDir temp;
  const fs::path dir = temp.path();
  for (const char* sub : {"base", "user", "runtime"}) fs::create_directories(dir / sub);
  std::ofstream(dir / "check.script") << frame_check_script(options.check_frames, inputs);
  std::ofstream(dir / "base" / "autoexec.script") << "exec " << (dir / "check.script").string() << " c\n";
  // Stella runs a copy, so that it reads none of the user's files beside
  // the image and its dump has a name of ours.
  std::error_code copied;
  fs::copy_file(options.output, dir / "check.bin", copied);
  if (copied) {
    say(Severity::error, "cannot copy the image for --check-frames (" + copied.message() + ")");
    return false;
  }
  ProcessLimits limits;
  limits.seconds = kStellaSeconds;
  limits.output_bytes = kLogBytes + kLogBytesPerFrame * static_cast<std::size_t>(options.check_frames);
  const auto stella = run_bounded({"env", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                   "XDG_RUNTIME_DIR=" + (dir / "runtime").string(), "stella", "-video", "software",
                                   "-basedir", (dir / "base").string(), "-userdir", (dir / "user").string(),
                                   "-logtoconsole", "1", "-debug", (dir / "check.bin").string()},
                                  dir.string(), limits);
  if (stella.interrupted) throw Interrupted{stella.interrupted};
  // Stella exits 0 whatever happened: the RAM dump the script ends with shows it ran.
  const fs::path dump = dir / "user" / "check_dbg_c.dump";
  if (!stella.started || stella.timed_out || stella.output_cut || !fs::exists(dump)) {
    say(Severity::error, std::string("Stella did not run the image for --check-frames") +
                             (stella.timed_out ? " (it ran out of time)" : "") +
                             (stella.output_cut ? " (its log of the frames grew too long: check fewer frames)" : "") +
                             ": " + stella.output.substr(0, 300));
    return false;
  }
  frames = read_frame_log(stella.output, options.check_frames, expected, kSettleFrames);
  return true;
}

}  // namespace

int check_frames(const BuildOptions& options, const BuiltProgram& built, const std::vector<FrameInput>& inputs,
                 std::ostream& report, DiagnosticPrinter& printer) {
  const auto say = [&](Severity severity, const std::string& message) {
    printer.print(tool_diagnostic(message, severity));
  };
  std::vector<ProfileStep> steps;
  Diagnostic unplayable;
  const bool playable = profile_steps(inputs, built.symbols, options.frame_input, steps, unplayable);
  const bool in_engine = frame_check_needs_engine(options, inputs);
  if (!playable && in_engine) {
    printer.print(unplayable);
    return 1;
  }
  const int expected = frame_lines(options.tv);
  FrameReport frames;
  if (in_engine) {
    if (const std::string missing = frame_engine_missing(options, inputs); !missing.empty()) {
      say(Severity::error, missing);
      return 1;
    }
    ProfileRequest request{options.output, built.map, options.tv, options.check_frames, kSettleFrames, steps};
    const ProfileResult result = run_profile(options.profile_engine, request);
    if (!result.ok) {
      say(Severity::error, "--check-frames: " + result.error);
      return 1;
    }
    std::map<int, int> lengths;  // as Stella logs them: frame k ends at the sync logged k + 1
    for (std::size_t k = 0; k < result.frames.size(); ++k) {
      const int lines = result.frames[k].lines;
      if (result.frames[k].synced) lengths[static_cast<int>(k) + 2] = lines > kLongestCountedFrame ? 0 : lines;
    }
    frames = frame_report(lengths, options.check_frames, expected, kSettleFrames);
  } else if (!stella_frame_report(options, inputs, frames, say)) {
    return 1;
  }
  std::ostringstream text;
  if (frames.odd == 0 && frames.unsynced == 0) {
    report << options.output << ": all " << frames.frames << " frames were " << expected << " lines\n";
    return 0;
  }
  if (frames.unsynced > 0) {
    text << frames.unsynced << " of " << frames.frames << " frames had no vertical sync at all, the first frame "
         << frames.first_unsynced << " (the program stopped calling drawscreen: the screen rolls or goes black)";
    if (frames.odd == 0) {
      say(options.strict ? Severity::error : Severity::warning, text.str());
      return options.strict ? 1 : 0;
    }
    text << "; and ";
  }
  text << frames.odd << " of " << frames.frames << " frames were not " << expected << " lines long; the worst, frame "
       << frames.worst_frame << ", had ";
  if (frames.worst_lines) text << frames.worst_lines; else text << "more than " << kLongestCountedFrame;
  if (frames.worst_lines > 0 && frames.worst_lines < expected) {
    text << " lines (the picture rolls on a TV: a frame that short was cut by a second vertical sync "
            "between drawscreen calls, as when an asm block writes VSYNC; leave VSYNC to drawscreen, which starts every frame)";
  } else {
    text << " lines (the picture rolls on a TV: the program takes too long between drawscreen calls)";
  }
  say(options.strict ? Severity::error : Severity::warning, text.str());
  if (playable) name_long_frame_lines(options, built, steps, report);
  return options.strict ? 1 : 0;
}

}  // namespace vexmor::tools
