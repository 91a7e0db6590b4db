// The word layer against what it mirrors: its cut of a line against the
// compiler's tokenizer on every program of the tree and on the fuzz corpus
// (build-fuzz/corpus, when scripts/fuzz.sh has left one), its bank suffix
// and then-part labels, and the dialect's RAM names and registers against
// the kernel's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check/tidy.h"
#include "dialect.h"
#include "slot_texts.h"
#include "words/words.h"

namespace fs = std::filesystem;

namespace vexmor {
namespace {

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of `text` as the compiler reads them: up to a Ctrl-Z, without
// carriage returns, each ending at a NUL.
std::vector<std::string> lines_as_read(std::string_view text) {
  text = text.substr(0, text.find('\x1a'));
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      lines.push_back(line.substr(0, line.find('\0')));
      line.clear();
    } else if (text[i] != '\r') {
      line += text[i];
    }
  }
  return lines;
}

// What differs between the layer's cut of `line` and the tokenizer's slots
// (the label slot empty when the line begins with a blank), or "". Lines
// whose tokens the tokenizer could not all store are not compared.
std::string cut_difference(const std::string& line) {
  Statement s;
  s.clear();
  bool blankrun = false;
  if (tokenize_line(line, s, blankrun).overflow_slot >= 0) return "";
  std::vector<std::string> slots;
  for (const auto& text : slots_of(s)) {
    if (!text.empty()) slots.push_back(text);
  }
  std::vector<std::string> words;
  for (const auto& w : check::compiler_words(line)) {
    if (w.text != line.substr(static_cast<std::size_t>(w.column - 1), w.text.size())) return "a word's column";
    words.push_back(w.text);
  }
  const bool label_slot = !line.empty() && line[0] != ' ';
  if (words == slots && (slots.empty() || label_slot == !s.token(0).empty())) return "";
  std::string shown = "tokenizer:";
  for (const auto& t : slots) shown += " [" + t + "]";
  shown += "\nlayer:    ";
  for (const auto& w : words) shown += " [" + w + "]";
  return shown;
}

// The checker's reading keeps every word where the line has it.
bool words_in_place(const std::string& line) {
  const check::Words words = check::split_words(line);
  return std::all_of(words.begin(), words.end(), [&](const check::Word& w) {
    return w.column >= 1 && line.compare(static_cast<std::size_t>(w.column - 1), w.text.size(), w.text) == 0;
  });
}

std::vector<fs::path> program_files() {
  const fs::path root = VEXMOR_SOURCE_DIR;
  std::vector<fs::path> files;
  for (const fs::path& dir : {root / "examples", root / "tests/golden", root / "tests/emulator/cases",
                             root / "tests/semantics", root / "build-fuzz/corpus"}) {
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const bool corpus = dir.filename() == "corpus";
      if (entry.is_regular_file() && (corpus || entry.path().extension() == ".bas")) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Every line as the compiler reads it and as the build's tidy copy has it.
TEST(WordLayer, CutsLinesAsTheCompilerDoes) {
  int compared = 0, failures = 0;
  for (const auto& file : program_files()) {
    const std::string text = file_text(file);
    for (const std::string& source : {text, check::tidy_source(text)}) {
      const auto lines = lines_as_read(source);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.size() > static_cast<std::size_t>(kMaxLineLength)) continue;
        ++compared;
        const std::string difference = cut_difference(line);
        EXPECT_TRUE(words_in_place(line)) << file << ":" << i + 1;
        if (difference.empty()) continue;
        ADD_FAILURE() << file << ":" << i + 1 << ": " << ::testing::PrintToString(line) << "\n" << difference;
        if (++failures == 20) return;
      }
    }
  }
  EXPECT_GT(compared, 5000);  // the tree's programs were found
}

TEST(WordLayer, BankSuffix) {
  const struct {
    const char* word;
    int bank;
  } cases[] = {{"bank2", 2},  {"bank8", 8},  {"bank01", 1}, {"bank0", -1}, {"bank9", -1}, {"bank99999999999", -1},
               {"bank", 0},   {"banks", 0},  {"bank2x", 0}, {"Bank2", 0},  {"2", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(check::bank_suffix(c.word), c.bank) << c.word;
    EXPECT_EQ(check::is_bank_suffix(c.word), c.bank != 0) << c.word;
  }
}

// A then-part is a jump when it begins with a digit or is a lone word that
// is no statement; a bank suffix and a remark may follow the label.
TEST(WordLayer, LabelPart) {
  const struct {
    const char* part;
    bool label;
  } cases[] = {{"10", true},           {"10 b = 1", true},        {"loop", true},      {"loop bank2", true},
               {"loop : rem back", true}, {"loop bank2 : rem", true}, {"goto", true},   {"loop : b = 1", false},
               {"b = 1", false},       {"drawscreen", false},     {"returned", false}, {"player0:", false},
               {"loop else", false}};
  for (const auto& c : cases) EXPECT_EQ(check::is_label_part(check::split_words(c.part)), c.label) << c.part;
}

// The names a kernel file defines in its first column ("name = value").
std::set<std::string> defined_names(const fs::path& file) {
  std::set<std::string> names;
  std::istringstream lines(file_text(file));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name, equals;
    if (!line.empty() && line[0] != ';' && line[0] != ' ' && line[0] != '\t' && words >> name >> equals &&
        equals == "=") {
      names.insert(name);
    }
  }
  return names;
}

// The checker keeps names off the kernel's RAM and knows each register's
// use from the dialect's tables: every RAM name a program may use is in
// kKernelVariables, a register the kernel keeps a RAM copy of is "copied",
// and each register the dialect names is the kernel's.
TEST(RamMap, KernelAndDialectAgree) {
  const fs::path kernel = fs::path(VEXMOR_SOURCE_DIR) / "kernel";
  const auto ram = defined_names(kernel / "ram_map.h");
  const auto registers = defined_names(kernel / "vcs_registers.h");
  ASSERT_FALSE(ram.empty());
  ASSERT_FALSE(registers.empty());
  std::set<std::string> variables(std::begin(dialect::kKernelVariables), std::end(dialect::kKernelVariables));
  std::set<std::string> copied;
  for (const auto& r : dialect::kRegisters) {
    const std::string name(r.name);
    if (r.use == dialect::RegisterUse::copied) {
      copied.insert(name);
      EXPECT_TRUE(ram.count(name)) << name << " is copied but ram_map.h has no copy";
      EXPECT_TRUE(registers.count("VX_" + name)) << name << ": vcs_registers.h names the register VX_" << name;
    } else {
      EXPECT_TRUE(registers.count(name)) << name << " is not in vcs_registers.h";
    }
  }
  for (const auto& name : variables) EXPECT_TRUE(ram.count(name)) << name << " is not in ram_map.h";
  for (const auto& name : ram) {
    if (name.rfind("vx_", 0) == 0 || name.rfind("VX_", 0) == 0) continue;  // the kernel's own
    EXPECT_TRUE(variables.count(name) || copied.count(name)) << name << " of ram_map.h is not in dialect.h";
  }
}

}  // namespace
}  // namespace vexmor
