#include "build/report/profile_map.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "build/front/bank_layout.h"
#include "build/front/source_map.h"

namespace vexmor::tools {
namespace {

// Rows of the map besides BASIC lines (which are their line numbers).
constexpr int kRoutine = 0;
constexpr int kDrawing = -1;

// The kernel files whose code draws the frame (the score's, or the blank
// lines in its place); the bank macro's part that runs is the far call of
// the vblank line, which drawscreen makes.
bool draws_frame(std::string_view file) {
  return file == "drawscreen.asm" || file == "picture.asm" || file == "score.asm" || file == "no_score.asm" ||
         file == "vx_bank_end";
}

std::string_view base_name(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// One line of the listing with an address.
struct Placed {
  std::string_view file;
  int file_line = 0;    // its line in that file
  long address = 0;
  int bytes = 0;        // bytes it put into the image
  bool cut = false;     // a list DASM cut short ("2c 2a 28 26*"): as long as the gap to the next
  bool program = false; // a line of the compiled program
  std::string_view text;  // the source line as DASM lists it
};

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "     11  f5a1\t\t       4c ac f5 \t      JMP\t.skipL04": line 11 of the
// current file, address $f5a1, three bytes. False for a line without an address.
bool parse_listing_line(std::string_view line, Placed& placed) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  int number = 0;
  const std::size_t digits = i;
  while (i < line.size() && i - digits < 9 && std::isdigit(static_cast<unsigned char>(line[i]))) {
    number = number * 10 + (line[i++] - '0');
  }
  if (i == digits || i >= line.size() || line[i] != ' ') return false;
  while (i < line.size() && line[i] == ' ') ++i;
  long address = 0;
  const std::size_t hex = i;
  for (int d; i < line.size() && i - hex <= 8 && (d = hex_digit(line[i])) >= 0; ++i) address = address * 16 + d;
  if (i - hex < 4 || i - hex > 8) return false;
  placed.file_line = number;
  placed.address = address;
  placed.bytes = 0;
  placed.cut = false;
  placed.text = {};
  if (!line.substr(i).starts_with("\t\t")) return true;
  i += 2;
  while (i < line.size() && line[i] == ' ') ++i;
  while (i + 1 < line.size() && hex_digit(line[i]) >= 0 && hex_digit(line[i + 1]) >= 0) {
    ++placed.bytes;
    i += 2;
    if (i < line.size() && line[i] == '*') placed.cut = true;
    if (i >= line.size() || line[i] != ' ') break;
    ++i;
  }
  const auto tab = line.find('\t', i);
  placed.text = tab == std::string_view::npos ? std::string_view{} : line.substr(tab);
  return true;
}

// Whether two lines hold the same words (DASM lists a line with its own spacing).
bool same_words(std::string_view a, std::string_view b) {
  const auto skip = [](std::string_view s, std::size_t i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return i;
  };
  std::size_t i = skip(a, 0), j = skip(b, 0);
  while (i < a.size() && j < b.size()) {
    const bool space_a = std::isspace(static_cast<unsigned char>(a[i]));
    const bool space_b = std::isspace(static_cast<unsigned char>(b[j]));
    if (space_a != space_b) return false;
    if (space_a) {
      i = skip(a, i);
      j = skip(b, j);
    } else if (a[i++] != b[j++]) {
      return false;
    }
  }
  return skip(a, i) == a.size() && skip(b, j) == b.size();
}

std::string hex(long value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04lx", value);
  return text;
}

}  // namespace

std::string profile_map(std::string_view listing, const FrontEndResult& front) {
  const long size = front.rom_2k ? 2048 : 4096L * front.banks;
  const SourceMap& map = front.map;
  // A 4 KB image is assembled at $F000 (2 KB at $F800), banks at their image offsets.
  const auto offset_of = [&](long address) { return front.banks == 1 ? address & (size - 1) : address; };

  // Lines of the program that run between BASIC lines: a bank's tail.
  const auto& asm_lines = map.asm_lines();
  std::vector<bool> tail(asm_lines.size() + 1, false);
  for (std::size_t i = 0, in_tail = 0; i < asm_lines.size(); ++i) {
    if (begins_bank_tail(asm_lines[i])) in_tail = 1;
    if (asm_lines[i].starts_with(kBankEnd)) in_tail = 0;
    tail[i + 1] = in_tail;
  }
  std::map<int, int> first_label;  // asm line of a BASIC line's first label line -> the line
  std::set<int> seen;
  for (const auto& mark : map.marks()) {
    if (!mark.label.empty() && seen.insert(mark.source_line).second) first_label.emplace(mark.output_line, mark.source_line);
  }

  std::vector<int> rows(static_cast<std::size_t>(size), kRoutine);
  std::map<long, int> entries;  // offset -> line
  std::vector<Placed> placed;
  std::string_view file;
  const std::vector<std::string> listed = split_lines(listing);
  for (const std::string_view line : listed) {
    if (line.starts_with("------- FILE ")) {
      const auto name = line.substr(13);
      file = base_name(name.substr(0, name.find(' ')));
      continue;
    }
    Placed p;
    if (!parse_listing_line(line, p)) continue;
    // DASM marks the files it enters and returns to, but not the end of a
    // macro (a bank's VX_BANK_BEGIN in the program): a line is the
    // program's when it is listed where the program or a macro is and holds
    // the program's line of its number.
    const bool macro = file.find('.') == std::string_view::npos;
    p.program = (file == kProgramFile || macro) && p.file_line >= 1 &&
                p.file_line <= static_cast<int>(asm_lines.size()) &&
                same_words(p.text, asm_lines[static_cast<std::size_t>(p.file_line - 1)]);
    // A label line puts no bytes in; its address is where its line begins.
    if (p.program && p.bytes == 0) {
      if (const auto it = first_label.find(p.file_line); it != first_label.end()) {
        entries[offset_of(p.address)] = it->second;
      }
    }
    if (p.bytes == 0) continue;
    p.file = file;
    placed.push_back(p);
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    int row = kRoutine;
    if (p.program) {
      if (p.file_line > 0 && p.file_line < static_cast<int>(tail.size()) && !tail[p.file_line]) {
        row = map.line_of_code(p.file_line);
      }
    } else if (draws_frame(p.file)) {
      row = kDrawing;
    }
    if (row == kRoutine) continue;
    long length = p.bytes;
    if (p.cut) {
      length = i + 1 < placed.size() ? placed[i + 1].address - p.address : 1;
      if (length <= 0 || length > 256) length = 1;
    }
    for (long at = offset_of(p.address), last = at + length; at < last && at < size; ++at) {
      if (at >= 0) rows[static_cast<std::size_t>(at)] = row;
    }
  }

  std::string out = "size " + std::to_string(size) + "\n";
  for (long at = 0; at < size;) {
    const int row = rows[static_cast<std::size_t>(at)];
    long end = at + 1;
    while (end < size && rows[static_cast<std::size_t>(end)] == row) ++end;
    if (row > 0) out += "line " + std::to_string(row) + " " + hex(at) + " " + hex(end) + "\n";
    if (row == kDrawing) out += "drawscreen " + hex(at) + " " + hex(end) + "\n";
    at = end;
  }
  for (const auto& [at, line] : entries) {
    if (at >= 0 && at < size) out += "entry " + std::to_string(line) + " " + hex(at) + "\n";
  }
  return out;
}

std::map<std::string, int> symbol_addresses(std::string_view symbols) {
  std::map<std::string, int> out;
  for (const std::string_view line : split_lines(symbols)) {
    const auto name_end = line.find(' ');
    if (name_end == std::string_view::npos || line.starts_with("---")) continue;
    std::size_t i = line.find_first_not_of(' ', name_end);
    long value = 0;
    int digits = 0;
    for (int d; i < line.size() && (d = hex_digit(line[i])) >= 0; ++i, ++digits) {
      if (digits < 8) value = value * 16 + d;  // a longer value is left out below
    }
    if (digits > 0 && digits <= 8) out.emplace(std::string(line.substr(0, name_end)), static_cast<int>(value));
  }
  return out;
}

}  // namespace vexmor::tools
