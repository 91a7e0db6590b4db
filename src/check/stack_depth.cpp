// The program's worst stack depth, worked out from its text: each gosub
// level, the kernel routines each level calls, drawscreen and the vblank
// line it calls, and what that calls. A chain that needs more than the
// kernel's 13 bytes overwrites the RAM below the stack (scorecolor and the
// register copies) without a word, so it is an error naming the chain's
// lines; a gosub that can reach itself has no fixed depth, a warning naming
// the cycle. The figures are the ones emulator.stack_depth measures in
// Stella. Only what surely runs counts: an asm block's calls are not read,
// and a playfield statement with constant arguments is stores, no call.
#include <algorithm>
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
constexpr int kFarSwitch = 4;    // a far gosub, for a moment while it switches banks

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

// The bytes a kernel routine that statement `s` calls takes, or 0.
int routine_bytes(WordSpan s, const dialect::StatementKeyword* k, std::string_view line) {
  if (!k) {
    for (const auto& w : s) {
      if (begins(w.text, "rand")) return kCall;  // a value of randomize
    }
    return 0;
  }
  switch (k->statement) {
    case Statement::pfpixel: return compiles_to_stores(s, line) ? 0 : kCall;
    case Statement::pfhline:
    case Statement::pfvline: return compiles_to_stores(s, line) ? 0 : kLineRoutine;
    case Statement::pfscroll: return kScroll;
    default: return 0;
  }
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
  for (int i = 0; i < count; ++i) {
    if (kinds_[static_cast<std::size_t>(i)] == LineKind::statements) words_of[static_cast<std::size_t>(i)] = split_words(lines_[static_cast<std::size_t>(i)]);
  }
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

  // The deepest chain among the statements `words` of line `i`.
  std::function<Chain(int, WordSpan)> line_chain = [&](int i, WordSpan words) -> Chain {
    Chain best;
    auto consider = [&](Chain c) {
      if (bytes_of(c) > bytes_of(best)) best = std::move(c);
    };
    for (const WordSpan s : statements_of(words)) {
      const auto* k = keyword_of(s);
      if (k && k->statement == Statement::rem) continue;
      if (k && k->statement == Statement::if_) {
        const auto then = then_position(s);
        if (then + 1 < s.size()) consider(line_chain(i, s.subspan(then + 1)));
        for (std::size_t w = 1; w < std::min(then, s.size()); ++w) {
          const std::string test = s[w].text.substr(s[w].text[0] == '!' ? 1 : 0);
          if (begins(test, "joy") || begins(test, "switch") || test == "pfhit") consider({{i + 1, test, kCall}});
        }
        continue;
      }
      if (k && k->statement == Statement::gosub && s.size() >= 2) {
        const std::string& target = s[1].text;
        const bool far = s.size() >= 3 && is_bank_suffix(s[2].text);
        const auto at = label_lines_.find(target);
        const int entry = at == label_lines_.end() ? -1 : first_code(at->second);
        Chain c = call(entry < 0 ? -1 : entry, i, "gosub " + target, kCall, target);
        if (far && bytes_of(c) < kFarSwitch) c.front().bytes = kFarSwitch;
        consider(std::move(c));
        continue;
      }
      if (k && k->statement == Statement::drawscreen) {
        Chain c{{i + 1, "drawscreen", kCall}};
        if (hook != label_lines_.end()) {
          const int entry = first_code(hook->second);
          Chain below = call(entry < 0 ? -1 : entry, hook->second, "the vblank line", kCall, std::string(dialect::kFrameHook));
          c.insert(c.end(), below.begin(), below.end());
        }
        consider(std::move(c));
        continue;
      }
      if (const int bytes = routine_bytes(s, k, lines_[static_cast<std::size_t>(i)])) consider({{i + 1, s[0].text, bytes}});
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
