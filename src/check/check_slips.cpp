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

// A data row's values as the row writes them: parts between blanks and
// commas, a quoted text kept whole.
std::vector<std::string_view> row_values(std::string_view row) {
  std::vector<std::string_view> values;
  std::size_t at = 0;
  while ((at = row.find_first_not_of(" \t,", at)) != std::string_view::npos) {
    std::size_t end = at;
    while (end < row.size() && row[end] != ' ' && row[end] != '\t' && row[end] != ',') {
      if (row[end] == '"') end = std::min(row.find('"', end + 1), row.size() - 1);
      ++end;
    }
    values.push_back(row.substr(at, end - at));
    at = end;
  }
  return values;
}

}  // namespace

// A data row's values with blanks and no comma between them: the assembler
// would read them as one and fail on the data statement's line.
void ProgramChecker::check_data_row(std::string_view row) {
  const std::string_view values = row.substr(0, row.find(';'));
  for (std::size_t start = 0; start < values.size();) {
    const auto comma = std::min(values.find(',', start), values.size());
    const auto first = values.find_first_not_of(" \t", start);
    if (first < comma) {
      const auto last = values.find_last_not_of(" \t", comma - 1);
      const auto blank = values.find_first_of(" \t", first);
      if (blank < last) {
        std::string fixed;
        for (const std::string_view value : row_values(values)) fixed += (fixed.empty() ? "" : ", ") + std::string(value);
        report(Severity::error, static_cast<int>(first) + 1,
               "the bytes of a data row are separated by commas; write '" + fixed + "'");
        return;
      }
    }
    start = comma + 1;
  }
}

// A sprite row is one byte, the assembler's to read: a row of eight 0s and
// 1s without its '%' is a decimal (or octal) number far past a byte.
void ProgramChecker::check_sprite_row(std::string_view row) {
  const std::string_view text = row.substr(0, row.find(';'));
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return;
  const std::string value(text.substr(first, text.find_last_not_of(" \t") - first + 1));
  const long v = constant_value(value);
  if ((v >= 0 && v <= 255) || value == "end") return;  // an indented 'end' has a message of its own
  const bool bits = value.find_first_not_of("01") == std::string::npos;
  std::string message;
  if (bits && value.size() == 8) {
    message = "a sprite row is a byte in binary, with its '%': write '%" + value + "'";
  } else if (value[0] == '%') {
    message = quoted(value) + " is not a byte in binary: a row has eight digits, 0 for a dark pixel and 1 for a lit "
                              "one, as '%00111100'";
  } else {
    message = quoted(value) + " is not a byte: a sprite row is eight pixels in binary, as '%00111100' (one byte, "
                              "left pixel first)";
  }
  report(Severity::error, static_cast<int>(first) + 1, message);
}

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
      line_ = static_cast<int>(i) + 1;
      if (k && k->statement == Statement::data && s.size() > 1) {
        data_sizes_[s[1].text] += values_in(lines_[i]);
        check_data_row(lines_[i]);
      } else if (k && (k->statement == Statement::player0 || k->statement == Statement::player1)) {
        check_sprite_row(lines_[i]);
      }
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
         std::string("no block is open here, so 'end' in the first column is read as the label of ") +
             (rest.empty() ? "a line that does nothing" : "this line") +
             "; remove it (a program needs no 'end'), or close the block that should end here");
  return true;
}

// pfpixel x y mode, pfhline x y xend mode, pfvline x y yend mode: the
// compiler reads the words by place, and a mode by its first two letters
// ("fl" flips, "of" clears, anything else sets, nothing too).
void ProgramChecker::check_playfield(WordSpan s, Statement statement) {
  const bool pixel = statement == Statement::pfpixel, across = statement == Statement::pfhline;
  const std::size_t places = pixel ? 2 : 3;
  const std::string form = pixel ? "pfpixel 4 5 on" : across ? "pfhline 0 5 31 on" : "pfvline 3 0 10 on";
  const std::string what = pixel ? "a column, a row" : across ? "a first column, a row, a last column"
                                                              : "a column, a first row, a last row";
  const auto is_mode = [](const std::string& w) { return w == "on" || w == "off" || w == "flip"; };
  const std::string& keyword = s[0].text;
  if (s.size() < 1 + places || (s.size() == 1 + places && is_mode(s.back().text))) {
    report(Severity::error, s[0].column,
           quoted(keyword) + " takes " + what + " and then on, off or flip: " + quoted(form));
    return;
  }
  if (s.size() == 1 + places) {
    report(Severity::warning, s[0].column,
           "no on, off or flip after " + quoted(source_text(s)) + ": it draws as 'on'; write " +
               quoted(source_text(s) + " on") + " (or off, flip)");
  } else if (const Word& mode = s[1 + places]; !is_mode(mode.text)) {
    const std::string read = begins(mode.text, "fl") ? "flip" : begins(mode.text, "of") ? "off" : "on";
    const std::string meant = begins(lower(mode.text), "fl") ? "flip" : begins(lower(mode.text), "of") ? "off"
                              : lower(mode.text) == "on" ? "on" : read;
    report(Severity::warning, mode.column,
           quoted(mode.text) + " is read as " + quoted(read) +
               " (the mode is told by its first two letters: 'fl' flips, 'of' clears, anything else sets); write " +
               quoted(meant));
  } else if (s.size() > 2 + places) {
    report(Severity::warning, s[2 + places].column,
           quoted(source_text(s.subspan(2 + places))) + " after the mode is ignored; remove it");
  }
}

