// rewrite_figures: what the rewrite of examples/catch_sound.bas with const,
// else and an expression gained, profiled for kFrames frames against the
// program as it was before (examples/catch_sound_before.bas beside this
// file): lines, free ROM, the cycles of the block's movement a frame, of a
// catch, and of the program in its worst frame. The figures go to
// docs/language.md (figures.h, group "catch_sound"); exit status 0 when
// both build and the rewrite is no slower, 77 skipped (no dasm or node).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "build/host/cartridge_build.h"
#include "build/host/process.h"
#include "build/host/profile_run.h"
#include "build/host/temp_dir.h"
#include "figures.h"

namespace fs = std::filesystem;
using namespace vexmor::tools;

namespace {

constexpr int kSkipped = 77;
constexpr int kFrames = 600;

struct Line {
  std::string text;
  long cycles = 0;
  long runs = 0;
};

struct Measured {
  long lines = 0, free_bytes = 0, worst = 0;
  double movement = 0, catch_cycles = 0;
};

// The profile's rows of numbered lines, by line number (from 1).
std::vector<Line> read_lines(const fs::path& tsv, std::size_t count) {
  std::vector<Line> lines(count + 1);
  std::ifstream in(tsv);
  std::string row;
  std::getline(in, row);  // the header
  while (std::getline(in, row)) {
    std::istringstream fields(row);
    std::string line, cycles, runs;
    std::getline(fields, line, '\t');
    std::getline(fields, cycles, '\t');
    std::getline(fields, runs, '\t');
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    const auto n = std::stoul(line);
    if (n < lines.size()) lines[n] = {"", std::stol(cycles), std::stol(runs)};
  }
  return lines;
}

long number_before(const std::string& report, const std::string& words) {
  std::smatch m;
  if (!std::regex_search(report, m, std::regex("([0-9]+) " + words))) return -1;
  return std::stol(m[1]);
}

// The movement: from the line labelled 20 up to the first edge test, a
// frame; a catch: from the line labelled 50 to the end, a run.
bool measure(const fs::path& source, const fs::path& work, Measured& out, std::string& error) {
  std::vector<std::string> text;
  std::ifstream in(source);
  for (std::string line; std::getline(in, line);) text.push_back(line);
  BuildOptions options;
  options.source = source.string();
  options.output = (work / (source.stem().string() + ".bin")).string();
  options.kernel_dir = VEXMOR_KERNEL_DIR;
  options.profile_engine = VEXMOR_PROFILE_ENGINE;
  options.profile_frames = kFrames;
  std::ostringstream report;
  if (build_cartridge(options, report) != 0) {
    error = source.string() + " did not build:\n" + report.str();
    return false;
  }
  const auto lines = read_lines(work / (source.stem().string() + ".profile.tsv"), text.size());
  auto first = [&](const std::string& begins, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
      if (text[i].rfind(begins, 0) == 0) return i + 1;
    }
    return std::size_t{0};
  };
  const std::size_t move = first("20 if d", 0), edge = first(" if player1x >=", move), caught = first("50 ", 0);
  if (!move || !edge || !caught || lines[caught].runs == 0) {
    error = source.string() + ": no movement lines, or no catch in " + std::to_string(kFrames) + " frames";
    return false;
  }
  long movement = 0, catches = 0;
  for (std::size_t n = move; n < edge; ++n) movement += lines[n].cycles;
  for (std::size_t n = caught; n < lines.size(); ++n) catches += lines[n].cycles;
  out.lines = static_cast<long>(text.size());
  out.free_bytes = number_before(report.str(), "bytes of ROM space left");
  out.worst = number_before(report.str(), "cycles of the program's");
  out.movement = static_cast<double>(movement) / static_cast<double>(lines[move].runs);
  out.catch_cycles = static_cast<double>(catches) / static_cast<double>(lines[caught].runs);
  return out.free_bytes >= 0 && out.worst >= 0;
}

}  // namespace

int main() {
  for (const char* tool : {"dasm", "node"}) {
    if (!on_path(tool)) {
      std::cout << "SKIPPED: " << tool << " is not installed\n";
      return kSkipped;
    }
  }
  if (!fs::exists(VEXMOR_PROFILE_ENGINE)) {
    std::cout << "SKIPPED: the profiler's emulator was not built (scripts/deps.sh)\n";
    return kSkipped;
  }
  TempDir work;
  Measured before, after;
  std::string error;
  if (!measure(fs::path(VEXMOR_SOURCE_DIR) / "tests/emulator/examples/catch_sound_before.bas", work.path(), before,
               error) ||
      !measure(fs::path(VEXMOR_SOURCE_DIR) / "examples/catch_sound.bas", work.path(), after, error)) {
    std::cerr << "rewrite_figures: " << error << '\n';
    return 1;
  }
  using vexmor::figures::with_commas;
  auto rounded = [](double v) { return std::to_string(std::lround(v)); };
  const std::vector<vexmor::figures::Figure> figures = {
      {"lines_before", std::to_string(before.lines)},     {"lines_after", std::to_string(after.lines)},
      {"free_before", with_commas(before.free_bytes)},     {"free_after", with_commas(after.free_bytes)},
      {"movement_before", rounded(before.movement)},      {"movement_after", rounded(after.movement)},
      {"catch_before", rounded(before.catch_cycles)},     {"catch_after", rounded(after.catch_cycles)},
      {"worst_before", std::to_string(before.worst)},     {"worst_after", std::to_string(after.worst)},
      {"frames", std::to_string(kFrames)},
  };
  for (const auto& [name, value] : figures) std::cout << "catch_sound." << name << ' ' << value << '\n';
  if (!vexmor::figures::write_figures("catch_sound", figures, error)) {
    std::cerr << "rewrite_figures: " << error << '\n';
    return 1;
  }
  if (after.worst > before.worst || after.lines > before.lines) {
    std::cerr << "rewrite_figures: the rewritten example is longer or slower than before\n";
    return 1;
  }
  return 0;
}
