// vexmor_palette --check|--update FILE.js: the page's palettes against
// Stella's. Runs web/tests/palette.bas (the 128 colours as bands, one a
// picture line, marked by the lit playfield) in Stella for each TV system
// (-format NTSC, PAL, PAL60), reads each band's colour from Stella's
// screenshot, and compares the tables in FILE.js (web/src/palettes.js) with
// them, or writes them there.
// Exit status 0 the tables are Stella's, 1 they differ or the run failed,
// 77 skipped (no stella or dasm).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "build/host/process.h"
#include "build/host/temp_dir.h"
#include "harness/png_image.h"
#include "harness/stella_run.h"

namespace fs = std::filesystem;
using namespace vexmor::emulator;

namespace {

constexpr int kSkipped = 77;
constexpr int kColours = 128;
constexpr int kMarkColumn = 2 * 20;        // picture pixel 20: the lit PF1
constexpr int kBandColumn = 2 * 4;         // picture pixel 4: the background

struct System {
  const char* name;  // as vexmor-build --tv and the page call it
  vexmor::tools::TvSystem tv;
  const char* format;  // Stella's -format
};

const System kSystems[] = {
    {"ntsc", vexmor::tools::TvSystem::ntsc, "NTSC"},
    {"pal", vexmor::tools::TvSystem::pal, "PAL"},
    {"pal60", vexmor::tools::TvSystem::pal60, "PAL60"},
};

// The 128 colours in Stella's screenshot, by band.
std::vector<Rgb> stella_palette(const System& system, const fs::path& work, std::string& error) {
  RunRequest request;
  request.source = (fs::path(VEXMOR_SOURCE_DIR) / "web" / "tests" / "palette.bas").string();
  request.frames = 10;
  request.tv = system.tv;
  request.stella_args = {"-format", system.format};
  request.work_dir = (work / system.name).string();
  const RunResult run = run_program(request);
  if (!run.ok) {
    error = run.error;
    return {};
  }
  Image image;
  if (!read_png(run.snapshot, image, error)) return {};
  // The first band is the first row where the playfield is lit.
  const Rgb mark = image.at(kMarkColumn, 0);
  int top = -1;
  for (int y = 0; y < image.height && top < 0; ++y) {
    if (!(image.at(kMarkColumn, y) == image.at(kBandColumn, y)) && !(image.at(kMarkColumn, y) == mark)) top = y;
  }
  if (top < 0 || top + kColours > image.height) {
    error = std::string(system.name) + ": no bands in Stella's screenshot";
    return {};
  }
  std::vector<Rgb> colours;
  for (int i = 0; i < kColours; ++i) colours.push_back(image.at(kBandColumn, top + i));
  return colours;
}

std::string table_text(const std::vector<std::vector<Rgb>>& tables) {
  std::ostringstream s;
  s << "// The console's colours as Stella shows them, colour value 2i at index i:\n"
       "// generated from Stella's screenshots by the test emulator.palette\n"
       "// (build/tests/emulator/vexmor_palette --update web/src/palettes.js).\n"
       "export const PALETTES = {\n";
  std::string same;  // "pal60 = pal" lines, for a table another system has already
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const auto earlier = std::find(tables.begin(), tables.begin() + static_cast<long>(t), tables[t]);
    if (earlier != tables.begin() + static_cast<long>(t)) {
      same += std::string("PALETTES.") + kSystems[t].name + " = PALETTES." +
              kSystems[earlier - tables.begin()].name + ";\n";
      continue;
    }
    s << "  " << kSystems[t].name << ": [";
    for (int i = 0; i < kColours; ++i) {
      if (i % 8 == 0) s << "\n   ";
      char hex[16];
      const Rgb& c = tables[t][static_cast<std::size_t>(i)];
      std::snprintf(hex, sizeof hex, " 0x%02x%02x%02x,", c.r, c.g, c.b);
      s << hex;
    }
    s << "\n  ],\n";
  }
  s << "};\n" << same;
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "--check" && mode != "--update") {
    std::cerr << "usage: vexmor_palette --check|--update FILE.js\n";
    return 2;
  }
  for (const char* tool : {"stella", "dasm"}) {
    if (!vexmor::tools::on_path(tool)) {
      std::cout << "SKIPPED: " << tool << " is not installed\n";
      return kSkipped;
    }
  }
  const vexmor::tools::TempDir work;
  std::vector<std::vector<Rgb>> tables;
  for (const System& system : kSystems) {
    std::string error;
    tables.push_back(stella_palette(system, work.path(), error));
    if (tables.back().empty()) {
      std::cerr << "vexmor_palette: " << error << '\n';
      return 1;
    }
  }
  const std::string text = table_text(tables);
  if (mode == "--update") {
    std::ofstream(argv[2], std::ios::binary) << text;
    std::cout << argv[2] << ": written from Stella's screenshots\n";
    return 0;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::ostringstream current;
  current << in.rdbuf();
  if (current.str() != text) {
    std::cerr << argv[2] << " differs from Stella's colours; regenerate it with "
              << "build/tests/emulator/vexmor_palette --update " << argv[2] << '\n';
    return 1;
  }
  std::cout << "the page's palettes are Stella's\n";
  return 0;
}
