// emulator_check CASE.check [--rom SIZE]: builds the program the check file
// names (with --rom SIZE, at that cartridge size, if it fits), runs it in
// Stella and checks frame lengths, RAM and screenshot pixels.
//
// Check file lines ('#' starts a comment):
//   program PATH            the .bas file, relative to the check file
//   frames N                frames to run (default 120)
//   settle N                frames exempt from the line-count check (default 3)
//   long F...               later frames the program makes longer on purpose
//   input F COMMAND...      debugger command after F frames ("joy0Right 0" presses)
//   arg ARG...              Stella switches for the whole run ("-holdreset", "-ld A")
//   ram NAME [OP] VALUE     RAM byte by symbol; OP = != < > <= >= (default =);
//                           VALUE a number ($hex, %binary) or another symbol;
//                           %10xxxxxx checks only the bits not written x
//   at F                    the ram checks that follow read RAM after frame F
//                           (up to the next "at"; before any, the last frame)
//   pf COLUMN ROW on|off    playfield pixel lit or background
//   pfrow ROW PATTERN       all 32 pixels of a playfield row, X lit, . not
//   score DIGITS            the digits the score shows, read from the picture
//   lit X PAIR [LINE] / dark X PAIR [LINE]   picture pixel at x on line pair
//                           PAIR's first line, or LINE lines below it
//   dark X PAIR-PAIR        every line of those line pairs at x (0-76: the picture)
//   same X1 PAIR1 X2 PAIR2  two pixels of the same colour
//   tv ntsc|pal|pal60       the TV system to build for (PAL frames: 312 lines;
//                           the picture checks assume the NTSC picture's place)
//   object NAME DX DPAIR on|off  pixel relative to an object's position in RAM
//                           (NAME: player0 player1 missile0 missile1 ball)
//   figure NAME [N -] SYMBOL  a figure the docs quote: the RAM byte of SYMBOL
//                           after the last frame (or N minus it), written as
//                           CASE.NAME for docs.figures (figures.h); not at a
//                           forced cartridge size
// Exit status 0 pass, 1 fail, 77 skipped (no stella or dasm).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "build/host/process.h"
#include "harness/png_image.h"
#include "harness/score_reader.h"
#include "harness/screen_geometry.h"
#include "figures.h"
#include "harness/stella_run.h"

namespace fs = std::filesystem;
using namespace vexmor::emulator;

