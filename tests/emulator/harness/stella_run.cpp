/*
 * Builds a program into a cartridge, runs it in Stella without a display under debugger scripts,
 * and collects RAM, a screenshot, symbols and odd frames from the files and log left behind.
 * run_program makes an ordered list of dump frames, and debugger_scripts turns it into one script
 * per dump plus a last one for the end of the run. Script and dump file share a name prefix, which
 * is how the parsed bytes find their frame. The lookups on RunResult join the symbol table with
 * those bytes, so they need a finished run.
 */
#include "stella_run.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "build/front/source_map.h"
#include "build/host/cartridge_build.h"
#include "build/host/frame_check.h"
#include "build/host/process.h"
#include "build/options/build_options.h"

namespace fs = std::filesystem;

namespace vexmor::emulator {
namespace {

// Given to the timeout command, so a Stella that hangs is ended and shows up as a missing dump.
constexpr int kStellaSeconds = 120;

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The debugger scripts, one for each RAM dump (Stella names a dump after its
// script): run the frames in pieces, giving each input at its frame and
// dumping RAM at each requested frame; the last script dumps RAM, takes a
// screenshot and quits.
std::vector<std::string> debugger_scripts(const RunRequest& request, const std::vector<int>& dumps) {
  auto inputs = request.inputs;
  // Stable, so commands for the same frame stay in the order they were listed.
  std::stable_sort(inputs.begin(), inputs.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  std::vector<std::string> scripts;
  std::ostringstream s;
  s << "logBreaks\n";
  if (request.frame_lengths) {
    // The frame check's traps: one for every line count.
    const std::string script = tools::frame_check_script(0, {});
    const std::size_t first = script.find("trap");
    s << script.substr(first, script.find("dump") - first);
  } else {
    s << "trapWriteIf {_scanEnd!=#" << tools::frame_lines(request.tv) << "} $00\n";
  }
  // The debugger's frame command takes a count, so done holds the frames run so far and carries
  // over from script to script. With an input at 10, a dump at 30 and 120 frames in all, the
  // scripts say frame #10, the command, frame #20, dump, then frame #90.
  int done = 0;
  std::size_t next_input = 0;
  const auto run_to = [&](int frame) {
    // An input past the end is clamped to the last frame and still comes before the final dump.
    // One due at a dump's own frame also goes before that dump.
    for (; next_input < inputs.size() && std::clamp(inputs[next_input].frame, 0, request.frames) <= frame;
         ++next_input) {
      const int at = std::clamp(inputs[next_input].frame, 0, request.frames);
      if (at > done) s << "frame #" << at - done << '\n';
      done = std::max(done, at);
      s << inputs[next_input].command << '\n';
    }
    if (frame > done) s << "frame #" << frame - done << '\n';
    done = std::max(done, frame);
  };
  for (const int frame : dumps) {
    run_to(frame);
    s << "dump $80 $ff 1\n";
    scripts.push_back(s.str());
    s.str("");
  }
  run_to(request.frames);
  s << "dump $80 $ff 1\n"
    << "saveSnap\n"
    << "exitRom\n";
  scripts.push_back(s.str());
  return scripts;
}

// A row starts with its hex address and a colon, where stoi stops; other lines are passed over. An
// address outside $80-$FF fails, and so does a byte count other than 128, so a cut-off dump is not
// taken for RAM.
bool parse_dump(const std::string& text, std::array<std::uint8_t, 128>& ram) {
  std::istringstream lines(text);
  std::string line;
  int filled = 0;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word.size() < 3 || word.back() != ':') continue;
    int address = std::stoi(word, nullptr, 16);
    while (words >> word) {
      if (word == "-") continue;
      if (address < 0x80 || address > 0xFF) return false;
      ram[static_cast<std::size_t>(address - 0x80)] = static_cast<std::uint8_t>(std::stoi(word, nullptr, 16));
      ++address;
      ++filled;
    }
  }
  return filled == 128;
}

std::map<std::string, int> parse_symbols(const std::string& text) {
  std::map<std::string, int> symbols;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string name, value;
    if (!(words >> name >> value) || name == "---") continue;
    // A line whose second word is no hex number is dropped; a name seen twice keeps its last
    // value.
    try {
      symbols[name] = std::stoi(value, nullptr, 16);
    } catch (const std::exception&) {
    }
  }
  return symbols;
}

std::vector<int> odd_frames(const std::string& log) {
  static const std::regex trap(R"(WTrap\[00\]If: \{[^}]*\}\s+(\d+))");
  std::vector<int> frames;
  for (std::sregex_iterator it(log.begin(), log.end(), trap), end; it != end; ++it) {
    const int frame = std::stoi((*it)[1]);
    // Repeats in a row count once. The numbers stay as logged; emulator_check subtracts 1 to name
    // the frame.
    if (frames.empty() || frames.back() != frame) frames.push_back(frame);
  }
  return frames;
}

}  // namespace

std::string default_kernel_dir() { return VEXMOR_KERNEL_DIR; }

// Takes NAME+N with N decimal: a symbol at $90 with +3 gives $93. An unknown name gives -1.
int RunResult::address(const std::string& name) const {
  const auto plus = name.find('+');
  const auto it = symbols.find(name.substr(0, plus));
  if (it == symbols.end()) return -1;
  return it->second + (plus == std::string::npos ? 0 : std::stoi(name.substr(plus + 1)));
}

