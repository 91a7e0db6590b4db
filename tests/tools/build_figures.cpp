// build_figures: the build's figures the docs quote, measured. Group rom:
// by building small programs with the kernel and DASM, the free ROM of an
// empty program, a three-line and a four-line one (also in 2 KB), the kernel's
// size, an empty bank's free ROM in each bank-switched size and the free ROM
// of all banks of a two-bank program. Group limits: by compiling
// longer and longer lines, the most words a line holds. Writes them for the
// docs (see figures.h).
// Exit status 0 measured, 1 a build failed, 77 skipped (no dasm).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

#include "build/host/cartridge_build.h"
#include "figures.h"
#include "vexmor/compiler.h"
#include "build/host/process.h"
#include "build/host/temp_dir.h"

namespace fs = std::filesystem;
using vexmor::figures::with_commas;

namespace {

constexpr int kSkipped = 77;

struct Built {
  std::string report;  // what the build printed
  std::string symbols;  // the .sym file
};

Built build(const fs::path& dir, const std::string& name, const std::string& source, int banks = 0,
            bool rom_2k = false) {
  const fs::path bas = dir / (name + ".bas");
  std::ofstream(bas, std::ios::binary) << source;
  vexmor::tools::BuildOptions options;
  options.source = bas.string();
  options.output = (dir / (name + ".bin")).string();
  options.kernel_dir = VEXMOR_KERNEL_DIR;
  options.rom_banks = banks;
  options.rom_2k = rom_2k;
  std::ostringstream report;
  if (vexmor::tools::build_cartridge(options, report) != 0) {
    throw std::runtime_error(name + " does not build:\n" + report.str());
  }
  std::ifstream sym(dir / (name + ".sym"));
  std::ostringstream symbols;
  symbols << sym.rdbuf();
  return {report.str(), symbols.str()};
}

// The number before "bytes of ROM space left" on the report's line `prefix`.
long rom_left(const std::string& report, const std::string& prefix) {
  std::smatch m;
  if (!std::regex_search(report, m, std::regex(prefix + "(\\d+) bytes of ROM space left"))) {
    throw std::runtime_error("no free-ROM figure after '" + prefix + "' in:\n" + report);
  }
  return std::stol(m[1]);
}

// Every bank's free ROM added up.
long rom_left_in_all_banks(const std::string& report) {
  static const std::regex bank("bank \\d+: (\\d+) bytes of ROM space left");
  long total = 0;
  for (std::sregex_iterator it(report.begin(), report.end(), bank), end; it != end; ++it) total += std::stol((*it)[1]);
  return total;
}

long symbol(const std::string& symbols, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(symbols, m, std::regex("(^|\\n)" + name + "\\s+([0-9a-f]+)"))) {
    throw std::runtime_error("no symbol " + name);
  }
  return std::stol(m[2], nullptr, 16);
}

// The most words and operators a line holds after its label: an
// "on a goto 10 10 ..." line, one target longer each time.
int most_words_in_a_line() {
  std::string line = "   on a goto";
  for (int words = 3; words < 1000; ++words) {
    std::istringstream in(line + "\n");
    std::ostringstream out, err;
    if (vexmor::compile(in, out, err) != 0) return words - 1;
    line += " 10";
  }
  throw std::runtime_error("no line is too long for the compiler");
}

}  // namespace

int main() {
  if (!vexmor::tools::on_path("dasm")) {
    std::cout << "SKIPPED: dasm is not installed (apt-get install dasm)\n";
    return kSkipped;
  }
  const vexmor::tools::TempDir work;
  try {
    const Built empty = build(work.path(), "empty", "");
    const Built four = build(work.path(), "four", "   COLUBK = $46\n   player0x = 50\n10 drawscreen\n   goto 10\n");
    const Built three = build(work.path(), "three", "   COLUBK = $84\n10 drawscreen\n   goto 10\n");
    std::vector<vexmor::figures::Figure> figures = {
        {"empty", with_commas(rom_left(empty.report, ": "))},
        {"four_lines", with_commas(rom_left(four.report, ": "))},
        {"three_lines", with_commas(rom_left(three.report, ": "))},
        {"kernel", with_commas(symbol(empty.symbols, "vx_kernel_end") - symbol(empty.symbols, "vx_kernel_start"))},
    };
    for (const int banks : {2, 4, 8}) {
      const Built banked = build(work.path(), "banks" + std::to_string(banks), "10 drawscreen\n   goto 10\n", banks);
      figures.push_back({"bank_" + std::to_string(4 * banks) + "k", with_commas(rom_left(banked.report, "bank 2: "))});
      // Two banks in use: a far gosub from the main loop in bank 1 to bank 2.
      const Built two = build(work.path(), "two" + std::to_string(banks),
                              "   COLUBK = $84\n10 drawscreen\n   gosub 20 bank2\n   goto 10\n   bank 2\n20 a = a + 1\n"
                              "   return\n",
                              banks);
      figures.push_back({"two_banks_" + std::to_string(4 * banks) + "k", with_commas(rom_left_in_all_banks(two.report))});
    }
    const Built small = build(work.path(), "small", "   COLUBK = $84\n10 drawscreen\n   goto 10\n", 0, true);
    figures.push_back({"three_lines_2k", with_commas(rom_left(small.report, "2 KB cartridge, "))});
    // Every optional part of the kernel: its whole size, and what a 2 KB cartridge keeps.
    const std::string all_parts =
        "   score = 1 : a = rand : b = a * c : d = a / c\n"
        "   pfpixel a 1 on : pfhline a 2 3 on : pfvline a 2 3 on : pfscroll left\n"
        "   if pfhit then a = 1\n   if joy0right then b = 1\n   if joy0fire then b = 1\n   if joy1fire then b = 1\n"
        "   if switchrightb then b = 1\n10 drawscreen\n   goto 10\nvblank\n   return\n";
    const Built all = build(work.path(), "all", all_parts);
    figures.push_back({"kernel_all", with_commas(symbol(all.symbols, "vx_kernel_end") - symbol(all.symbols, "vx_kernel_start"))});
    const Built all_small = build(work.path(), "all_small", all_parts, 0, true);
    figures.push_back({"all_parts_2k", with_commas(rom_left(all_small.report, "2 KB cartridge, "))});
    std::string error;
    if (!vexmor::figures::write_figures("rom", figures, error)) throw std::runtime_error(error);
    for (const auto& [name, value] : figures) std::cout << "rom." << name << ' ' << value << '\n';
    const int words = most_words_in_a_line();
    if (!vexmor::figures::write_figures("limits", {{"line_words", std::to_string(words)}}, error)) {
      throw std::runtime_error(error);
    }
    std::cout << "limits.line_words " << words << '\n';
  } catch (const std::exception& e) {
    std::cerr << "build_figures: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