namespace {

constexpr int kSkipped = 77;

struct Check {
  int line = 0;
  std::vector<std::string> words;
  int at = -1;  // frame whose RAM a ram check reads; -1 the last
};

struct Figure {
  std::string name;
  int base = 0;          // the figure is base - the byte, or the byte itself
  bool subtract = false;
  std::string symbol;
};

struct CheckFile {
  RunRequest request;
  int settle = 3;
  std::vector<int> long_frames;
  std::vector<Check> checks;
  std::vector<Figure> figures;
};

int parse_number(const std::string& text) {
  if (!text.empty() && text[0] == '$') return std::stoi(text.substr(1), nullptr, 16);
  if (!text.empty() && text[0] == '%') return std::stoi(text.substr(1), nullptr, 2);
  return std::stoi(text);
}

bool read_check_file(const fs::path& path, CheckFile& file, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path.string();
    return false;
  }
  std::string text;
  int at = -1;
  for (int number = 1; std::getline(in, text); ++number) {
    text = text.substr(0, text.find('#'));
    std::istringstream split(text);
    std::vector<std::string> words;
    for (std::string w; split >> w;) words.push_back(w);
    if (words.empty()) continue;
    const auto& key = words[0];
    try {
      if (key == "program" && words.size() == 2) {
        file.request.source = (path.parent_path() / words[1]).string();
      } else if (key == "frames" && words.size() == 2) {
        file.request.frames = parse_number(words[1]);
      } else if (key == "settle" && words.size() == 2) {
        file.settle = parse_number(words[1]);
      } else if (key == "long" && words.size() >= 2) {
        for (std::size_t i = 1; i < words.size(); ++i) file.long_frames.push_back(parse_number(words[i]));
      } else if (key == "input" && words.size() >= 3) {
        std::string command;
        for (std::size_t i = 2; i < words.size(); ++i) command += (i > 2 ? " " : "") + words[i];
        file.request.inputs.push_back({parse_number(words[1]), command});
      } else if (key == "arg" && words.size() >= 2) {
        file.request.stella_args.insert(file.request.stella_args.end(), words.begin() + 1, words.end());
      } else if (key == "tv" && words.size() == 2) {
        const auto tv = vexmor::tools::tv_system_named(words[1]);
        if (!tv) throw std::invalid_argument("tv");
        file.request.tv = *tv;
      } else if (key == "at" && words.size() == 2) {
        at = parse_number(words[1]);
        file.request.dumps.push_back(at);
      } else if (key == "ram") {
        file.checks.push_back({number, words, at});
      } else if (key == "figure" && words.size() == 3) {
        file.figures.push_back({words[1], 0, false, words[2]});
      } else if (key == "figure" && words.size() == 5 && words[3] == "-") {
        file.figures.push_back({words[1], parse_number(words[2]), true, words[4]});
      } else if (key == "pf" || key == "pfrow" || key == "lit" || key == "dark" || key == "same" || key == "object" ||
                 key == "score") {
        if (at >= 0) {
          error = path.string() + ":" + std::to_string(number) + ": '" + key +
                  "' reads the last frame's picture; put it before the first 'at' line";
          return false;
        }
        file.checks.push_back({number, words});
      } else {
        error = path.string() + ":" + std::to_string(number) + ": cannot read '" + text + "'";
        return false;
      }
    } catch (const std::exception&) {
      error = path.string() + ":" + std::to_string(number) + ": bad number in '" + text + "'";
      return false;
    }
  }
  if (file.request.source.empty()) {
    error = path.string() + ": no 'program' line";
    return false;
  }
  for (const int frame : file.request.dumps) {
    if (frame < 1 || frame > file.request.frames) {
      error = path.string() + ": 'at " + std::to_string(frame) + "' is outside the run of " +
              std::to_string(file.request.frames) + " frames";
      return false;
    }
  }
  return true;
}

bool compare(int actual, const std::string& op, int expected) {
  if (op == "=" || op == "==") return actual == expected;
  if (op == "!=") return actual != expected;
  if (op == "<") return actual < expected;
  if (op == ">") return actual > expected;
  if (op == "<=") return actual <= expected;
  if (op == ">=") return actual >= expected;
  return false;
}

class Evaluator {
 public:
  Evaluator(const RunResult& run, const Image& image, const std::vector<Glyph>& font, const std::string& where)
      : run_(run), image_(image), font_(font), where_(where) {}

  bool evaluate(const Check& check) {
    try {
      return evaluate_words(check);
    } catch (const std::exception&) {
      std::cerr << where_ << ":" << check.line << ": FAIL: bad number\n";
      return false;
    }
  }

