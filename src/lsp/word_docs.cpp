/*
 * Answers what a dialect word means and what its use costs, from tables built on first use and
 * kept for the rest of the run. make_words joins the dialect's word lists with the descriptions
 * here, falling back to a sentence for the word's kind, and describe_word searches that list.
 * cost_rows takes such an entry and picks the matching rows of the cost table, which
 * read_cost_table parses once from its Markdown text. A statement keyword matches by the first
 * word of the measured code, another word by appearing in it, so the entry's kind decides which
 * rows are shown.
 */
#include "word_docs.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "build_forms.h"
#include "vexmor/dialect.h"

namespace vexmor::lsp {
namespace {

using dialect::RegisterUse;

// A line on each word; a word the dialect gains without one here still gets
// its kind's sentence.
const std::map<std::string_view, std::string_view>& descriptions() {
  // Keys are spelled as a program writes them, so `player0:` (the block) and `player0` (the
  // collision object) are separate entries. An entry here does not by itself make a word known:
  // make_words looks up only the words that the dialect's lists and the build's own forms give it.
  // The views point at string literals, which outlive the map.
  static const std::map<std::string_view, std::string_view> table = {
      {"if", "`if <condition> then <label or statements>`: runs the then-part, or jumps to the label, when the condition holds."},
      {"goto", "`goto <label>` (optionally `bank<N>`): continues at the line with that label."},
      {"data", "`data <name>` followed by lines of bytes and `end`: a table in ROM, read as `<name>[i]`."},
      {"on", "`on <variable> goto <label> <label> ...`: jumps to the label the variable's value picks (0 the first)."},
      {"dim", "`dim <name> = <variable>`: gives a variable a second name."},
      {"for", "`for <v> = <from> to <to> [step <n>]` ... `next`: repeats the lines between."},
      {"next", "`next`: ends the innermost `for` loop's body."},
      {"gosub", "`gosub <label>` (optionally `bank<N>`): runs the lines from the label to a `return`, then continues here."},
      {"pfpixel", "`pfpixel <x> <y> on|off|flip`: one playfield pixel (x 0-31, y 0-10)."},
      {"pfhline", "`pfhline <x> <y> <x2> on|off|flip`: a horizontal playfield line."},
      {"pfvline", "`pfvline <x> <y> <y2> on|off|flip`: a vertical playfield line."},
      {"pfscroll", "`pfscroll left|right|up|down`: moves the whole playfield by one pixel."},
      {"drawscreen", "`drawscreen`: draws one frame with the kernel and returns in the vertical blank."},
      {"asm", "`asm` followed by lines of assembly and `end`: DASM code placed as it is."},
      {"rem", "`rem`: a remark; the rest of the line is not compiled."},
      {"return", "`return`: ends a subroutine that `gosub` (or the kernel, for `vblank`) called."},
      {"player0:", "`player0:` followed by lines of `%` bytes and `end`: the sprite of player 0, top row first."},
      {"player1:", "`player1:` followed by lines of `%` bytes and `end`: the sprite of player 1, top row first."},
      {"playfield:", "`playfield:` followed by up to 11 rows of 32 characters (`X` lit, `.` dark) and `end`: the whole playfield at once (576 cycles)."},
      {"const", "`const <NAME> = <value>` on a line of its own: a name for a number (0-255) worked out when the program is built; the value may be an expression of numbers and earlier constants."},
      {"else", "`if <condition> then <part> else <part>`: the else-part (a label or statements) runs when the condition does not hold."},
      {"bank", "`bank <N>` on a line of its own: the lines after it go into bank N of a bank-switched cartridge."},
      {"vblank", "The label of the lines the kernel runs once a frame in the vertical blank, like a `gosub` target ending in `return`."},
      {"let", "`let <variable> = <value>`: an assignment; `let` may be left out."},
      {"then", "`then`: what follows runs (or is jumped to) when the `if`'s condition holds."},
      {"to", "`to`: the last value of a `for` loop."},
      {"step", "`step <n>`: what a `for` loop adds each round (negative counts down)."},
      {"rand", "`rand`: a random byte (0-255)."},
      {"end", "`end` in the first column: closes a data, asm or sprite block."},
      {"joy0up", "True while the left joystick is pushed up."},
      {"joy0down", "True while the left joystick is pulled down."},
      {"joy0left", "True while the left joystick is pushed left."},
      {"joy0right", "True while the left joystick is pushed right."},
      {"joy0fire", "True while the left joystick's button is pressed."},
      {"joy1up", "True while the right joystick is pushed up."},
      {"joy1down", "True while the right joystick is pulled down."},
      {"joy1left", "True while the right joystick is pushed left."},
      {"joy1right", "True while the right joystick is pushed right."},
      {"joy1fire", "True while the right joystick's button is pressed."},
      {"switchreset", "True while the console's Reset switch is pressed."},
      {"switchselect", "True while the console's Select switch is pressed."},
      {"switchbw", "True while the console's TV Type switch is at B/W."},
      {"switchleftb", "True while the left difficulty switch is at B."},
      {"switchrightb", "True while the right difficulty switch is at B."},
      {"pfhit", "True when the playfield pixel at `pfx`, `pfy` is lit."},
      {"player0", "Player 0's sprite, in `collision(player0, ...)`."},
      {"player1", "Player 1's sprite, in `collision(player1, ...)`."},
      {"missile0", "Missile 0, in `collision(missile0, ...)`."},
      {"missile1", "Missile 1, in `collision(missile1, ...)`."},
      {"ball", "The ball, in `collision(ball, ...)`."},
      {"playfield", "The playfield, in `collision(..., playfield)`."},
      {"player0x", "Player 0's horizontal position (pixels from the left)."},
      {"player1x", "Player 1's horizontal position."},
      {"missile0x", "Missile 0's horizontal position."},
      {"missile1x", "Missile 1's horizontal position."},
      {"ballx", "The ball's horizontal position."},
      {"player0y", "Player 0's vertical position (rows from the top)."},
      {"player1y", "Player 1's vertical position."},
      {"missile0y", "Missile 0's vertical position."},
      {"missile1y", "Missile 1's vertical position."},
      {"bally", "The ball's vertical position."},
      {"missile0height", "Missile 0's height in rows."},
      {"missile1height", "Missile 1's height in rows."},
      {"ballheight", "The ball's height in rows."},
      {"player0pointer", "Where player 0's sprite is read from (set by `player0:`)."},
      {"player1pointer", "Where player 1's sprite is read from (set by `player1:`)."},
      {"player0height", "Player 0's sprite height in rows (set by `player0:`)."},
      {"player1height", "Player 1's sprite height in rows (set by `player1:`)."},
      {"score", "The six-digit score under the playfield (three BCD bytes): `score = score + 10`."},
      {"scorecolor", "The colour of the score's digits."},
      {"pfx", "The playfield column `pfhit` tests."},
      {"pfy", "The playfield row `pfhit` tests."},
      {"randomize", "The kernel's random number routine (what `rand` calls)."},
      {"scoretable", "The kernel's digit shapes for the score."},
  };
  return table;
}

// The fallback text for a word missing from descriptions(). The switch has no default, and a value
// outside the enumerators gets an empty sentence.
std::string_view kind_sentence(WordKind kind) {
  switch (kind) {
    case WordKind::statement: return "A statement keyword.";
    case WordKind::inner_word: return "A word with a meaning inside a statement.";
    case WordKind::kernel_test: return "A kernel routine a condition tests by name: `if <name> then ...`.";
    case WordKind::kernel_variable: return "A variable of the kernel's RAM map.";
    case WordKind::kernel_routine: return "A kernel routine; a dim or data table cannot take its name.";
    case WordKind::collision_object: return "An object a `collision(a,b)` test names.";
    case WordKind::register_: return "A console register.";
  }
  return "";
}

// Finds the purpose by the longest listed prefix of the name, so numbered registers share one
// entry and the order of the table does not matter. COLUPF starts with both COLUP and COLUPF and
// takes the longer, the colour of the playfield and ball; COLUP0 matches COLUP alone. The
// comparison is case-sensitive, and a name with no listed prefix gives an empty view, which
// make_words replaces by a general phrase.
std::string_view register_purpose(std::string_view name) {
  static const std::pair<std::string_view, std::string_view> prefixes[] = {
      {"VSYNC", "vertical sync"}, {"VBLANK", "vertical blank and input latches"}, {"WSYNC", "wait for the end of the line"},
      {"RSYNC", "reset the horizontal counter"}, {"NUSIZ", "number and size of a player and its missile"},
      {"COLUP", "colour of a player and its missile"}, {"COLUPF", "colour of the playfield and ball"},
      {"COLUBK", "background colour"}, {"CTRLPF", "playfield reflection, score mode, priority and ball size"},
      {"REFP", "reflect a player"}, {"PF", "playfield bits"}, {"RESP", "reset a player's position"},
      {"RESM", "reset a missile's position"}, {"RESBL", "reset the ball's position"}, {"AUDC", "sound tone (waveform)"},
      {"AUDF", "sound frequency divider"}, {"AUDV", "sound volume"}, {"GRP", "a player's graphics"},
      {"ENAM", "show a missile"}, {"ENABL", "show the ball"}, {"HMP", "a player's horizontal motion"},
      {"HMM", "a missile's horizontal motion"}, {"HMBL", "the ball's horizontal motion"},
      {"VDELP", "vertical delay of a player"}, {"VDELBL", "vertical delay of the ball"},
      {"RESMP", "lock a missile to its player"}, {"HMOVE", "apply horizontal motion"}, {"HMCLR", "clear the motions"},
      {"CXCLR", "clear the collision latches"}, {"CX", "collision latch"}, {"INPT", "paddle or button input"},
      {"SWCHA", "joystick directions"}, {"SWACNT", "joystick port direction"}, {"SWCHB", "console switches"},
      {"SWBCNT", "console port direction"}, {"INTIM", "the timer's value"}, {"TIMINT", "the timer's flag"},
      {"TIM", "start the timer"}, {"T1024T", "start the timer"},
  };
  const std::pair<std::string_view, std::string_view>* best = nullptr;
  for (const auto& p : prefixes) {
    // Two matches of equal length would be the same prefix, so a strict comparison is enough.
    if (name.starts_with(p.first) && (!best || p.first.size() > best->first.size())) best = &p;
  }
  return best ? best->second : "";
}

// Tells what becomes of a program's write to the register, which depends on the kernel and not on
// the register's name. make_words puts this sentence after the purpose.
std::string_view register_use(RegisterUse use) {
  switch (use) {
    case RegisterUse::program: return "The program's to write.";
    case RegisterUse::copied: return "A RAM copy under this name: the kernel writes it to the console every frame.";
    case RegisterUse::shared: return "The kernel needs some of its bits or rewrites it every frame.";
    case RegisterUse::lost: return "The kernel rewrites it before it shows: a write has no effect.";
    case RegisterUse::breaks_frame: return "The kernel's frame timing depends on it: a write breaks the picture.";
    case RegisterUse::read_only: return "An input or collision register: read it, never write it.";
  }
  return "";
}

std::string described(std::string_view word, WordKind kind) {
  const auto& table = descriptions();
  const auto it = table.find(word);
  return std::string(it != table.end() ? it->second : kind_sentence(kind));
}

// Builds the list in a fixed order, from statements to registers. The order also settles
// conflicts: a word in several lists keeps the kind of the first list that names it, and that kind
// later chooses how cost_rows matches it. Moving a call to add can thus change both the
// description and the rows shown.
std::vector<WordDoc> make_words() {
  std::vector<WordDoc> words;
  auto add = [&](std::string_view w, WordKind kind) {
    // Scans the whole list for each word, a cost paid once because dialect_words keeps the result.
    if (std::any_of(words.begin(), words.end(), [&](const WordDoc& d) { return d.word == w; })) return;
    words.push_back({std::string(w), kind, described(w, kind)});
  };
  for (const auto& k : dialect::kStatementKeywords) add(k.word, WordKind::statement);
  add(dialect::kBankWord, WordKind::statement);
  add(kPlayfieldBlock, WordKind::statement);
  add(kConstWord, WordKind::statement);
  add(kElseWord, WordKind::inner_word);
  add(dialect::kFrameHook, WordKind::inner_word);
  for (const auto w : dialect::kInnerWords) add(w, WordKind::inner_word);
  for (const auto w : dialect::kKernelTests) add(w, WordKind::kernel_test);
  for (const auto w : dialect::kCollisionObjects) add(w, WordKind::collision_object);
  for (const auto w : dialect::kKernelVariables) add(w, WordKind::kernel_variable);
  for (const auto w : dialect::kKernelRoutines) add(w, WordKind::kernel_routine);
  // Registers do not go through add: their text is put together from purpose and use instead of
  // being looked up in descriptions(), and no duplicate test is made for them.
  for (const auto& r : dialect::kRegisters) {
    std::string text = std::string(register_purpose(r.name));
    // COLUBK becomes "Background colour", followed below by a full stop and the sentence on its
    // use. The cast to unsigned char is needed because toupper is undefined for negative char
    // values.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    words.push_back({std::string(r.name), WordKind::register_,
                     (text.empty() ? "A console register" : text) + ". " + std::string(register_use(r.use))});
  }
  return words;
}

