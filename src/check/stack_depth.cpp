// The program's worst stack depth, worked out from its text: each gosub
// level, the kernel routines each level calls (also from an asm block's
// jsr), drawscreen and the vblank line it calls, and what that calls, with
// what a call from another bank adds. A chain that needs more than the
// kernel's 13 bytes overwrites the RAM below the stack (scorecolor and the
// register copies) without a word, so it is an error naming the chain's
// lines; a gosub that can reach itself has no fixed depth, a warning naming
// the cycle. The figures are the ones emulator.stack_depth measures in
// Stella. Only what surely runs counts: an asm block's jumps are not
// followed, and a playfield statement with constant arguments is stores,
// no call.
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "program_checker.h"

namespace vexmor::check {
namespace {

using dialect::Statement;

constexpr int kStackBytes = 13;  // $F3-$FF
constexpr int kCall = 2;         // a jsr's return address: a gosub, a routine, drawscreen's hook call
constexpr int kLineRoutine = 5;  // pfhline and pfvline, which call pfpixel
constexpr int kScroll = 3;       // pfscroll
// Between banks (banked_start.asm): a far gosub pushes its way back and the
// callee's address, and the switch pulls the address, so the callee runs 2
// bytes down, as after a jsr, and the switch needs 4 for a moment. A kernel
// call from another bank (jsr vx_far_NAME) and the vblank line in another
// bank (drawscreen's jsr to its far call) push the same 4 after their jsr:
// the routine runs with the way back, 2 bytes more than near, and the
// switch needs 6 for a moment. A far goto pushes its target for a moment.
constexpr int kFarGosub = 4;
constexpr int kWayBack = 2;
constexpr int kFarCall = kCall + 4;
constexpr int kFarGoto = 2;

// One link of a chain: the line (1-based), what it calls and the bytes it adds.
struct Link {
  int line;
  std::string what;
  int bytes;
};
using Chain = std::vector<Link>;

int bytes_of(const Chain& chain) {
  int total = 0;
  for (const auto& link : chain) total += link.bytes;
  return total;
}

// What a call of kernel routine `name` (its label, as an asm block's jsr
// names it) takes of the stack, or 0 for no routine.
int routine_bytes(std::string_view name) {
  if (name == "pfhline" || name == "pfvline") return kLineRoutine;
  if (name == "pfscroll") return kScroll;
  const auto& tests = dialect::kKernelTests;
  const bool test = std::find(std::begin(tests), std::end(tests), name) != std::end(tests);
  return test || name == "pfpixel" || name == "randomize" || name == "vx_multiply" || name == "vx_divide" ? kCall : 0;
}

// The routine that statement `s` calls ("" for none): a playfield
// statement's, or randomize for a value of rand.
std::string_view routine_of(WordSpan s, const dialect::StatementKeyword* k, std::string_view line) {
  if (!k) {
    for (const auto& w : s) {
      if (begins(w.text, "rand")) return "randomize";
    }
    return "";
  }
  switch (k->statement) {
    case Statement::pfpixel: return compiles_to_stores(s, line) ? "" : "pfpixel";
    case Statement::pfhline: return compiles_to_stores(s, line) ? "" : "pfhline";
    case Statement::pfvline: return compiles_to_stores(s, line) ? "" : "pfvline";
    case Statement::pfscroll: return "pfscroll";
    default: return "";
  }
}

// A chain's first link made a call between banks: `way_back` bytes more
// while the callee runs, and at least `peak` in all while it switches.
void make_far(Chain& chain, int way_back, int peak, const std::string& note) {
  chain.front().bytes += way_back;
  chain.front().bytes += std::max(0, peak - bytes_of(chain));
  chain.front().what += note;
}

std::string from_bank(int bank) { return " from bank " + std::to_string(bank); }

// The operand of each jsr in asm line `text` (before its comment).
std::vector<std::string> jsr_targets(std::string_view text) {
  text = text.substr(0, text.find(';'));
  std::vector<std::string> words, targets;
  std::size_t i = 0;
  while (i < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    const std::size_t end = std::min(text.find_first_of(" \t", i), text.size());
    words.emplace_back(text.substr(i, end - i));
    i = end;
  }
  for (std::size_t w = 0; w + 1 < words.size(); ++w) {
    if (lower(words[w]) == "jsr") targets.push_back(words[w + 1]);
  }
  return targets;
}

}  // namespace

void ProgramChecker::check_stack_depth() {
  const std::vector<int> next = code_lines();
  const LineExits exits = line_exits(next);
  const int count = static_cast<int>(lines_.size());
  std::vector<std::vector<int>> leads_to(static_cast<std::size_t>(count));
  for (int to = 0; to < count; ++to) {
    for (const int from : exits.comes_from[static_cast<std::size_t>(to)]) leads_to[static_cast<std::size_t>(from)].push_back(to);
  }
  auto first_code = [&](int line_index) { return line_index < count ? next[static_cast<std::size_t>(line_index)] : kEnd; };
  const auto hook = label_lines_.find(dialect::kFrameHook);

  std::map<int, Chain> deepest;  // by the entry's line index
  std::vector<Words> words_of(static_cast<std::size_t>(count));
  std::vector<int> bank_of(static_cast<std::size_t>(count), 1);  // `bank N` lines start bank N
  for (int i = 0, bank = 1; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (kinds_[at] == LineKind::statements) {
      words_of[at] = split_words(lines_[at]);
      const WordSpan rest = !words_of[at].empty() && lines_[at][0] != ' ' ? WordSpan(words_of[at]).subspan(1) : WordSpan(words_of[at]);
      if (rest.size() == 2 && rest[0].text == dialect::kBankWord && constant_value(rest[1].text) > 1) {
        bank = static_cast<int>(constant_value(rest[1].text));
      }
    }
    bank_of[at] = bank;
  }
  auto bank_of_label = [&](const std::string& label) {
    const auto at = label_lines_.find(label);
    return at == label_lines_.end() ? 0 : bank_of[static_cast<std::size_t>(at->second)];
  };
  struct Active {
    int line;            // the line index of the call
    std::string what;    // what it calls, as a message says it
    std::string target;  // the label it calls
  };
  std::vector<Active> active;  // the calls being followed
  std::set<std::string> cycles_reported;

  std::function<Chain(int)> deepest_from;
  // The deepest chain of a call into the line at index `entry`.
  auto call = [&](int entry, int line, const std::string& what, int bytes, const std::string& target) -> Chain {
    Chain chain{{line + 1, what, bytes}};
    if (entry < 0) return chain;
    const auto on_stack = std::find_if(active.begin(), active.end(), [&](const auto& a) { return a.target == target; });
    if (on_stack != active.end()) {
      // The cycle: the calls after the one into `target`, then this one.
      std::string cycle;
      for (auto a = on_stack + 1; a != active.end(); ++a) cycle += "line " + std::to_string(a->line + 1) + " " + a->what + ", ";
      cycle += "line " + std::to_string(line + 1) + " " + what;
      // drawscreen reached from its own vblank line is another fault (that
      // line does not return), said elsewhere.
      if (target != dialect::kFrameHook && cycles_reported.insert(target).second) {
        const int saved = line_;
        line_ = line + 1;
        report(Severity::warning, 0,
               "gosub " + target + " can reach itself (" + cycle +
                   "): a recursive gosub has no fixed stack depth, and each round takes 2 more of the 13 bytes of "
                   "the stack; make sure it stops within a few rounds, or loop with goto instead");
        line_ = saved;
      }
      return chain;
    }
    active.push_back({line, what, target});
    const Chain below = deepest_from(entry);
    active.pop_back();
    chain.insert(chain.end(), below.begin(), below.end());
    return chain;
  };
  auto gosub = [&](int i, const std::string& what, const std::string& target) {
    const auto at = label_lines_.find(target);
    return call(at == label_lines_.end() ? -1 : first_code(at->second), i, what, kCall, target);
  };
  // drawscreen called from line `i`, and the vblank line it calls.
  auto drawscreen = [&](int i, const std::string& what) {
    Chain c{{i + 1, what, kCall}};
    if (hook != label_lines_.end()) {
      const int entry = first_code(hook->second);
      Chain below = call(entry < 0 ? -1 : entry, hook->second, "the vblank line", kCall, std::string(dialect::kFrameHook));
      if (const int bank = bank_of[static_cast<std::size_t>(hook->second)]; bank != 1) make_far(below, kWayBack, kFarCall, from_bank(bank));
      c.insert(c.end(), below.begin(), below.end());
    }
    if (const int bank = bank_of[static_cast<std::size_t>(i)]; bank != 1) make_far(c, kWayBack, kFarCall, from_bank(bank));
    return c;
  };
  // A kernel routine called from line `i`.
  auto routine = [&](int i, const std::string& what, int bytes) {
    Chain c{{i + 1, what, bytes}};
    if (const int bank = bank_of[static_cast<std::size_t>(i)]; bank != 1) make_far(c, kWayBack, kFarCall, from_bank(bank));
    return c;
  };
  // A goto (or a then-part's label) from line `i` into another bank.
  auto jump = [&](int i, WordSpan target) {
    const bool lone = target.size() == 1 || (target.size() == 2 && is_bank_suffix(target[1].text));
    const int to = lone ? bank_of_label(target[0].text) : 0;
    if (to == 0 || to == bank_of[static_cast<std::size_t>(i)]) return Chain{};
    return Chain{{i + 1, "goto " + target[0].text + " " + std::string(dialect::kBankWord) + std::to_string(to), kFarGoto}};
  };
  // The calls of the asm block that line `i` opens: a jsr to a kernel
  // routine or to a line's label.
  auto asm_calls = [&](int i, const std::function<void(Chain)>& consider) {
    for (int j = i + 1; j < count && block_starts_[static_cast<std::size_t>(j)] == i + 1; ++j) {
      if (kinds_[static_cast<std::size_t>(j)] != LineKind::block_content) continue;
      for (const std::string& target : jsr_targets(lines_[static_cast<std::size_t>(j)])) {
        const std::string label = target[0] == '.' ? target.substr(1) : target;
        const std::string what = "jsr " + target;
        if (label_lines_.count(label) && label != dialect::kFrameHook) {
          consider(gosub(j, what, label));
        } else if (target == "drawscreen") {
          consider(drawscreen(j, what));
        } else if (const int bytes = routine_bytes(target)) {
          consider(routine(j, what, bytes));
        }
      }
    }
  };

  // The deepest chain among the statements `words` of line `i`.
  std::function<Chain(int, WordSpan)> line_chain = [&](int i, WordSpan words) -> Chain {
    Chain best;
    const std::function<void(Chain)> consider = [&](Chain c) {
      if (bytes_of(c) > bytes_of(best)) best = std::move(c);
    };
    for (const WordSpan s : statements_of(words)) {
      const auto* k = keyword_of(s);
      if (k && k->statement == Statement::rem) continue;
      if (k && k->statement == Statement::if_) {
        const auto then = then_position(s);
        if (then + 1 < s.size()) {
          const WordSpan t = s.subspan(then + 1);
          const std::size_t else_at = else_position(t);
          for (const WordSpan part : {t.first(else_at), else_at < t.size() ? t.subspan(else_at + 1) : WordSpan()}) {
            consider(line_chain(i, part));
            consider(jump(i, part));
          }
        }
        for (std::size_t w = 1; w < std::min(then, s.size()); ++w) {
          const std::string test = s[w].text.substr(s[w].text[0] == '!' ? 1 : 0);
          if (begins(test, "joy") || begins(test, "switch") || test == "pfhit") consider(routine(i, test, kCall));
        }
        continue;
      }
      if (k && k->statement == Statement::goto_ && s.size() >= 2) {
        consider(jump(i, s.subspan(1)));
        continue;
      }
      if (k && k->statement == Statement::gosub && s.size() >= 2) {
        const std::string& target = s[1].text;
        const bool suffix = s.size() >= 3 && is_bank_suffix(s[2].text);
        const int to = label_lines_.count(target) ? bank_of_label(target) : suffix ? bank_suffix(s[2].text) : 0;
        Chain c = gosub(i, "gosub " + target, target);
        if (to != 0 && to != bank_of[static_cast<std::size_t>(i)]) {
          make_far(c, 0, kFarGosub, " " + std::string(dialect::kBankWord) + std::to_string(to));
        }
        consider(std::move(c));
        continue;
      }
      if (k && k->statement == Statement::drawscreen) {
        consider(drawscreen(i, "drawscreen"));
        continue;
      }
      if (k && k->statement == Statement::asm_) {
        asm_calls(i, consider);
        continue;
      }
      const std::string_view name = routine_of(s, k, lines_[static_cast<std::size_t>(i)]);
      if (const int bytes = name.empty() ? 0 : routine_bytes(name)) consider(routine(i, k ? s[0].text : "rand", bytes));
    }
    return best;
  };

  deepest_from = [&](int entry) -> Chain {
    if (const auto known = deepest.find(entry); known != deepest.end()) return known->second;
    Chain best;
    std::vector<char> seen(static_cast<std::size_t>(count), 0);
    std::vector<int> todo{entry};
    while (!todo.empty()) {
      const int i = todo.back();
      todo.pop_back();
      if (i < 0 || seen[static_cast<std::size_t>(i)]) continue;
      seen[static_cast<std::size_t>(i)] = 1;
      const Words& words = words_of[static_cast<std::size_t>(i)];
      const bool labelled = !words.empty() && lines_[static_cast<std::size_t>(i)][0] != ' ';
      Chain c = line_chain(i, labelled ? WordSpan(words).subspan(1) : WordSpan(words));
      if (bytes_of(c) > bytes_of(best)) best = std::move(c);
      for (const int to : leads_to[static_cast<std::size_t>(i)]) todo.push_back(to);
    }
    deepest[entry] = best;
    return best;
  };

  const Chain worst = deepest_from(first_code(0));
  if (bytes_of(worst) <= kStackBytes) return;
  std::string links;
  for (const auto& link : worst) {
    links += (links.empty() ? "" : ", ") + std::string("line ") + std::to_string(link.line) + " " + link.what + " (" +
             std::to_string(link.bytes) + ")";
  }
  line_ = worst.front().line;
  report(Severity::error, 0,
         "these calls need " + std::to_string(bytes_of(worst)) + " bytes of stack and the kernel's stack holds " +
             std::to_string(kStackBytes) + ": " + links +
             "; the rest would overwrite scorecolor and the register copies below it. Call less deeply: make a "
             "subroutine's code part of its caller, or move a call up a level");
}

}  // namespace vexmor::check