 private:
  bool evaluate_words(const Check& check) {
    const auto& w = check.words;
    std::ostringstream why;
    bool pass = false;
    if (w[0] == "ram" && w.size() == 3 && is_bit_pattern(w[2])) {
      int value = 0, mask = 0;
      for (const char bit : w[2].substr(1)) {
        value = value << 1 | (bit == '1');
        mask = mask << 1 | (bit != 'x');
      }
      const int actual = ram(w[1], check.at);
      pass = actual >= 0 && (actual & mask) == value;
      if (check.at >= 0) why << "after frame " << check.at << ": ";
      why << w[1] << " is " << describe(actual) << ", expected " << w[2];
    } else if (w[0] == "ram" && (w.size() == 3 || w.size() == 4)) {
      const std::string op = w.size() == 4 ? w[2] : "=";
      const int expected = operand(w.back(), check.at);
      const int actual = ram(w[1], check.at);
      pass = actual >= 0 && compare(actual, op, expected);
      if (check.at >= 0) why << "after frame " << check.at << ": ";
      why << w[1] << " is " << describe(actual) << ", expected " << op << ' ' << describe(expected);
    } else if (w[0] == "pfrow" && w.size() == 3 && w[2].size() == 32 && parse_number(w[1]) >= 0 &&
               parse_number(w[1]) < kPlayfieldRows) {
      std::string seen;
      for (int column = 0; column < 32; ++column) {
        std::ostringstream ignored;
        const bool lit = pixel_is(pf_pixel_x(column), pf_pixel_row(parse_number(w[1])), true, ignored);
        seen += lit ? 'X' : '.';
      }
      pass = seen == w[2];
      why << "playfield row " << w[1] << " shows " << seen << ", expected " << w[2];
    } else if (w[0] == "score" && w.size() == 2) {
      const std::string seen = read_score(image_, font_);
      pass = !font_.empty() && seen == w[1];
      if (font_.empty()) why << "no digit font (scoretable) found in the cartridge image";
      else why << "the score shows '" << seen << "', expected '" << w[1] << "'";
    } else if (w[0] == "pf" && w.size() == 4) {
      pass = pixel_is(pf_pixel_x(parse_number(w[1])), pf_pixel_row(parse_number(w[2])), w[3] == "on", why);
    } else if (w[0] == "dark" && w.size() == 3 && w[2].find('-') != std::string::npos) {
      const auto dash = w[2].find('-');
      const int first = parse_number(w[2].substr(0, dash)), last = parse_number(w[2].substr(dash + 1));
      pass = first <= last;
      for (int row = row_of_pair(first); pass && row < row_of_pair(last) + 2; ++row) {
        std::ostringstream pixel;
        pass = pixel_is(parse_number(w[1]), row, false, pixel);
        if (!pass) why << pixel.str();
      }
    } else if ((w[0] == "lit" || w[0] == "dark") && (w.size() == 3 || w.size() == 4)) {
      const int below = w.size() == 4 ? parse_number(w[3]) : 0;
      pass = pixel_is(parse_number(w[1]), row_of_pair(parse_number(w[2])) + below, w[0] == "lit", why);
    } else if (w[0] == "same" && w.size() == 5) {
      pass = same_colour(parse_number(w[1]), row_of_pair(parse_number(w[2])), parse_number(w[3]),
                         row_of_pair(parse_number(w[4])), why);
    } else if (w[0] == "object" && w.size() == 5) {
      const int x = run_.value(w[1] + "x"), y = run_.value(w[1] == "ball" ? "bally" : w[1] + "y");
      why << w[1] << " at " << x << "," << y << ": ";
      pass = x >= 0 && y >= 0 &&
             pixel_is(x + parse_number(w[2]), row_of_pair(y + parse_number(w[3])), w[4] == "on", why);
    } else if (w[0] == "pfrow") {
      why << "write 'pfrow ROW' (0-10) and 32 characters, X for a lit pixel and . for background";
    } else {
      why << "malformed check";
    }
    if (!pass) std::cerr << where_ << ":" << check.line << ": FAIL: " << why.str() << '\n';
    return pass;
  }

  // %10xxxxxx: eight bits, some of them x (not checked).
  static bool is_bit_pattern(const std::string& text) {
    return text.size() == 9 && text[0] == '%' && text.find('x') != std::string::npos &&
           text.find_first_not_of("01x", 1) == std::string::npos;
  }

  int ram(const std::string& name, int at) const { return at < 0 ? run_.value(name) : run_.value_at(name, at); }

  // A number, or the RAM byte of a symbol.
  int operand(const std::string& text, int at) const {
    const bool numeric = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '$' ||
                                           text[0] == '%' || text[0] == '-');
    return numeric ? parse_number(text) : ram(text, at);
  }

  // 200 ($C8 %11001000): flags and digits read as easily as counts.
  static std::string describe(int v) {
    if (v < 0 || v > 255) return std::to_string(v);
    char text[32];
    std::snprintf(text, sizeof text, "%d ($%02X %%", v, v);
    std::string s = text;
    for (int bit = 7; bit >= 0; --bit) s += (v >> bit) & 1 ? '1' : '0';
    return s + ")";
  }

  bool same_colour(int x1, int row1, int x2, int row2, std::ostringstream& why) const {
    for (const auto& [x, row] : {std::pair{x1, row1}, std::pair{x2, row2}}) {
      if (image_.width == 0 || column_of_x(x) >= image_.width || row < 0 || row >= image_.height) {
        why << "pixel " << x << "," << row << " is outside the screenshot";
        return false;
      }
    }
    const Rgb a = image_.at(column_of_x(x1), row1), b = image_.at(column_of_x(x2), row2);
    why << "pixel x " << x1 << " row " << row1 << " is " << to_hex(a) << ", pixel x " << x2 << " row " << row2
        << " is " << to_hex(b) << ", expected the same colour";
    return a == b;
  }

  bool pixel_is(int x, int row, bool lit, std::ostringstream& why) const {
    const int column = column_of_x(x);
    if (image_.width == 0 || column < 0 || column >= image_.width || row < 0 || row >= image_.height) {
      why << "pixel " << x << "," << row << " is outside the screenshot";
      return false;
    }
    const Rgb background = image_.at(column_of_x(kBackgroundColumn), kBackgroundRow);
    const Rgb seen = image_.at(column, row);
    why << "pixel x " << x << " row " << row << " is " << to_hex(seen) << ", background "
        << to_hex(background) << ", expected " << (lit ? "lit" : "background");
    return (seen == background) != lit;
  }

  const RunResult& run_;
  const Image& image_;
  const std::vector<Glyph>& font_;
  std::string where_;
};