// Whether the code is a statement that `keyword` begins: "on a goto 9501
// 9502" for "on", but not "pfpixel 4 5 on", whose "on" is pfpixel's.
bool begun_by(std::string_view code, std::string_view keyword) {
  // Without a space, find gives npos and substr keeps the whole code, so a lone `drawscreen` still
  // matches. The entire first word is compared: `goto 10` is not begun by `go`.
  return code.substr(0, code.find(' ')) == keyword;
}

// Looks for the word as a whole name anywhere in the code: neither neighbour may be a letter,
// digit or underscore. `pfx` is found in `pfx = 4` but not in `pfx2 = 4`. A word that brings its
// own colon, such as `player0:`, ends at that colon and needs no test of what follows.
bool mentions(std::string_view code, std::string_view word) {
  auto name_char = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  // A hit inside a longer name does not end the search, which goes on one byte later: in `ballx =
  // ball` the word `ball` is rejected at the start and found at the end.
  for (std::size_t at = code.find(word); at != std::string_view::npos; at = code.find(word, at + 1)) {
    const bool starts = at == 0 || !name_char(code[at - 1]);
    const std::size_t end = at + word.size();
    // "playfield" (the collision object) is not the "playfield:" block.
    const bool ends = end == code.size() || (!name_char(code[end]) && code[end] != ':') || word.ends_with(':');
    if (starts && ends) return true;
  }
  return false;
}

