// Runs golden cases: for every <case>.bas in a folder, compiles it in-process
// and compares, byte for byte, the assembly with <case>.out, the messages
// with <case>.err (the closing banner when absent), the exit status with
// <case>.status (0 after the banner, else 1, when absent) and the side file
// with <case>.redefs when present. A failed compilation must leave no side
// file.
//
//   golden_runner DIR            check every case
//   golden_runner DIR --update   rewrite the expectations from the compiler
//                                (review the diff before committing it)
//   golden_runner DIR --assemble CONTRACT KERNEL
//                                also assemble every successful case with
//                                DASM, wrapped by CONTRACT/wrap.asm into a
//                                4 KB image (with the KERNEL folder's register
//                                names and RAM map); a case that cannot
//                                assemble on purpose has a <case>.noasm saying why
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <unistd.h>
#include <sstream>
#include <string>
#include <vector>

#include "vexmor/compiler.h"

namespace fs = std::filesystem;

namespace {

const std::string kBanner = "Vexmor compilation complete.\n\n";

std::optional<std::string> read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return std::nullopt;
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void write_file(const fs::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

// Shows blanks, tabs and line ends so that a wrong blank is visible.
std::string visible(const std::string& line) {
  std::string v;
  for (char c : line) {
    if (c == '\t') v += "\\t";
    else if (c == ' ') v += "\xc2\xb7";
    else if (c == '\r') v += "\\r";
    else v += c;
  }
  return v;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(current + "\\n");
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

// Prints the first difference with a little context.
void show_difference(const std::string& what, const std::string& expected,
                     const std::string& actual) {
  auto e = lines_of(expected);
  auto a = lines_of(actual);
  std::size_t i = 0;
  while (i < e.size() && i < a.size() && e[i] == a[i]) ++i;
  std::cout << "  " << what << " differs at line " << i + 1 << ":\n";
  std::size_t from = i >= 3 ? i - 3 : 0;
  for (std::size_t k = from; k < i; ++k) std::cout << "     " << visible(e[k]) << "\n";
  for (std::size_t k = i; k < std::min(e.size(), i + 3); ++k)
    std::cout << "   - " << visible(e[k]) << "\n";
  for (std::size_t k = i; k < std::min(a.size(), i + 3); ++k)
    std::cout << "   + " << visible(a[k]) << "\n";
}

struct Result {
  std::string out, err;
  int status;
  std::optional<std::string> redefs;
};

Result run_case(const std::string& input, const fs::path& side_file) {
  std::error_code ec;
  fs::remove(side_file, ec);
  std::istringstream in(input);
  std::ostringstream out, err;
  vexmor::Options options;
  options.side_file = side_file.string();
  Result r;
  r.status = vexmor::compile(in, out, err, options);
  r.out = out.str();
  r.err = err.str();
  r.redefs = read_file(side_file);
  return r;
}

// Assembles the compiled program in `scratch`; returns DASM's complaint, or
// an empty string when the image is a whole 4 KB cartridge.
std::string assemble(const fs::path& scratch, const fs::path& contract,
                     const fs::path& kernel, const Result& r) {
  write_file(scratch / "program.asm", r.out);
  write_file(scratch / "vexmor_variable_redefs.h", r.redefs.value_or(""));
  fs::path image = scratch / "image.bin";
  std::error_code ec;
  fs::remove(image, ec);
  std::string command = "cd '" + scratch.string() + "' && dasm '" +
                        (contract / "wrap.asm").string() + "' -f3 -oimage.bin -E2 -R -p20 '-I" +
                        contract.string() + "' '-I" + kernel.string() + "' > dasm.log 2>&1";
  int status = std::system(command.c_str());
  std::string log = read_file(scratch / "dasm.log").value_or("");
  if (status != 0) return "dasm failed:\n" + log;
  if (!fs::exists(image) || fs::file_size(image) != 4096) {
    return "dasm did not write a 4096-byte image:\n" + log;
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: golden_runner DIR [--update | --assemble CONTRACT KERNEL]\n";
    return 2;
  }
  fs::path dir = argv[1];
  bool update = argc > 2 && std::string(argv[2]) == "--update";
  std::optional<fs::path> contract;
  fs::path kernel;
  if (argc > 4 && std::string(argv[2]) == "--assemble") {
    contract = fs::absolute(argv[3]);
    kernel = fs::absolute(argv[4]);
  }
  std::vector<fs::path> cases;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".bas") cases.push_back(entry.path());
  }
  std::sort(cases.begin(), cases.end());
  fs::path scratch = fs::temp_directory_path() /
                     ("vexmor-golden-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  fs::path side_file = scratch / "vexmor_variable_redefs.h";

  int failed = 0;
  for (const fs::path& bas : cases) {
    fs::path stem = bas;
    stem.replace_extension();
    auto input = read_file(bas);
    Result r = run_case(*input, side_file);
    auto with = [&](const char* ext) { return fs::path(stem.string() + ext); };

    if (update) {
      write_file(with(".out"), r.out);
      if (r.err == kBanner) fs::remove(with(".err"));
      else write_file(with(".err"), r.err);
      if (fs::exists(with(".redefs")) && r.redefs) write_file(with(".redefs"), *r.redefs);
      continue;
    }

    std::string expected_err = read_file(with(".err")).value_or(kBanner);
    int expected_status = expected_err == kBanner ? 0 : 1;
    if (auto s = read_file(with(".status"))) expected_status = std::stoi(*s);
    std::vector<std::string> problems;
    bool ok = true;
    std::string name = stem.filename().string();
    auto expect_text = [&](const char* what, const std::optional<std::string>& want,
                           const std::string& got) {
      if (!want || *want == got) return;
      if (ok) std::cout << "[FAIL] " << name << "\n";
      ok = false;
      show_difference(what, *want, got);
    };
    expect_text("stdout", read_file(with(".out")), r.out);
    expect_text("stderr", expected_err, r.err);
    if (r.status != expected_status) {
      if (ok) std::cout << "[FAIL] " << name << "\n";
      ok = false;
      std::cout << "  exit status " << r.status << ", expected " << expected_status << "\n";
    }
    if (auto want = read_file(with(".redefs"))) {
      expect_text("side file", want, r.redefs.value_or("<missing>"));
    } else if (r.status != 0 && r.redefs) {
      if (ok) std::cout << "[FAIL] " << name << "\n";
      ok = false;
      std::cout << "  a failed compilation wrote the side file\n";
    }
    if (!fs::exists(with(".out"))) {
      if (ok) std::cout << "[FAIL] " << name << "\n";
      ok = false;
      std::cout << "  no " << name << ".out\n";
    }
    if (ok && contract && r.status == 0 && !fs::exists(with(".noasm"))) {
      std::string complaint = assemble(scratch, *contract, kernel, r);
      if (!complaint.empty()) {
        std::cout << "[FAIL] " << name << " does not assemble\n" << complaint;
        ok = false;
      }
    }
    if (ok) std::cout << "[PASS] " << name << "\n";
    else ++failed;
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  std::cout << cases.size() - static_cast<std::size_t>(failed) << " passed, " << failed
            << " failed\n";
  return failed == 0 ? 0 : 1;
}