int RunResult::value(const std::string& name) const {
  const int at = address(name);
  // RAM starts at $80, so $A4 is index 36. No byte is -1, so callers can tell a failed lookup from
  // a zero.
  return at < 0x80 || at > 0xFF ? -1 : ram[static_cast<std::size_t>(at - 0x80)];
}

int RunResult::value_at(const std::string& name, int frame) const {
  const auto dump = ram_at.find(frame);
  const int at = address(name);
  if (dump == ram_at.end() || at < 0x80 || at > 0xFF) return -1;
  return dump->second[static_cast<std::size_t>(at - 0x80)];
}

RunResult run_program(const RunRequest& request) {
  RunResult result;
  const fs::path work = fs::absolute(request.work_dir);
  std::error_code ec;
  // Success is judged by the output files, so those of an earlier run must go first. Everything in
  // this directory is deleted.
  fs::remove_all(work, ec);
  for (const char* sub : {"base", "user", "snaps", "runtime"}) fs::create_directories(work / sub);
  const std::string stem = fs::path(request.source).stem().string();
  result.rom = (work / (stem + ".bin")).string();

  tools::BuildOptions build;
  build.source = request.source;
  build.output = result.rom;
  build.kernel_dir = request.kernel_dir.empty() ? default_kernel_dir() : request.kernel_dir;
  build.tv = request.tv;
  if (!request.rom.empty() && !tools::set_rom_size(build, request.rom)) {
    result.error = "no cartridge size " + request.rom;
    return result;
  }
  std::ostringstream report;
  const int built = tools::build_cartridge(build, report);
  // Stored before the result is tested, since emulator_check searches it for a program too large
  // for a forced size.
  result.build_report = report.str();
  if (built != 0) {
    result.error = "build failed:\n" + result.build_report;
    return result;
  }

  // Dumps before the last frame get their own scripts; later ones read the last frame's RAM.
  std::vector<int> dumps;
  for (const int frame : request.dumps) {
    if (frame > 0 && frame < request.frames) dumps.push_back(frame);
  }
  // run_to only moves forward and dumps[k] must match script k. With 120 frames, requests for 90,
  // 30, 30 and 120 leave 30 and 90; 120 is copied from the final dump below.
  std::sort(dumps.begin(), dumps.end());
  dumps.erase(std::unique(dumps.begin(), dumps.end()), dumps.end());
  const auto scripts = debugger_scripts(request, dumps);
  const auto prefix = [&](std::size_t k) { return k + 1 == scripts.size() ? std::string("t") : "d" + std::to_string(k); };
  std::ofstream autoexec(work / "base" / "autoexec.script");
  for (std::size_t k = 0; k < scripts.size(); ++k) {
    const fs::path script = work / ("run" + std::to_string(k) + ".script");
    std::ofstream(script) << scripts[k];
    autoexec << "exec " << script.string() << ' ' << prefix(k) << '\n';
  }
  // Flushes the list to disk before Stella reads it.
  autoexec.close();
  // The dummy drivers let SDL run with no display or sound device. These variables stay set in
  // this process after the call.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("XDG_RUNTIME_DIR", (work / "runtime").c_str(), 1);
  std::vector<std::string> argv{"timeout", std::to_string(kStellaSeconds), "stella", "-video", "software",
                                "-basedir", (work / "base").string(), "-userdir", (work / "user").string(),
                                "-snapsavedir", (work / "snaps").string(), "-logtoconsole", "1"};
  argv.insert(argv.end(), request.stella_args.begin(), request.stella_args.end());
  argv.push_back("-debug");
  argv.push_back(result.rom);
  const auto stella = tools::run_captured(argv, work.string(), (work / "stella.log").string());
  if (!stella.started) {
    result.error = "cannot run stella";
    return result;
  }
  // Stella exits 0 whatever happened: the output files tell.
  for (std::size_t k = 0; k < scripts.size(); ++k) {
    const fs::path dump = work / "user" / (stem + "_dbg_" + prefix(k) + ".dump");
    // The last script fills ram, the others the entry of their own frame.
    auto& ram = k + 1 == scripts.size() ? result.ram : result.ram_at[dumps[k]];
    if (!fs::exists(dump) || !parse_dump(read_text(dump), ram)) {
      result.error = "stella left no RAM dump " + dump.filename().string() + " (exit status " +
                     std::to_string(stella.status) + "):\n" + stella.output.substr(0, 2000);
      return result;
    }
  }
  for (const int frame : request.dumps) {
    if (frame >= request.frames) result.ram_at[frame] = result.ram;
  }
  for (const auto& entry : fs::directory_iterator(work / "snaps")) {
    if (entry.path().extension() == ".png") result.snapshot = entry.path().string();
  }
  result.symbols = parse_symbols(read_text(work / (stem + ".sym")));
  result.odd_frames = odd_frames(stella.output);
  if (request.frame_lengths) {
    for (const auto& [frame, lines] : tools::logged_frame_lengths(stella.output)) result.frame_lengths[frame - 1] = lines;
  }
  result.log = stella.output;
  // Reached only when every dump was read; the early returns set error instead.
  result.ok = true;
  return result;
}

}  // namespace vexmor::emulator