// $8G, 5x, "red": words a value cannot be, which the compiler passes on to
// the assembler as they are.
bool ProgramChecker::check_number_form(const Word& w) {
  std::string t = w.text;
  std::erase(t, '\r');  // the compiler drops a carriage return inside a line
  if (t.empty()) return true;
  if (t[0] == '"' || t[0] == '\'') {
    report(Severity::error, w.column,
           quoted(t) + " is text, and values are bytes: a colour is a number such as $44 (red), a sound a number "
                       "from 0 to 31");
    return false;
  }
  const bool hex = t[0] == '$', binary = t[0] == '%';
  if (!hex && !binary && !std::isdigit(static_cast<unsigned char>(t[0]))) return true;
  if (t.find_first_of("[(") != std::string::npos || constant_value(t) >= 0) return true;
  if (!hex && !binary && std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    return true;  // a long decimal number: its size is told elsewhere
  }
  if (t.size() > 2 && (t.starts_with("0x") || t.starts_with("0X"))) {
    report(Severity::error, w.column,
           quoted(t) + " is not a number here: a hexadecimal number is written with '$': " + quoted("$" + t.substr(2)));
    return false;
  }
  const std::string digits = hex ? "0-9 and A-F, as $8F" : binary ? "0 and 1, as %0110" : "0-9, as 12";
  report(Severity::error, w.column,
         quoted(t) + " is not a number: a " + (hex ? "hexadecimal" : binary ? "binary" : "decimal") +
             " number has the digits " + digits + (hex || binary ? "" : "; a name begins with a letter"));
  return false;
}

// rand(10) is read as rand: it takes no range.
void ProgramChecker::check_rand(const Word& w) {
  if (!begins(w.text, "rand") || w.text == "rand" || w.text.find_first_of("([") != 4) return;
  report(Severity::warning, w.column,
         quoted(w.text) + " is read as 'rand', which takes no number and gives 0 to 255; for a smaller range keep "
                          "some bits: 'a = rand & 15' gives 0 to 15");
}

// AUDV0 = 20: the sound registers keep only their low bits.
void ProgramChecker::check_sound_value(const Word& target, const Word& value) {
  const std::string& r = target.text;
  const long bits = begins(r, "AUDV") || begins(r, "AUDC") ? 4 : begins(r, "AUDF") ? 5 : 0;
  const long v = constant_value(value.text);
  if (bits == 0 || r.size() != 5 || v < (1L << bits) || v > 255) return;
  const std::string what = begins(r, "AUDV") ? "volume" : begins(r, "AUDC") ? "tone" : "pitch";
  report(Severity::warning, value.column,
         quoted(r) + " takes a " + what + " from 0 to " + std::to_string((1L << bits) - 1) + " (its low " +
             std::to_string(bits) + " bits), so " + value.text + " sounds as " + std::to_string(v % (1L << bits)) +
             "; write a value from 0 to " + std::to_string((1L << bits) - 1));
}

bool ProgramChecker::check_bit_read(const Word& w) {
  const std::string& t = w.text;
  const auto open = t.find('(');
  if (open == std::string::npos || open == 0 || t.back() != ')' || begins(t, "rand")) return true;
  const long bit = constant_value(std::string_view(t).substr(open + 1, t.size() - open - 2));
  if (bit < 0 || bit > 7 || !(std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_')) return true;
  const std::string name = t.substr(0, open);
  report(Severity::error, w.column,
         "a bit is read only in a condition ('if " + t + " then ...'), not as a value; for its value write " +
             quoted(name + " & " + std::to_string(1 << bit)) + " (" + std::to_string(1 << bit) + " when the bit is set, else 0)");
  return false;
}

}  // namespace vexmor::check
