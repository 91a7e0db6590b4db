/*
 * Turns the text a profiling run prints into records, and those records into a printed summary and
 * a tab-separated table. read_profile_output comes first, because the ProfileResult it fills is
 * what profile_summary and profile_tsv format. Both index the worst frame's rows by name, to set
 * that frame's cycles beside the whole run's, and both look up a row's source text by its line
 * number. Whether a row is a BASIC line or one of the kernel's is decided by its first character,
 * and the sorting, the text and the part column rest on that test. No state is kept between calls.
 */
#include "build/report/profile_report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace vexmor::tools {
namespace {

// "12" passes and "drawscreen" does not. The conversions with stoul and stol below throw on a
// word, so they run only on rows that pass here.
bool is_line(const ProfileRow& row) { return !row.line.empty() && row.line[0] >= '0' && row.line[0] <= '9'; }

std::string text_of(const ProfileRow& row, const std::vector<std::string>& source) {
  if (!is_line(row)) return "";
  const auto n = std::stoul(row.line);
  if (n < 1 || n > source.size()) return "";
  std::string text = source[n - 1];
  const auto first = text.find_first_not_of(" \t");
  text = first == std::string::npos ? "" : text.substr(first);
  // A tab inside the text would start a new column in the TSV.
  std::replace(text.begin(), text.end(), '\t', ' ');
  return text;
}

// Adding half of the whole rounds to the nearest percent: 2 of 3 is (200 + 1) / 3 = 67. A whole of
// zero gives 0% and avoids the division.
std::string percent(long part, long whole) {
  return std::to_string(whole > 0 ? (part * 100 + whole / 2) / whole : 0) + "%";
}

// Where a line's time went: the main loop, the vblank line, or both.
std::string part_of(const ProfileRow& row) {
  if (!is_line(row)) return "kernel";
  // A BASIC line with no cycles in either part falls through to "main".
  if (row.main > 0 && row.hook > 0) return "both";
  return row.hook > 0 ? "vblank" : "main";
}

std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// strtol gives 0 for a word that is no number, so a malformed field does not throw.
long number(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

}  // namespace

ProfileResult read_profile_output(const std::string& output) {
  ProfileResult result;
  std::istringstream in(output);
  bool done = false;
  for (std::string line; std::getline(in, line);) {
    const auto w = words_of(line);
    if (w.empty()) continue;
    // An error record ends the reading at once and leaves ok false, whatever was read before it.
    // The message starts after the six characters of "error ".
    if (w[0] == "error") {
      result.error = line.size() > 6 ? line.substr(6) : "the emulator failed";
      return result;
    }
    // The count includes the record's own word, and a record with too few fields is skipped, so
    // the indexes below stay in range.
    if (w[0] == "frame" && w.size() >= 7) {
      result.frames.push_back(
          {static_cast<int>(number(w[1])), number(w[2]), number(w[3]), number(w[4]), number(w[5]), w[6] == "1"});
    } else if (w[0] == "row" && w.size() >= 6) {
      result.rows.push_back({w[1], number(w[2]), number(w[3]), number(w[4]), number(w[5])});
    } else if ((w[0] == "worstrow" || w[0] == "longrow") && w.size() >= 5) {
      (w[0] == "worstrow" ? result.worst_rows : result.long_rows).push_back({w[1], number(w[2]), 0, number(w[3]), number(w[4])});
    } else if ((w[0] == "worst" || w[0] == "long") && w.size() >= 2) {
      (w[0] == "worst" ? result.worst_frame : result.long_frame) = static_cast<int>(number(w[1]));
    } else if (w[0] == "done") {
      done = true;
    }
  }
  // Only the "done" record makes a result good. Without it the rows read so far stay in the
  // result, but ok is false and the error is set.
  result.ok = done;
  if (!done) result.error = "the emulator stopped before the end of the run";
  return result;
}

std::vector<ProfileRow> costliest_lines(const std::vector<ProfileRow>& rows, int count) {
  std::vector<ProfileRow> lines;
  for (const auto& row : rows) {
    if (is_line(row)) lines.push_back(row);
  }
  // The stable sort keeps lines of equal cost in the order they came in.
  std::stable_sort(lines.begin(), lines.end(), [](const ProfileRow& a, const ProfileRow& b) { return a.cycles > b.cycles; });
  if (static_cast<int>(lines.size()) > count) lines.resize(static_cast<std::size_t>(count));
  return lines;
}

std::string profile_summary(const ProfileResult& result, const std::vector<std::string>& source, int frames,
                            TvSystem tv, bool far_hook) {
  std::map<std::string, long> in_worst;
  for (const auto& row : result.worst_rows) in_worst[row.line] = row.cycles;
  std::ostringstream out;
  const char* system = tv == TvSystem::pal ? "PAL" : tv == TvSystem::pal60 ? "PAL60" : "NTSC";
  out << frames << " frames from power-on (" << system << "); the costliest lines, in CPU cycles:\n";
  char head[160];
  std::snprintf(head, sizeof head, "%7s %10s %12s %8s  %s\n", "line", "a frame", "worst frame", "runs", "source");
  out << head;
  for (const auto& row : costliest_lines(result.rows, kCostliestLines)) {
    char text[160];
    // The average is rounded to a whole cycle: 1000 cycles in 60 frames give (1000 + 30) / 60 =
    // 17. A line that did not run in the worst frame shows 0 there.
    std::snprintf(text, sizeof text, "%7s %10ld %12ld %8ld  ", row.line.c_str(), (row.cycles + frames / 2) / frames,
                  in_worst.count(row.line) ? in_worst[row.line] : 0L, row.runs);
    out << text << text_of(row, source) << '\n';
  }
  const FrameBudget budget = frame_budget(tv, far_hook);
  // worst_frame counts from 1 and 0 means none, so the frame's paragraph is left out for 0 and for
  // a number beyond the frames that were read.
  if (result.worst_frame > 0 && result.worst_frame <= static_cast<int>(result.frames.size())) {
    const ProfileFrame& f = result.frames[static_cast<std::size_t>(result.worst_frame - 1)];
    out << "the worst frame, " << result.worst_frame << " (" << f.lines << " lines): " << f.main + f.hook
        << " cycles of the program's " << budget.main + budget.hook << "; the main loop " << f.main << " of its "
        << budget.main << " (" << percent(f.main, budget.main) << "), the vblank line " << f.hook << " of its "
        << budget.hook << " (" << percent(f.hook, budget.hook) << ")\n";
  }
  return out.str();
}

std::string profile_tsv(const ProfileResult& result, const std::vector<std::string>& source, int frames) {
  std::map<std::string, long> in_worst;
  for (const auto& row : result.worst_rows) in_worst[row.line] = row.cycles;
  std::vector<ProfileRow> rows = result.rows;
  // BASIC lines in their order, then the kernel's rows.
  std::stable_sort(rows.begin(), rows.end(), [](const ProfileRow& a, const ProfileRow& b) {
    // Lines compare as numbers, since as text "12" would come before "9"; the other rows have no
    // number and compare by name.
    if (is_line(a) != is_line(b)) return is_line(a);
    if (is_line(a)) return std::stol(a.line) < std::stol(b.line);
    return a.line < b.line;
  });
  std::ostringstream out;
  out << "line\tcycles\truns\tper_frame\tworst_frame\tmain\tvblank\tpart\ttext\n";
  for (const auto& row : rows) {
    char per_frame[32];
    std::snprintf(per_frame, sizeof per_frame, "%.1f", frames > 0 ? static_cast<double>(row.cycles) / frames : 0.0);
    out << row.line << '\t' << row.cycles << '\t' << row.runs << '\t' << per_frame << '\t'
        << (in_worst.count(row.line) ? in_worst[row.line] : 0L) << '\t' << row.main << '\t' << row.hook << '\t'
        << part_of(row) << '\t' << text_of(row, source) << '\n';
  }
  return out.str();
}

std::string profile_tsv_path(const std::string& image) {
  const auto slash = image.rfind('/');
  const auto dot = image.rfind('.');
  // The dot must come after the last slash, so that a dot in a folder's name is not taken for the
  // suffix. "out/game.bin" gives "out/game.profile.tsv", and "out/game.rom" gives
  // "out/game.rom.profile.tsv".
  const bool has_bin = dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
                       image.substr(dot) == ".bin";
  return (has_bin ? image.substr(0, dot) : image) + ".profile.tsv";
}

}  // namespace vexmor::tools
