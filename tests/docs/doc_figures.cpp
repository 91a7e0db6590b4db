// doc_figures --check|--update FIGURES_DIR FILE.md...: compares every figure
// mark of the pages (<!--figure:GROUP.NAME-->VALUE<!--/figure-->) with what
// the tests measured (FIGURES_DIR/GROUP.txt, see figures.h), or rewrites the
// marks' values with the measurements.
// Exit status 0 every mark matches (or was rewritten), 1 a mark differs or
// names no measurement, 77 skipped (a group was not measured: its test
// skipped, e.g. without stella).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "read_file.h"

namespace fs = std::filesystem;

namespace {

using vexmor::docs::read_file;

constexpr int kSkipped = 77;
constexpr std::string_view kOpen = "<!--figure:";
constexpr std::string_view kClose = "<!--/figure-->";

// Holds offsets into the page rather than the value's text, so --update can replace the value in
// place. They stay valid only while nothing before them changes length.
struct Mark {
  std::string name;
  std::size_t value_at = 0, value_size = 0;  // the value's bytes in the page
  int line = 0;
};

// Every measurement in the folder: "group.name" -> value.
std::map<std::string, std::string> measurements(const fs::path& dir, std::set<std::string>& groups) {
  // A folder that cannot be opened leaves the map and `groups` empty. Each mark looked up then
  // counts as unmeasured, so the run is skipped rather than failed.
  std::map<std::string, std::string> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".txt") continue;
    // Recorded even if the file holds no usable line. This is how main tells a name its group
    // lacks, a failure, from a group whose test wrote nothing, a skip.
    groups.insert(entry.path().stem().string());
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      const auto blank = line.find(' ');
      // Cut at the first blank only, so a value may contain blanks: "size.rom 12 of 30" gives
      // "size.rom" -> "12 of 30". The line itself must carry the group prefix, as the file's name
      // is not added. A repeated name keeps its last value.
      if (blank != std::string::npos) found[line.substr(0, blank)] = line.substr(blank + 1);
    }
  }
  return found;
}

// Returns the marks in page order. The first malformed one sets `error` and drops the whole list,
// so main neither checks nor rewrites any part of that page.
std::vector<Mark> marks_of(const std::string& page, std::string& error) {
  std::vector<Mark> marks;
  for (auto at = page.find(kOpen); at != std::string::npos; at = page.find(kOpen, at + 1)) {
    if (at > 0 && page[at - 1] == '`') continue;  // a mark shown in code, as the README explains them
    const int line = 1 + static_cast<int>(std::count(page.begin(), page.begin() + static_cast<long>(at), '\n'));
    const auto name_end = page.find("-->", at);
    const auto close = name_end == std::string::npos ? name_end : page.find(kClose, name_end);
    const auto newline = page.find('\n', at);
    // On a last line without a line end `newline` is npos, the largest value, so a closing mark
    // found there still passes.
    if (close == std::string::npos || close > newline) {
      error = "line " + std::to_string(line) + ": a figure mark without its " + std::string(kClose) + " on the same line";
      return {};
    }
    const std::size_t name_at = at + kOpen.size();
    // For <!--figure:a.b-->12<!--/figure--> at offset 0, the name starts at 11, `name_end` is 14,
    // the value starts at 17 and its size is 19 - 17 = 2.
    marks.push_back({page.substr(name_at, name_end - name_at), name_end + 3, close - (name_end + 3), line});
  }
  return marks;
}

// Writes a temporary beside the page and renames it over the page, so a failed write leaves the
// page's old text intact. The process id keeps two runs from sharing a temporary.
bool replace_file(const fs::path& path, const std::string& text) {
  const fs::path temporary = path.string() + ".figures." + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary);
    out << text;
    // Closed before the test so that an error in flushing the last bytes is seen too.
    out.close();
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) fs::remove(temporary, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (argc < 4 || (mode != "--check" && mode != "--update")) {
    std::cerr << "usage: doc_figures --check|--update FIGURES_DIR FILE.md...\n";
    return 2;
  }
  const bool update = mode == "--update";
  std::set<std::string> groups;
  const auto measured = measurements(argv[2], groups);
  int failures = 0, checked = 0, rewritten = 0;
  std::set<std::string> unmeasured;  // groups the pages quote that no test wrote
  for (int i = 3; i < argc; ++i) {
    const fs::path page_path = argv[i];
    bool ok = false;
    std::string page = read_file(page_path, ok);
    std::string error;
    const auto marks = ok ? marks_of(page, error) : std::vector<Mark>{};
    int page_rewrites = 0;
    if (!ok || !error.empty()) {
      std::cerr << page_path.string() << ": " << (ok ? error : "cannot read the file") << '\n';
      ++failures;
      continue;
    }
    // Back to front, so a rewritten value leaves the earlier marks' places.
    for (auto m = marks.rbegin(); m != marks.rend(); ++m) {
      const std::string where = page_path.string() + ":" + std::to_string(m->line) + ": ";
      const auto found = measured.find(m->name);
      if (found == measured.end()) {
        const std::string group = m->name.substr(0, m->name.find('.'));
        if (groups.count(group)) {
          std::cerr << where << "no test measures the figure '" << m->name << "'; the group '" << group
                    << "' has only the names in " << argv[2] << "/" << group << ".txt\n";
          ++failures;
        } else {
          unmeasured.insert(group);
        }
        continue;
      }
      ++checked;
      const std::string shown = page.substr(m->value_at, m->value_size);
      // Compared as text, not as numbers: "12" and "12.0" differ.
      if (shown == found->second) continue;
      if (update) {
        page.replace(m->value_at, m->value_size, found->second);
        ++page_rewrites;
      } else {
        std::cerr << where << "the page says " << m->name << " is '" << shown << "', the test measured '"
                  << found->second << "'\n";
        ++failures;
      }
    }
    rewritten += page_rewrites;
    // An unchanged page is never written; a changed one is written once, after all its marks.
    if (page_rewrites && !replace_file(page_path, page)) {
      std::cerr << page_path.string() << ": cannot rewrite the file\n";
      ++failures;
    }
  }
  // After --update the hint would only repeat the command just run.
  if (failures && !update) {
    std::cerr << "regenerate the pages' figures with: ctest --test-dir build -R docs.figures; "
                 "build/tests/docs/doc_figures --update build/figures README.md docs/*.md\n";
  }
  if (!unmeasured.empty()) {
    std::cout << "SKIPPED: no measurement of";
    for (const auto& group : unmeasured) std::cout << ' ' << group;
    std::cout << " (its test did not run or skipped)\n";
    // A failure outweighs a skip, so an unmeasured group cannot hide a wrong figure elsewhere.
    return failures ? 1 : kSkipped;
  }
  std::cout << checked << " figures " << (update ? "checked, " + std::to_string(rewritten) + " rewritten" : "match their measurements")
            << ", " << failures << " failed\n";
  return failures ? 1 : 0;
}
