// Subroutines (a gosub's target, or the line the kernel calls once a
// frame) entered without a call, or left without a return: a `return`
// reached by running on from the line before finds no way back, and a call
// that never returns leaves its way back on the stack. Either makes the
// program run wild, which is hard to see in the picture and easy to see in
// the text.
#include <algorithm>
#include <map>
#include <set>

#include "program_checker.h"

namespace vexmor::check {
namespace {

using dialect::Statement;

// The statements of a line's words, then-parts included.
void each_statement(WordSpan words, const auto& visit) {
  for (const WordSpan s : statements_of(words)) {
    visit(s);
    const auto* k = keyword_of(s);
    if (k && k->statement == Statement::if_) {
      const auto then = then_position(s);
      if (then + 1 < s.size()) each_statement(s.subspan(then + 1), visit);
    }
  }
}

// The statements of a line, without its label.
WordSpan statement_words(std::string_view text, const Words& words) {
  return text[0] != ' ' && !words.empty() ? WordSpan(words).subspan(1) : WordSpan(words);
}

// True when control does not go on past the line's last statement (an
// on ... goto is taken to cover every value it is given).
bool ends_in_a_jump(WordSpan statements) {
  const auto all = statements_of(statements);
  if (all.empty()) return false;
  const WordSpan last = all.back();
  const auto* k = keyword_of(last);
  if (k && k->statement == Statement::if_) {
    // With an else, the line goes on only when neither part jumps away.
    const WordSpan rest = last.subspan(std::min(then_position(last) + 1, last.size()));
    const std::size_t else_at = else_position(rest);
    if (else_at >= rest.size()) return false;
    auto jumps = [](WordSpan part) {
      return (part.size() == 1 && !keyword_of(part)) || (!part.empty() && ends_in_a_jump(part));
    };
    return jumps(rest.first(else_at)) && jumps(rest.subspan(else_at + 1));
  }
  if (!k) return false;
  return k->statement == Statement::goto_ || k->statement == Statement::return_ ||
         k->statement == Statement::on_goto;
}

// A line that control passes through untouched: remarks, and the opening
// line of a data table or a sprite, whose code jumps over the table.
bool passes_through(WordSpan statements) {
  const auto all = statements_of(statements);
  return std::all_of(all.begin(), all.end(), [](WordSpan s) {
    const auto* k = keyword_of(s);
    return k && (k->statement == Statement::rem || k->statement == Statement::data ||
                 k->statement == Statement::player0 || k->statement == Statement::player1);
  });
}

// What one statement does to where the program goes: a return, a goto to
// a label (near or far), a jump the text does not tell (on ... goto, asm),
// or nothing.
struct StatementExit {
  enum Kind { none, returns, jumps, unknown } kind = none;
  std::string_view label = {};
};

StatementExit exit_of(WordSpan s) {
  const auto* k = keyword_of(s);
  if (!k) return {};
  if (k->statement == Statement::return_) return {StatementExit::returns};
  // A far goto ("goto 10 bank1") reaches its label as a near one does:
  // labels are the program's, whichever bank holds them.
  const bool far = s.size() == 3 && is_bank_suffix(s[2].text);
  if (k->statement == Statement::goto_ && (s.size() == 2 || far)) return {StatementExit::jumps, s[1].text};
  if (k->statement == Statement::goto_ || k->statement == Statement::on_goto || k->statement == Statement::asm_) {
    return {StatementExit::unknown};
  }
  return {};
}

// False for a line that surely runs on to the next: most lines, which are
// then not cut into words at all.
bool may_change_flow(std::string_view line) {
  for (const std::string_view word : {std::string_view("goto"), std::string_view("return"), std::string_view("if"),
                                      std::string_view("asm"), dialect::kBankWord}) {
    if (line.find(word) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

// The first line with code from each line on: data and sprite blocks are
// passed over (their tables are jumped around), an asm block may jump
// anywhere (kAsm), and past the last line is kEnd.
std::vector<int> ProgramChecker::code_lines() const {
  const int count = static_cast<int>(lines_.size());
  std::vector<int> next(count + 1, kEnd);
  for (int i = count - 1; i >= 0; --i) {
    if (kinds_[i] != LineKind::statements) {
      next[i] = opens_asm(block_starts_[i] - 1) ? kAsm : next[i + 1];
    } else {
      next[i] = lines_[i].empty() ? next[i + 1] : i;
    }
  }
  return next;
}

// Where line `i` (a line with code) leads: through each goto and each
// then-part's jump, and on past a condition.
void ProgramChecker::add_exits(int i, const std::vector<int>& next, LineExits& exits) const {
  auto lead = [&](int target) {
    if (target == kAsm) {
      exits.unknown[i] = 1;
    } else if (target == kEnd) {
      exits.ends[i] = 1;
    } else {
      exits.comes_from[target].push_back(i);
    }
  };
  auto jump_to = [&](std::string_view label) {
    const auto target = label_lines_.find(label);
    if (target == label_lines_.end()) {
      exits.unknown[i] = 1;  // the jump check reports it
    } else {
      lead(next[target->second]);
    }
  };
  if (!may_change_flow(lines_[i])) {
    lead(next[i + 1]);
    return;
  }
  const Words words = split_words(lines_[i]);
  const WordSpan statements = statement_words(lines_[i], words);
  if (!statements.empty() && statements[0].text == dialect::kBankWord) {
    exits.unknown[i] = 1;
    return;
  }
  for (const WordSpan s : statements_of(statements)) {
    const StatementExit exit = exit_of(s);
    if (exit.kind == StatementExit::returns) {
      exits.returns[i] = 1;
      return;
    }
    if (exit.kind == StatementExit::unknown) {
      exits.unknown[i] = 1;
      return;
    }
    if (exit.kind == StatementExit::jumps) {
      jump_to(exit.label);
      return;
    }
    const auto* k = keyword_of(s);
    if (!k || k->statement != Statement::if_) continue;
    const auto then = then_position(s);
    if (then + 1 >= s.size()) continue;
    const WordSpan rest = s.subspan(then + 1);
    const std::size_t else_at = else_position(rest);
    // The then-part, and the else-part when there is one.
    for (const WordSpan part : {rest.first(else_at), else_at < rest.size() ? rest.subspan(else_at + 1) : WordSpan{}}) {
      if (part.empty()) continue;
      if (!keyword_of(part) && (part.size() == 1 || part[1].text != "=")) {
        if (part.size() == 1 || (part.size() == 2 && is_bank_suffix(part[1].text))) {
          jump_to(part[0].text);  // near or far
        } else {
          exits.unknown[i] = 1;  // more words after the label
        }
        continue;
      }
      // A then- or else-part's statements: the line goes on past them all the same.
      for (const WordSpan inner : statements_of(part)) {
        const StatementExit then_exit = exit_of(inner);
        if (then_exit.kind == StatementExit::returns) exits.returns[i] = 1;
        if (then_exit.kind == StatementExit::unknown) exits.unknown[i] = 1;
        if (then_exit.kind == StatementExit::jumps) jump_to(then_exit.label);
      }
    }
  }
  lead(next[i + 1]);
}

// Where every line with code leads.
ProgramChecker::LineExits ProgramChecker::line_exits(const std::vector<int>& next) const {
  const std::size_t count = lines_.size();
  LineExits exits{std::vector<std::vector<int>>(count), std::vector<char>(count, 0), std::vector<char>(count, 0),
                  std::vector<char>(count, 0)};
  for (int i = 0; i < static_cast<int>(count); ++i) {
    if (next[static_cast<std::size_t>(i)] == i) add_exits(i, next, exits);
  }
  return exits;
}

// Every line from which some path leads to a line marked in `from`.
std::vector<char> ProgramChecker::reaching(const std::vector<char>& from, const LineExits& exits) {
  std::vector<char> reached(from);
  std::vector<int> todo;
  for (int i = 0; i < static_cast<int>(from.size()); ++i) {
    if (from[i]) todo.push_back(i);
  }
  while (!todo.empty()) {
    const int at = todo.back();
    todo.pop_back();
    for (const int before : exits.comes_from[at]) {
      if (!reached[before]) {
        reached[before] = 1;
        todo.push_back(before);
      }
    }
  }
  return reached;
}

// Where each line leads, along every path. Flow::returns when some path
// reaches a `return`; otherwise Flow::unknown when some path goes where the
// text does not tell (on ... goto, asm, a far jump, another bank), and
// Flow::never_returns when every path loops back or runs off the end of the
// program. Worked out for all lines at once, backwards from the returns, so
// any number of subroutines costs one pass over the program.
std::vector<ProgramChecker::Flow> ProgramChecker::flows() const {
  const int count = static_cast<int>(lines_.size());
  const std::vector<int> next = code_lines();
  const LineExits exits = line_exits(next);
  const std::vector<char> to_return = reaching(exits.returns, exits);
  const std::vector<char> to_unknown = reaching(exits.unknown, exits);
  std::vector<Flow> flow(count, Flow::never_returns);
  for (int i = 0; i < count; ++i) {
    const int at = next[i];
    if (at == kAsm) {
      flow[i] = Flow::unknown;
    } else if (at != kEnd) {
      flow[i] = to_return[at] ? Flow::returns : to_unknown[at] ? Flow::unknown : Flow::never_returns;
    }
  }
  return flow;
}

void ProgramChecker::check_falls_into_subroutines() {
  // Every subroutine and the line that first calls it.
  std::map<std::string, int, std::less<>> called;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (kinds_[i] != LineKind::statements || lines_[i].find("gosub") == std::string_view::npos) continue;
    const Words words = split_words(lines_[i]);
    each_statement(statement_words(lines_[i], words), [&](WordSpan s) {
      const auto* k = keyword_of(s);
      if (k && k->statement == Statement::gosub && s.size() > 1) called.emplace(s[1].text, static_cast<int>(i) + 1);
    });
  }
  if (label_lines_.count(dialect::kFrameHook)) called.emplace(std::string(dialect::kFrameHook), 0);
  if (called.empty()) return;
  const std::vector<Flow> flows_of_lines = flows();

  for (const auto& [label, caller] : called) {
    const auto at = label_lines_.find(label);
    if (at == label_lines_.end()) continue;  // the jump check says so
    // The nearest line before it that does something: blocks and remarks
    // are passed over (data and sprite tables are jumped around), an asm
    // block may end in a jump of its own, and a bank line starts another
    // bank.
    int i = at->second - 1;
    bool unknown = false;
    for (; i >= 0; --i) {
      if (kinds_[i] == LineKind::block_end || kinds_[i] == LineKind::block_content) {
        const int opened = block_starts_[i] - 1;
        if (opens_asm(opened)) {
          unknown = true;
          break;
        }
        i = opened + 1;  // the block's own line, looked at next
        continue;
      }
      if (lines_[i].empty()) continue;
      const Words words = split_words(lines_[i]);
      const WordSpan statements = statement_words(lines_[i], words);
      if (!statements.empty() && statements[0].text == dialect::kBankWord) unknown = true;
      if (unknown || !passes_through(statements)) break;
    }
    line_ = at->second + 1;
    const std::string by = caller > 0 ? "the subroutine called on line " + std::to_string(caller)
                                      : "the line the kernel calls once a frame";
    const Flow flow = flows_of_lines[at->second];
    if (flow == Flow::never_returns) {
      const std::string why = caller > 0 ? "a gosub leaves its way back on the stack each time, and repeated "
                                           "calls overflow it; jump there with 'goto', or end the subroutine "
                                           "with 'return'"
                                         : "the kernel's call never comes back and the program runs wild; end "
                                           "it with 'return'";
      report(Severity::warning, 1,
             by + " never reaches a 'return' (it loops, or runs on to the program's end): " + why);
      continue;
    }
    if (unknown || flow != Flow::returns) continue;
    if (i >= 0) {
      const Words words = split_words(lines_[i]);
      if (ends_in_a_jump(statement_words(lines_[i], words))) continue;
    }
    const std::string from = i >= 0 ? "line " + std::to_string(i + 1) + " runs on into " + by
                                    : "the program starts in " + by;
    const std::string fix = i >= 0 ? "end the line before it with a 'goto' (the main loop's 'goto', or one around "
                                     "the subroutine)"
                                   : "put the subroutine after the main loop";
    report(Severity::warning, 1,
           from + ", and its 'return' then has no gosub to return to: the program runs wild; " + fix);
  }
}

}  // namespace vexmor::check

namespace vexmor::check {

// A loop from which no path reaches drawscreen: no frame is drawn while it
// runs, and the picture rolls or goes black. A gosub, a return, an asm
// block and the program's end (after which the kernel draws on) all count
// as ways out, since the text does not tell where they lead.
void ProgramChecker::check_loops_without_drawscreen() {
  const std::vector<int> next = code_lines();
  const LineExits exits = line_exits(next);
  const int count = static_cast<int>(lines_.size());
  std::vector<char> way_out(static_cast<std::size_t>(count), 0);
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (next[at] != i) continue;
    way_out[at] = exits.returns[at] || exits.unknown[at] || exits.ends[at];
    const std::string_view text = lines_[at];
    if (way_out[at] || (text.find("drawscreen") == std::string_view::npos && text.find("gosub") == std::string_view::npos)) {
      continue;
    }
    const Words words = split_words(text);
    each_statement(statement_words(text, words), [&](WordSpan s) {
      const auto* k = keyword_of(s);
      if (k && (k->statement == Statement::drawscreen || k->statement == Statement::gosub)) way_out[at] = 1;
    });
  }
  const std::vector<char> drawn = reaching(way_out, exits);

  // The jumps back to an earlier line (or the same) inside such a loop.
  struct BackJump {
    int from, to, column;
  };
  std::vector<BackJump> jumps;
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (next[at] != i || drawn[at] || !may_change_flow(lines_[at])) continue;
    const Words words = split_words(lines_[at]);
    for (std::size_t j = 0; j + 1 < words.size(); ++j) {
      const bool go = words[j].text == "goto";
      if (!go && words[j].text != "then") continue;
      const auto target = label_lines_.find(words[j + 1].text);
      if (target == label_lines_.end()) continue;
      const int to = next[static_cast<std::size_t>(target->second)];
      if (to < 0 || to > i || drawn[static_cast<std::size_t>(to)]) continue;
      jumps.push_back({i, to, go ? words[j].column : words[j + 1].column});
    }
  }
  for (const BackJump& jump : jumps) {
    const bool inside_another = std::any_of(jumps.begin(), jumps.end(), [&](const BackJump& other) {
      return other.to <= jump.to && other.from >= jump.from && (other.to != jump.to || other.from != jump.from);
    });
    if (inside_another) continue;
    line_ = jump.from + 1;
    const std::string loop = jump.to == jump.from ? "this line jumps to itself and"
                                                  : "the loop from line " + std::to_string(jump.to + 1) + " to here";
    report(Severity::warning, jump.column,
           loop + " never reaches 'drawscreen': no frame is drawn while it runs, and the picture rolls or goes "
                  "black; put a 'drawscreen' in the loop (a program that should stop can run off its last line, "
                  "after which the kernel keeps drawing)");
  }
}

}  // namespace vexmor::check
