// doc_examples TOP KERNEL FILE.md...: builds every BASIC example in the
// Markdown files into a cartridge with the kernel in KERNEL and DASM, so an
// example that stops building fails the test. TOP is the repository's top.
//
// How a fenced block is read, by the word after its opening ```:
//   basic            a whole program; it must build
//   basic fails      a program shown for its error; the build must fail
//                    with a message on one of its lines
//   basic PATH       a program that is also the file PATH (from the
//                    repository's top); it must build and equal the file
//   sh, text, asm, ...  not compiled
// A block without a word is an error, so no program goes untested by
// being fenced without one. The README must also name every example and
// open with the one scripts/example.sh builds.
// Exit status 0 all pass, 1 a failure, 77 skipped (no dasm).
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "build/host/cartridge_build.h"
#include "build/host/process.h"
#include "read_file.h"

namespace fs = std::filesystem;

namespace {

using vexmor::docs::read_file;

constexpr int kSkipped = 77;

struct Block {
  int line = 0;      // of the opening fence
  std::string info;  // the words after ```
  std::string text;  // the lines between the fences, indentation removed
};

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Fenced blocks, also those indented inside a list item.
std::vector<Block> fenced_blocks(const std::string& markdown, std::string& error) {
  std::vector<Block> blocks;
  std::istringstream in(markdown);
  std::string line;
  Block* open = nullptr;
  std::size_t indent = 0;
  for (int number = 1; std::getline(in, line); ++number) {
    const auto first = line.find_first_not_of(' ');
    const bool fence = first != std::string::npos && line.compare(first, 3, "```") == 0;
    if (!open && fence) {
      blocks.push_back({number, trim(line.substr(first + 3)), ""});
      open = &blocks.back();
      indent = first;
    } else if (open && fence && trim(line) == "```") {
      open = nullptr;
    } else if (open) {
      const std::size_t blanks = std::min(line.find_first_not_of(' '), line.size());
      open->text += line.substr(std::min(indent, blanks)) + "\n";
    }
  }
  if (open) error = "line " + std::to_string(open->line) + ": the block is never closed";
  return blocks;
}

struct Context {
  fs::path top;   // repository top, for `basic PATH`
  fs::path work;  // scratch folder for sources and images
  std::string kernel;
};

// Builds one example; returns an empty string when it behaves as its fence says.
std::string check_block(const Context& ctx, const fs::path& doc, const Block& block, int index) {
  std::istringstream words(block.info);
  std::string language, mode;
  words >> language >> mode;
  if (language.empty()) return "a fence needs a word: basic, basic fails, sh, text, ...";
  if (language != "basic") return "";

  const fs::path source = ctx.work / (doc.stem().string() + "_" + std::to_string(index) + ".bas");
  std::ofstream(source, std::ios::binary) << block.text;
  vexmor::tools::BuildOptions options;
  options.source = source.string();
  options.output = (ctx.work / (source.stem().string() + ".bin")).string();
  options.kernel_dir = ctx.kernel;
  std::ostringstream report;
  const int status = vexmor::tools::build_cartridge(options, report);

  if (mode == "fails") {
    const std::string text = report.str(), where = source.filename().string() + ":";
    for (auto at = text.find(where); at != std::string::npos; at = text.find(where, at + 1)) {
      const std::size_t after = at + where.size();
      if (status == 1 && after < text.size() && std::isdigit(static_cast<unsigned char>(text[after]))) return "";
    }
    return "this example is marked 'fails' but " +
           (status == 0 ? std::string("it builds") : "its message names no line:\n" + report.str());
  }
  if (status != 0) return "the example does not build:\n" + report.str();
  if (!mode.empty()) {
    bool ok = false;
    const std::string file = read_file(ctx.top / mode, ok);
    if (!ok) return "cannot read " + mode + ", the file this example shows";
    if (file != block.text) return "the example differs from " + mode + "; make them the same";
  }
  return "";
}

// The README against the examples folder and the set-up script: it names
// every example, and the program it opens with is the one
// scripts/example.sh builds. Returns the problems, one a line.
std::string check_readme(const fs::path& top, const std::string& readme) {
  std::string problems;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(top / "examples", ec)) {
    if (entry.path().extension() != ".bas") continue;
    const std::string name = "examples/" + entry.path().filename().string();
    if (readme.find("`" + name + "`") == std::string::npos) problems += "the examples table lacks `" + name + "`\n";
  }
  const auto fence = readme.find("```basic examples/");
  bool ok = false;
  const std::string script = read_file(top / "scripts" / "example.sh", ok);
  if (fence != std::string::npos && ok) {
    const auto start = fence + 9;
    const std::string opening = readme.substr(start, readme.find('\n', start) - start);
    if (script.find("$root/" + opening + "}") == std::string::npos) {
      problems += "scripts/example.sh does not build " + opening + ", the program the README opens with\n";
    }
  }
  return problems;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: doc_examples TOP KERNEL FILE.md...\n";
    return 2;
  }
  if (!vexmor::tools::on_path("dasm")) {
    std::cout << "SKIPPED: dasm is not installed (apt-get install dasm)\n";
    return kSkipped;
  }
  Context ctx{argv[1], fs::current_path() / "doc_examples_work", argv[2]};
  std::error_code ec;
  fs::remove_all(ctx.work, ec);
  fs::create_directories(ctx.work);
  int failures = 0, built = 0;
  for (int i = 3; i < argc; ++i) {
    const fs::path doc = argv[i];
    bool ok = false;
    const std::string markdown = read_file(doc, ok);
    std::string error;
    const auto blocks = ok ? fenced_blocks(markdown, error) : std::vector<Block>{};
    if (ok && doc.filename() == "README.md") {
      if (const std::string problems = check_readme(ctx.top, markdown); !problems.empty()) {
        std::cerr << doc.string() << ": " << problems;
        ++failures;
      }
    }
    if (!ok || !error.empty()) {
      std::cerr << doc.string() << ": " << (ok ? error : "cannot read the file") << '\n';
      ++failures;
      continue;
    }
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      const std::string problem = check_block(ctx, doc, blocks[b], static_cast<int>(b + 1));
      if (!problem.empty()) {
        std::cerr << doc.string() << ":" << blocks[b].line << ": " << problem << '\n';
        ++failures;
      } else if (blocks[b].info.rfind("basic", 0) == 0) {
        ++built;
      }
    }
  }
  std::cout << built << " examples checked, " << failures << " failed\n";
  return failures == 0 ? 0 : 1;
}
