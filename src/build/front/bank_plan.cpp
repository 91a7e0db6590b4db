#include "build/front/bank_plan.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string>
#include <unordered_map>

namespace vexmor::tools {
namespace {

using check::Word;
using check::Words;

// Where a word lies in its line: offsets of its first character and past its last.
std::size_t begin_of(const Word& w) { return static_cast<std::size_t>(w.column - 1); }
std::size_t end_of(const Word& w) { return begin_of(w) + w.text.size(); }

// The compiler knows a keyword by its first letters.
bool keyword(std::string_view word, std::string_view name, std::size_t letters) {
  return word.size() >= letters && word.substr(0, letters) == name.substr(0, letters);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

enum class Kind { jump, call, then_label, on_goto };

struct Reference {
  int line = 0;  // 1-based
  int bank = 1;  // of the line
  Kind kind = Kind::jump;
  std::string label;
  int suffix = 0;                  // N of a `bankN` after the label; 0 none, -1 out of range
  std::string suffix_text;
  std::size_t begin = 0, end = 0;  // offsets in the source: the label and its suffix
  std::size_t keyword_begin = 0;   // a gosub's own offset
};

struct TableUse {
  int line = 0;
  int bank = 1;
  std::size_t name = 0;  // in the planner's use_names_: a long program repeats a few names
};

struct Edit {
  std::size_t begin = 0, end = 0;
  std::string text;
};

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string kind_word(Kind kind) { return kind == Kind::call ? "gosub" : kind == Kind::jump ? "goto" : "then"; }

class Planner {
 public:
  explicit Planner(std::string_view source) : whole_(source), source_(source) {}

  BankPlan run() {
    // The compiler reads up to a Ctrl-Z; so does the plan.
    source_ = source_.substr(0, source_.find('\x1a'));
    std::size_t start = 0;
    for (int number = 1; start < source_.size() || (start == 0 && source_.empty()); ++number) {
      auto end = source_.find('\n', start);
      if (end == std::string_view::npos) end = source_.size();
      auto line = source_.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      read_line(number, start, line);
      if (end == source_.size()) break;
      start = end + 1;
    }
    resolve();
    plan_.source = rewritten();
    std::stable_sort(plan_.errors.begin(), plan_.errors.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    return std::move(plan_);
  }

 private:
  void error(int line, std::string message) { plan_.errors.push_back({line, 0, Severity::error, std::move(message)}); }

  void read_line(int number, std::size_t offset, std::string_view line) {
    if (in_block_) {
      if (line.substr(0, 3) == "end" || (!line.empty() && is_digit(line[0]))) in_block_ = false;
      if (in_block_ || line.substr(0, 3) == "end") return;
    }
    const Words words = check::split_words(line);
    std::size_t i = 0;
    if (!line.empty() && line[0] != ' ' && !words.empty()) {
      label_ = std::string(words[0].text);
      i = 1;
    } else {
      label_.clear();
    }
    if (i < words.size() && words[i].text == dialect::kBankWord && (i + 1 >= words.size() || words[i + 1].text[0] != '=')) {
      bank_line(number, offset, words, i);
      return;
    }
    define_label(number);
    statements(number, offset, words, i);
  }

  // Each bank is a scope of its own for the assembler, so only this check
  // catches a label used in two banks (within one bank DASM reports it).
  void define_label(int number) {
    if (label_.empty()) return;
    const auto [it, added] = plan_.label_bank.emplace(label_, bank_);
    if (!added && it->second != bank_) {
      error(number, "label " + quoted(label_) + " is already a label in bank " + std::to_string(it->second) +
                        ": labels name one line of the whole program; rename one");
    }
  }

  // "bank N" alone on its line (after an optional label).
  void bank_line(int number, std::size_t offset, const Words& words, std::size_t i) {
    int n = 0;
    const bool numbered = i + 1 < words.size() && parse(words[i + 1].text, n);
    if (!numbered || i + 2 != words.size()) {
      error(number, "a bank line is 'bank N' alone, N a number from 2 to " + std::to_string(kMaxBanks));
    } else if (n < 2 || n > kMaxBanks) {
      error(number, "bank " + std::string(words[i + 1].text) + " does not exist: bank lines number banks 2 to " +
                        std::to_string(kMaxBanks) + " (the lines before the first bank line are bank 1)");
    } else if (n <= bank_) {
      error(number, "bank " + std::to_string(n) + " comes after bank " + std::to_string(bank_) +
                        ": banks must come in increasing order");
    } else {
      if (open_loops_ > 0) {
        error(number, "a for loop is still open at bank " + std::to_string(n) +
                          ": a loop's next must be in the loop's own bank");
        open_loops_ = 0;
      }
      bank_ = n;
      plan_.banks = n;
      plan_.first_line[n] = number;
    }
    define_label(number);
    edits_.push_back({offset + begin_of(words[i]), offset + begin_of(words[i]), "rem "});
  }

  static bool parse(std::string_view text, int& n) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
  }

  // Walks the statements of a line from words[i], recording jump targets,
  // table reads and the start of a block.
  void statements(int number, std::size_t offset, const Words& words, std::size_t i) {
    bool at_start = true;
    while (i < words.size()) {
      const std::string_view w = words[i].text;
      if (w == ":") {
        at_start = true;
        ++i;
        continue;
      }
      if (!at_start) {
        note_table_use(number, w);
        ++i;
        continue;
      }
      at_start = false;
      if (keyword(w, "rem", 3)) return;
      if (keyword(w, "for", 3)) ++open_loops_;
      if (keyword(w, "next", 4) && open_loops_ > 0) --open_loops_;
      if (keyword(w, "goto", 4) || keyword(w, "gosub", 5)) {
        if (i + 1 < words.size()) {
          reference(number, offset, words, i + 1, w[2] == 't' ? Kind::jump : Kind::call);
          i += 2;
        } else {
          ++i;
        }
      } else if (keyword(w, "if", 2)) {
        ++i;
        while (i < words.size() && words[i].text.substr(0, 4) != "then") note_table_use(number, words[i++].text);
        if (i + 1 < words.size() && check::is_label_part(check::WordSpan(words).subspan(i + 1))) {
          reference(number, offset, words, i + 1, Kind::then_label);
          return;  // the compiler ignores the rest of the line
        }
        at_start = true;
        ++i;
      } else if (keyword(w, "on", 2)) {
        std::size_t t = i + 3;
        for (; t < words.size() && is_digit(words[t].text[0]); ++t) reference(number, offset, words, t, Kind::on_goto);
        i = t;
      } else if (keyword(w, "data", 4)) {
        if (i + 1 < words.size()) table_bank_.emplace(std::string(words[i + 1].text), bank_);
        in_block_ = true;
        return;
      } else if (keyword(w, "asm", 3) || w == "player0:" || w == "player1:") {
        in_block_ = true;
        return;
      } else {
        note_table_use(number, w);
        ++i;
      }
    }
  }

  void reference(int number, std::size_t offset, const Words& words, std::size_t i, Kind kind) {
    Reference r;
    r.line = number;
    r.bank = bank_;
    r.kind = kind;
    r.label = words[i].text;
    r.begin = offset + begin_of(words[i]);
    r.end = offset + end_of(words[i]);
    // A far gosub is compiled as a goto (its stub makes the return), so its
    // edit takes in the keyword.
    if (kind == Kind::call) r.keyword_begin = offset + begin_of(words[i - 1]);
    if (kind != Kind::on_goto && i + 1 < words.size()) {
      if (const int n = bank_suffix(words[i + 1].text)) {
        r.suffix = n;
        r.suffix_text = words[i + 1].text;
        r.end = offset + end_of(words[i + 1]);
      }
    }
    references_.push_back(std::move(r));
  }

  void note_table_use(int number, std::string_view word) {
    const auto name = word.substr(0, word.find('['));
    if (name.empty() || is_digit(name[0])) return;
    const auto [known, added] = use_name_index_.try_emplace(std::string(name), use_names_.size());
    if (added) use_names_.push_back(known->first);
    uses_.push_back({number, bank_, known->second});
  }

  void resolve() {
    for (const auto& r : references_) resolve(r);
    for (const auto& use : uses_) {
      const std::string& name = use_names_[use.name];
      const auto table = table_bank_.find(name);
      // pfcolors is in every bank (the kernel reads it from each)
      if (table != table_bank_.end() && table->second != use.bank && name != "pfcolors") {
        error(use.line, "the data table " + quoted(name) + " is in bank " + std::to_string(table->second) +
                            ": a line reads the tables of its own bank only (this one is in bank " +
                            std::to_string(use.bank) + ")");
      }
    }
  }

  void resolve(const Reference& r) {
    if (r.suffix < 0) {
      error(r.line, quoted(r.suffix_text) + " names no bank: banks are bank1 to bank" + std::to_string(kMaxBanks));
      return;
    }
    const auto found = plan_.label_bank.find(r.label);
    if (found == plan_.label_bank.end()) {
      if (r.suffix) error(r.line, "no line has the label " + quoted(r.label));
      return;  // without a suffix the compiler and DASM report it as they always do
    }
    const int bank = found->second;
    const std::string there = "bank" + std::to_string(bank);
    if (r.kind == Kind::on_goto) {
      if (bank != r.bank) {
        error(r.line, "label " + quoted(r.label) + " is in " + there + ", and on ... goto reaches only labels of its "
                          "own bank (bank " + std::to_string(r.bank) + "): jump to a line here that says 'goto " +
                          r.label + " " + there + "'");
      }
      return;
    }
    if (r.suffix == 0) {
      if (bank != r.bank) {
        error(r.line, "label " + quoted(r.label) + " is in " + there + ": add " + quoted(there) + " ('" +
                          kind_word(r.kind) + " " + r.label + " " + there + "')");
      }
      return;
    }
    if (r.suffix != bank) {
      error(r.line, "label " + quoted(r.label) + " is in " + there + ", not in bank" + std::to_string(r.suffix) +
                        ": write " + quoted(r.label + " " + there));
      return;
    }
    if (bank == r.bank) {
      edits_.push_back({r.begin, r.end, r.label});
      return;
    }
    const std::string stub = far_stub(r.label, r.kind == Kind::call, r.bank, bank);
    if (r.kind == Kind::call) {
      edits_.push_back({r.keyword_begin, r.end, "goto " + stub});
    } else {
      edits_.push_back({r.begin, r.end, r.kind == Kind::then_label ? "goto " + stub : stub});
    }
  }

  // Jumps to one label from one bank share a stub; every call has its own,
  // which knows where to come back to.
  std::string far_stub(const std::string& label, bool call, int from, int to) {
    for (const auto& f : plan_.far) {
      if (!call && !f.call && f.label == label && f.from_bank == from) return f.stub;
    }
    plan_.far.push_back({"vx_far_" + std::to_string(plan_.far.size()), label, from, to, call});
    return plan_.far.back().stub;
  }

  std::string rewritten() const {
    auto edits = edits_;
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    std::string out;
    std::size_t at = 0;
    for (const auto& e : edits) {
      out.append(source_.substr(at, e.begin - at));
      out += e.text;
      at = e.end;
    }
    out.append(whole_.substr(at));
    return out;
  }

  std::string_view whole_;   // as given
  std::string_view source_;  // what the compiler reads of it
  BankPlan plan_;
  int bank_ = 1;
  bool in_block_ = false;
  int open_loops_ = 0;  // for statements above without their next
  std::string label_;
  std::vector<Reference> references_;
  std::vector<TableUse> uses_;
  std::vector<std::string> use_names_;
  std::unordered_map<std::string, std::size_t> use_name_index_;
  std::map<std::string, int> table_bank_;  // data table -> its bank
  std::vector<Edit> edits_;
};

}  // namespace

BankPlan plan_banks(std::string_view source) { return Planner(source).run(); }

}  // namespace vexmor::tools
