// Lines that run into a subroutine: a gosub's target, or the line the
// kernel calls once a frame, reached by the line before it instead of by
// a call. Its `return` then finds no return address and the program runs
// wild, which is hard to see in the picture and easy to see in the text.
#include <algorithm>
#include <map>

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

// True when control never goes on past the line's last statement.
bool ends_in_a_jump(WordSpan statements) {
  const auto all = statements_of(statements);
  if (all.empty()) return false;
  const WordSpan last = all.back();
  const auto* k = keyword_of(last);
  if (!k) return false;
  return k->statement == Statement::goto_ || k->statement == Statement::return_ ||
         k->statement == Statement::on_goto;
}

bool is_remark_only(WordSpan statements) {
  const auto all = statements_of(statements);
  return std::all_of(all.begin(), all.end(), [](WordSpan s) {
    const auto* k = keyword_of(s);
    return k && k->statement == Statement::rem;
  });
}

}  // namespace

// Whether the lines from `first` on, run straight on, reach a `return`
// (also one in a then-part) before a goto takes control elsewhere.
bool ProgramChecker::reaches_return(int first) const {
  for (int i = first; i < static_cast<int>(lines_.size()); ++i) {
    if (kinds_[i] != LineKind::statements || lines_[i].empty()) continue;
    const Words words = split_words(lines_[i]);
    const WordSpan statements = statement_words(lines_[i], words);
    if (!statements.empty() && statements[0].text == dialect::kBankWord) return false;
    for (const WordSpan s : statements_of(statements)) {
      const auto* k = keyword_of(s);
      if (!k) continue;
      switch (k->statement) {
        case Statement::return_: return true;
        case Statement::goto_:
        case Statement::on_goto:
        case Statement::asm_: return false;  // an asm block may jump anywhere
        case Statement::if_: {
          bool returns = false;
          each_statement(s, [&](WordSpan inner) {
            const auto* ik = keyword_of(inner);
            returns = returns || (ik && ik->statement == Statement::return_);
          });
          if (returns) return true;
          break;
        }
        default: break;
      }
    }
  }
  return false;
}

void ProgramChecker::check_falls_into_subroutines() {
  // Every subroutine and the line that first calls it.
  std::map<std::string, int, std::less<>> called;
  std::map<std::string, int, std::less<>> label_lines;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (kinds_[i] != LineKind::statements || lines_[i].empty()) continue;
    const Words words = split_words(lines_[i]);
    if (words.empty()) continue;
    if (lines_[i][0] != ' ') label_lines.emplace(words[0].text, static_cast<int>(i));
    each_statement(statement_words(lines_[i], words), [&](WordSpan s) {
      const auto* k = keyword_of(s);
      if (k && k->statement == Statement::gosub && s.size() > 1) called.emplace(s[1].text, static_cast<int>(i) + 1);
    });
  }
  if (label_lines.count(dialect::kFrameHook)) called.emplace(std::string(dialect::kFrameHook), 0);

  for (const auto& [label, caller] : called) {
    const auto at = label_lines.find(label);
    if (at == label_lines.end()) continue;  // the jump check says so
    // The nearest line before it with code: blocks are passed over (data
    // and sprite tables are jumped around), an asm block may end in a jump
    // of its own, and a bank line starts another bank.
    int i = at->second - 1;
    bool unknown = false;
    for (; i >= 0; --i) {
      if (kinds_[i] == LineKind::block_end || kinds_[i] == LineKind::block_content) {
        const int opened = block_starts_[i] - 1;
        const Words words = split_words(lines_[opened]);
        bool assembly = false;
        each_statement(statement_words(lines_[opened], words), [&](WordSpan s) {
          const auto* k = keyword_of(s);
          assembly = assembly || (k && k->statement == Statement::asm_);
        });
        if (assembly) unknown = true;
        i = opened;  // the block's own line, looked at next
        if (unknown) break;
        continue;
      }
      if (lines_[i].empty()) continue;
      const Words words = split_words(lines_[i]);
      const WordSpan statements = statement_words(lines_[i], words);
      if (!statements.empty() && statements[0].text == dialect::kBankWord) unknown = true;
      if (unknown || !is_remark_only(statements)) break;
    }
    if (unknown) continue;
    if (i >= 0) {
      const Words words = split_words(lines_[i]);
      if (ends_in_a_jump(statement_words(lines_[i], words))) continue;
    }
    if (!reaches_return(at->second)) continue;  // a loop that never returns this way
    line_ = at->second + 1;
    const std::string by = caller > 0 ? "the subroutine called on line " + std::to_string(caller)
                                      : "the line the kernel calls once a frame";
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
