/*
 * Walks the program text line by line, copies the user files its directives name into the scratch
 * folder and puts the resolved path into each directive. rewrite, resolve and stage call one
 * another in a cycle: an included file's own text goes through rewrite before it is written out,
 * while files named by other directives are copied unchanged. The staged files, incdir folders and
 * result are shared by the whole walk, whatever the depth. A directive that fails leaves its line
 * as it was and adds a diagnostic, and the walk goes on.
 */
#include "build/files/include_files.h"

#include <fstream>
#include <functional>
#include <map>
#include <system_error>

#include "build/files/output_files.h"
#include "build/front/asm_directives.h"

namespace fs = std::filesystem;

namespace vexmor::tools {
namespace {

// Where the user's files go in the scratch folder (DASM's working folder).
constexpr const char* kStagedFolder = "user";
// Nesting and volume of included files; far beyond any 32 KB cartridge.
constexpr int kDeepestNesting = 16;
// Limits the user's files only; kernel files are not entered in staged_.
constexpr std::size_t kMostFiles = 256;

// Compares names without touching the disk, so both paths must already be canonical. With root /g,
// /g/a/x.asm gives a/x.asm and passes, while /h/x.asm gives ../h/x.asm and fails.
bool inside(const fs::path& path, const fs::path& root) {
  const auto rel = path.lexically_relative(root);
  return !rel.empty() && *rel.begin() != "..";
}

class Stager {
 public:
  Stager(const fs::path& source_folder, const fs::path& kernel, const fs::path& scratch) : scratch_(scratch) {
    std::error_code ec;
    // On failure canonical returns an empty path, and resolve tests for that instead of ec.
    source_root_ = fs::canonical(source_folder, ec);
    kernel_root_ = fs::canonical(kernel, ec);
  }

  // `text` with its file directives resolved; `line_of` gives the BASIC line
  // of each of its lines (1-based).
  std::string rewrite(std::string_view text, const std::function<int(int)>& line_of, const std::string& within,
                      int depth) {
    std::string out;
    bool changed = false;
    int number = 0;
    for (const auto& line : split_lines(text)) {
      ++number;
      auto directive = find_file_directive(line);
      std::string resolved;
      if (directive && resolve(*directive, line_of(number), within, depth, resolved)) {
        out += with_path(line, *directive, resolved);
        changed = true;
      } else {
        out += line;
      }
      out += '\n';
    }
    // out has a newline after every line, so text without a resolved directive is returned as it
    // came, with its own ending.
    return changed ? out : std::string(text);
  }

  StagedProgram result;

 private:
  void fail_with(int line, const std::string& within, std::string message) {
    const std::string where = within.empty() ? "" : "in " + within + ": ";
    result.diagnostics.push_back({line, 0, Severity::error, where + message});
  }
  void fail(int line, const std::string& within, const FileDirective& d, const std::string& problem) {
    fail_with(line, within, std::string(d.name) + " \"" + d.path + "\" " + problem);
  }