// The build's report of a program too large for the forced cartridge size.
bool does_not_fit(const std::string& report) {
  return report.find("bytes too large for") != std::string::npos || report.find("--rom 2k holds no banks") != std::string::npos ||
         report.find("k holds banks 1 to") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--rom")) {
    std::cerr << "usage: emulator_check CASE.check [--rom SIZE]\n";
    return 2;
  }
  for (const char* tool : {"stella", "dasm"}) {
    if (!vexmor::tools::on_path(tool)) {
      std::cout << "SKIPPED: " << tool << " is not installed (apt-get install " << tool << ")\n";
      return kSkipped;
    }
  }
  const fs::path check_path = argv[1];
  CheckFile file;
  std::string error;
  if (!read_check_file(check_path, file, error)) {
    std::cerr << error << '\n';
    return 1;
  }
  if (argc == 4) file.request.rom = argv[3];
  file.request.work_dir =
      (fs::current_path() / "emulator_work" / (check_path.stem().string() + file.request.rom)).string();
  const RunResult run = run_program(file.request);
  // At a forced size, a program that does not fit there is not run: the
  // build said so, which is all a smaller cartridge owes it.
  if (!run.ok && !file.request.rom.empty() && does_not_fit(run.build_report)) {
    std::cout << check_path.filename().string() << ": does not fit --rom " << file.request.rom << ", not run\n";
    return 0;
  }
  if (!run.ok) {
    std::cerr << check_path.string() << ": " << run.error << '\n';
    return 1;
  }
  bool pass = true;
  for (const int frame : run.odd_frames) {
    if (frame <= file.settle || std::count(file.long_frames.begin(), file.long_frames.end(), frame - 1)) continue;
    std::cerr << check_path.string() << ": FAIL: frame " << frame - 1 << " was not "
              << vexmor::tools::frame_lines(file.request.tv) << " lines long\n";
    pass = false;
  }
  Image image;
  if (!read_png(run.snapshot, image, error)) {
    std::cerr << check_path.string() << ": " << (run.snapshot.empty() ? "no screenshot" : error) << '\n';
    return 1;
  }
  std::vector<std::uint8_t> rom;
  if (std::ifstream in(run.rom, std::ios::binary); in) rom.assign(std::istreambuf_iterator<char>(in), {});
  const std::vector<Glyph> font = font_in_rom(rom, run.address("scoretable"));
  Evaluator evaluator(run, image, font, check_path.string());
  for (const auto& check : file.checks) pass = evaluator.evaluate(check) && pass;
  if (pass && file.request.rom.empty() && !file.figures.empty()) {
    std::vector<vexmor::figures::Figure> figures;
    for (const Figure& f : file.figures) {
      const int byte = run.value(f.symbol);
      figures.push_back({f.name, vexmor::figures::with_commas(f.subtract ? f.base - byte : byte)});
    }
    if (!vexmor::figures::write_figures(check_path.stem().string(), figures, error)) {
      std::cerr << check_path.string() << ": " << error << '\n';
      return 1;
    }
  }
  std::cout << check_path.filename().string() << ": " << (pass ? "pass" : "FAIL") << " (" << run.rom << ")\n";
  return pass ? 0 : 1;
}