// Strips spaces only; tabs stay. Text of nothing but spaces gives an empty string, and after that
// test find_last_not_of cannot fail.
std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// "| `a = 5` | 5 | 4 |" -> its cells, with "\|" read as "|".
std::vector<std::string> cells(std::string_view row) {
  // The loop starts after the row's opening bar and stores a cell on reaching the bar that closes
  // it, so the example gives three cells, the first with its backticks, while text after the last
  // bar is dropped. An escaped bar is taken together with its backslash, or `on\|off` would be
  // split in two.
  std::vector<std::string> out;
  std::string cell;
  for (std::size_t i = 1; i < row.size(); ++i) {
    if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (row[i] == '|') {
      out.push_back(trimmed(cell));
      cell.clear();
    } else {
      cell += row[i];
    }
  }
  return out;
}

// A row of the cost table: the code it measures (a statement, or each
// routine of a routine row) and the row as hover shows it.
struct CostRow {
  std::vector<std::string> code;
  std::string shown;
};

// Reads the Markdown table line by line in one of two layouts: statement rows with code, cycles
// and bytes, then routine rows with names and cycles. The heading that begins with `routine`
// switches to the second layout for the rest of the text, so statement rows must come before it.
// Rows keep the table's order, which decides which ones cost_rows shows first.
std::vector<CostRow> read_cost_table() {
  std::vector<CostRow> rows;
  std::istringstream table{std::string(kCostTable)};
  bool routines = false;
  for (std::string line; std::getline(table, line);) {
    if (line.starts_with("| routine")) routines = true;
    // Only rows whose first cell opens with a backtick are read as measurements; headings,
    // separator lines and prose are passed over.
    if (!line.starts_with("| `")) continue;
    const auto c = cells(line);
    // Keeps c[1], and c[2] for statements, within bounds below.
    if (c.size() < (routines ? 2u : 3u)) continue;
    CostRow row;
    // The code in the first cell's backticks: a statement's note may name
    // other words in backticks, a routine row names each routine so.
    for (auto open = c[0].find('`'); open != std::string::npos;) {
      const auto close = c[0].find('`', open + 1);
      // An unpaired backtick ends the search but keeps the names already found.
      if (close == std::string::npos) break;
      row.code.push_back(c[0].substr(open + 1, close - open - 1));
      if (!routines) break;
      open = c[0].find('`', close + 1);
    }
    // The cells `a = 5`, 5 and 4 are shown as "`a = 5`: cycles 5, bytes 4"; the first cell keeps
    // its backticks and any note after them.
    row.shown = routines ? c[0] + ", called with `jsr`: " + c[1] + " cycles" : c[0] + ": cycles " + c[1] + ", bytes " + c[2];
    rows.push_back(std::move(row));
  }
  return rows;
}