  bool resolve(const FileDirective& d, int line, const std::string& within, int depth, std::string& resolved) {
    if (std::string problem = directive_problem(d); !problem.empty()) {
      fail_with(line, within, std::move(problem));
      return false;
    }
    if (source_root_.empty()) {
      fail(line, within, d, "cannot be looked up: the program's folder cannot be read");
      return false;
    }
    std::error_code ec;
    if (d.kind == FileDirective::Kind::incdir) {
      const fs::path folder = fs::canonical(source_root_ / d.path, ec);
      if (ec || !fs::is_directory(folder, ec) || !(folder == source_root_ || inside(folder, source_root_))) {
        fail(line, within, d, "names no folder inside the program's folder");
        return false;
      }
      // Added during the walk, so the folder serves only directives that come later, in included
      // files too.
      incdirs_.push_back(folder);
      const std::string staged = staged_name(folder);
      fs::create_directories(scratch_ / staged, ec);
      resolved = staged;
      return true;
    }
    // DASM's order as the author sees it: the program's folder, the
    // kernel, then incdir folders.
    std::vector<std::pair<fs::path, const fs::path*>> candidates{{source_root_ / d.path, &source_root_}};
    if (!kernel_root_.empty()) candidates.push_back({kernel_root_ / d.path, &kernel_root_});
    for (const auto& folder : incdirs_) candidates.push_back({folder / d.path, &source_root_});
    // The first candidate that exists decides: if it leads outside its root, the search ends with
    // an error and later candidates are not tried.
    for (const auto& [candidate, root] : candidates) {
      if (!fs::exists(candidate, ec)) continue;
      const fs::path file = fs::canonical(candidate, ec);
      if (ec || !inside(file, *root)) {
        fail(line, within, d, "leads outside the program's folder (through a link); copy the file into it");
        return false;
      }
      // Compares addresses, not paths, to learn which kind of candidate matched. A kernel file is
      // named by its full path and is neither copied nor rewritten.
      if (root == &kernel_root_) {
        resolved = file.string();
        result.files.push_back({resolved, file.filename().string() + " (kernel)", line});
        return true;
      }
      return stage(d, file, line, within, depth, resolved);
    }
    fail(line, within, d, "names no file in " + source_root_.string() + " or the kernel");
    return false;
  }

  // gfx/a.asm in the program's folder becomes user/gfx/a.asm, relative to the scratch folder.
  std::string staged_name(const fs::path& file) const {
    const auto rel = file.lexically_relative(source_root_);
    return (fs::path(kStagedFolder) / (rel == "." ? fs::path() : rel)).string();
  }

  bool stage(const FileDirective& d, const fs::path& file, int line, const std::string& within, int depth,
             std::string& resolved) {
    // The key is the canonical path, so two spellings of one file, or a link to it, share one
    // copy.
    if (const auto it = staged_.find(file); it != staged_.end()) {
      resolved = it->second;
      return true;
    }
    // Directives in the program itself have depth 0 and each include adds 1, so depths 0 to 15
    // pass and 16 is refused.
    if (staged_.size() >= kMostFiles || depth >= kDeepestNesting) {
      fail(line, within, d, "is one file too many (at most " + std::to_string(kMostFiles) + " files, nested " +
                                std::to_string(kDeepestNesting) + " deep)");
      return false;
    }
    SourceFile content;
    std::string problem;
    if (!read_regular_file(file.string(), "a file to include", content, problem)) {
      fail(line, within, d, problem);
      return false;
    }
    resolved = staged_name(file);
    // Must come before the rewrite below: a file that includes itself then finds this entry, and
    // the recursion ends.
    staged_.emplace(file, resolved);
    const std::string shown = file.lexically_relative(source_root_).string();
    result.files.push_back({resolved, shown, line});
    std::string text = std::move(content.text);
    if (d.kind == FileDirective::Kind::include) {
      // Nested directives report the BASIC line of the outermost one; shown names the file in
      // their messages.
      text = rewrite(text, [line](int) { return line; }, shown, depth + 1);
    }
    std::error_code ec;
    const fs::path target = scratch_ / resolved;
    fs::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary);
    out << text;
    // Failures to create the folder or open the file also surface here.
    if (!out.flush()) {
      fail(line, within, d, "cannot be copied to the scratch folder");
      return false;
    }
    return true;
  }

  fs::path scratch_, source_root_, kernel_root_;
  std::vector<fs::path> incdirs_;
  std::map<fs::path, std::string> staged_;
};

}  // namespace

StagedProgram stage_includes(const FrontEndResult& front, const fs::path& source_folder, const fs::path& kernel,
                             const fs::path& scratch) {
  Stager stager(source_folder, kernel, scratch);
  stager.result.program =
      stager.rewrite(front.sources.program, [&](int line) { return front.map.line_of_code(line); }, "", 0);
  place_on_columns(stager.result.diagnostics, front.map.source_lines());
  // result is a member, so a plain return would copy it.
  return std::move(stager.result);
}

}  // namespace vexmor::tools
