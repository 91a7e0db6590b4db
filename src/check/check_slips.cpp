// Slips that compile into something other than the program reads, with no
// error from the compiler or the assembler: each gets a warning that says
// what will happen and how to write what was meant.
#include <algorithm>
#include <cctype>

#include "checker.h"
#include "program_checker.h"

namespace vexmor::check {
namespace {

using dialect::Statement;


// The bytes of one line of a data table (".byte 1, 2, $ff"), up to a
// comment.
int values_in(std::string_view line) {
  line = line.substr(0, line.find(';'));
  if (line.find_first_not_of(" \t") == std::string_view::npos) return 0;
  return 1 + static_cast<int>(std::count(line.begin(), line.end(), ','));
}

}  // namespace

// The size of every data table, from its block's lines.
void ProgramChecker::measure_data_tables() {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (kinds_[i] != LineKind::block_content) continue;
    const int opened = block_starts_[i] - 1;
    const Words words = split_words(lines_[static_cast<std::size_t>(opened)]);
    const WordSpan statements = lines_[static_cast<std::size_t>(opened)][0] != ' ' ? WordSpan(words).subspan(1)
                                                                                  : WordSpan(words);
    for (const WordSpan s : statements_of(statements)) {
      const auto* k = keyword_of(s);
      if (k && k->statement == Statement::data && s.size() > 1) data_sizes_[s[1].text] += values_in(lines_[i]);
    }
  }
}

// table[5] past a table's last byte reads whatever the cartridge holds
// after it.
void ProgramChecker::check_data_index(const Word& w) {
  const auto open = w.text.find('[');
  if (open == std::string::npos || w.text.back() != ']') return;
  const auto table = data_sizes_.find(w.text.substr(0, open));
  if (table == data_sizes_.end()) return;
  const std::string index = w.text.substr(open + 1, w.text.size() - open - 2);
  const long at = constant_value(index);
  const int size = table->second;
  if (at < 0 || at < size) return;
  report(Severity::warning, w.column,
         "the data table " + quoted(table->first) + " has " + std::to_string(size) +
             (size == 1 ? " byte" : " bytes") + (size > 0 ? " (" + table->first + "[0] to " + table->first + "[" +
                                                             std::to_string(size - 1) + "])"
                                                       : "") +
             ", so " + quoted(w.text) + " reads whatever the cartridge holds after it; use an index below " +
             std::to_string(size) + ", or add the bytes to the table");
}

// score = score + v: the score's bytes are decimal digits, two a byte, and
// so is what is added to them.
void ProgramChecker::check_score_addend(const Word& op, const Word& v) {
  if ((op.text != "+" && op.text != "-") || is_number(v.text) || v.text.empty() ||
      !(std::isalpha(static_cast<unsigned char>(v.text[0])) || v.text[0] == '_')) {
    return;
  }
  const std::string verb = op.text == "+" ? "adds" : "subtracts";
  report(Severity::warning, v.column,
         quoted(v.text) + " is " + (op.text == "+" ? "added to" : "subtracted from") +
             " the score as two decimal digits, one in each half of the byte: a value of 20 ($14) " + verb +
             " 14, and values whose halves pass 9 give no number at all; " + verb +
             " a number ('score = score " + op.text + " 20'), or keep " + quoted(v.text) +
             " in decimal digits (" + quoted(v.text + " = $20") + " for 20)");
}

// dim scorex = a: the compiler takes any name that begins with "score" for
// the score.
void ProgramChecker::check_score_name(const Word& name) {
  if (!begins(name.text, "score") || name.text == "score" || name.text == "scorecolor") return;
  report(Severity::warning, name.column,
         quoted(name.text) + " begins with 'score', so an assignment to it changes the score itself, not the "
                             "variable; choose a name that does not begin with 'score', e.g. " +
             quoted("my" + name.text));
}

// collision(a,b) holds while the two are apart.
void ProgramChecker::check_collision_sense(const Word& w) {
  if (w.text[0] == '!') return;
  const auto comma = w.text.find(','), close = w.text.find(')');
  const std::string first = w.text.substr(10, comma - 10), second = w.text.substr(comma + 1, close - comma - 1);
  report(Severity::warning, w.column,
         quoted(w.text) + " without '!' holds while " + first + " and " + second +
             " are apart, not when they touch; for a touch write " + quoted("!" + w.text));
}

// `end` in the first column outside a block is the label of an empty line.
bool ProgramChecker::check_end_label(const Word& label, WordSpan rest) {
  if (label.text != "end") return false;
  report(Severity::warning, 1,
         "no block is open here, so 'end' in the first column is read as the label of a line that does " +
             std::string(rest.empty() ? "nothing" : "the rest") +
             "; remove it (a program needs no 'end'), or close the block that should end here");
  return true;
}

}  // namespace vexmor::check