// Parsed on the first call and shared afterwards, so later lookups do not read the text again.
const std::vector<CostRow>& cost_table() {
  static const std::vector<CostRow> rows = read_cost_table();
  return rows;
}

}  // namespace

// Built on the first call and not changed afterwards, which keeps the pointers describe_word
// returns valid until the program's statics are destroyed.
const std::vector<WordDoc>& dialect_words() {
  static const std::vector<WordDoc> words = make_words();
  return words;
}

// The search is exact and case-sensitive and takes the first entry with that name. The pointer
// leads into the list of dialect_words, so the caller must not free it.
const WordDoc* describe_word(std::string_view word) {
  const auto& words = dialect_words();
  const auto it = std::find_if(words.begin(), words.end(), [&](const WordDoc& d) { return d.word == word; });
  return it == words.end() ? nullptr : &*it;
}

// Collects rows in table order and stops at eight, so a word used in many statements shows only
// the earliest of them. A word that was never measured gives an empty list.
std::vector<std::string> cost_rows(const WordDoc& word) {
  constexpr std::size_t kMostRows = 8;
  auto measures = [&](const std::string& code) {
    return word.kind == WordKind::statement ? begun_by(code, word.word) : mentions(code, word.word);
  };
  std::vector<std::string> rows;
  for (const auto& row : cost_table()) {
    if (rows.size() == kMostRows) break;
    // One match is enough, so a row naming several routines is added once.
    if (std::any_of(row.code.begin(), row.code.end(), measures)) {
      rows.push_back(row.shown);
    }
  }
  return rows;
}

}  // namespace vexmor::lsp
