/*
 * Checks a program's source text and returns messages sorted by line, with counts of the messages
 * not kept at the end. The constructor cuts the text into lines, tells block lines from statement
 * lines and gathers labels and declared names over the whole program, so that a later pass can
 * judge references to lines further down. run() makes that pass: a line gives up its label, is cut
 * into statements at ':', and a statement goes by its keyword to a check of its own. Messages take
 * their line number from the shared line_, so it must be set before a check reports.
 */
#include "checker.h"

#include <algorithm>
#include <cctype>

#include "program_checker.h"

namespace vexmor::check {
namespace {

using dialect::Statement;

// The compiler reads a block line in one piece of this many characters,
// and any other line in pieces of kLineLength; the rest of a longer line
// is compiled as a line of its own.
constexpr std::size_t kBlockLineLength = 99;
constexpr std::size_t kLineLength = 499;

bool is_block(Statement s) {
  return s == Statement::data || s == Statement::asm_ || s == Statement::player0 || s == Statement::player1;
}

// The lines are views into text, not copies, so text must outlive them. Empty lines are kept,
// which keeps index + 1 equal to the line number; a final newline adds no line, so "a\n\nb\n"
// gives three.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // The compiler ends a line at a NUL character.
    const auto line = text.substr(start, end - start);
    lines.push_back(line.substr(0, line.find('\0')));
    start = end + 1;
  }
  return lines;
}

// A word with tabs in it, as a message shows it: "goto<tab>10".
std::string joined_at_tabs(std::string_view word) {
  std::string text;
  for (const char c : word) text += c == '\t' ? std::string("<tab>") : std::string(1, c);
  return text;
}

}  // namespace

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The list is built once, on the first call, and the reference stays valid after it. 'let' is
// added by hand because check_statement handles it apart from the keyword table.
const std::vector<std::string_view>& keyword_words() {
  static const std::vector<std::string_view> words = [] {
    std::vector<std::string_view> all;
    for (const auto& k : dialect::kStatementKeywords) all.push_back(k.word);
    all.push_back("let");
    return all;
  }();
  return words;
}

// Gives the keyword of the first block the words open, or null. An if is searched through its
// then-part by recursion, so a block that stands after 'then', or after a ':' behind it, is found
// as well.
const dialect::StatementKeyword* opened_block(WordSpan words) {
  for (const WordSpan s : statements_of(words)) {
    const auto* k = keyword_of(s);
    if (!k) continue;
    if (is_block(k->statement)) return k;
    if (k->statement == Statement::if_) {
      const auto then = then_position(s);
      // then_position gives s.size() when there is no then-part; going on would ask for a span
      // that starts past the end.
      if (then >= s.size()) continue;
      if (const auto* inner = opened_block(s.subspan(then + 1))) return inner;
    }
  }
  return nullptr;
}

// Gives the index of the 'else' that belongs to the if whose then-part this is, or part.size()
// when there is none. In 'b = 1 else b = 2' it is 3. The walk goes statement by statement, since a
// keyword that takes the rest of the line counts only where a statement begins.
std::size_t else_position(WordSpan part) {
  for (std::size_t i = 0; i < part.size();) {
    const auto* k = keyword_of(part.subspan(i));
    if (k && k->takes_rest_of_line) return part.size();  // an inner if takes the else, a remark the rest
    std::size_t end = i;
    for (; end < part.size() && part[end].text != ":"; ++end) {
      if (part[end].text == "else") return end;
    }
    i = end + 1;
  }
  return part.size();
}

// Matches only the first k.letters letters of the word, and the first entry that fits wins, so the
// order of the table matters. Callers that need the exact keyword must compare k->word themselves,
// as check_label does. The pointer leads into the table and is not theirs to free.
const dialect::StatementKeyword* keyword_of(WordSpan s) {
  if (s.empty()) return nullptr;
  const std::string& w = s[0].text;
  for (const auto& k : dialect::kStatementKeywords) {
    if (w.size() < static_cast<std::size_t>(k.letters) || w.compare(0, k.letters, k.word, 0, k.letters) != 0) continue;
    // 'on' counts as a keyword only with 'goto' as its third word; without it the words end up in
    // check_unknown_statement, which has a message for that. A single word passed in can therefore
    // never match this entry.
    if (k.statement == Statement::on_goto && (s.size() < 3 || !begins(s[2].text, "goto"))) continue;
    return &k;
  }
  return nullptr;
}

// Cuts at ':' and drops empty pieces, so each span has at least one word and callers read s[0]
// without a test. 'a = 1 : : b = 2' gives two statements; check_statements reports the empty one
// before it calls this.
std::vector<WordSpan> statements_of(WordSpan words) {
  std::vector<WordSpan> statements;
  std::size_t start = 0;
  while (start < words.size()) {
    const auto* k = keyword_of(words.subspan(start));
    std::size_t end = words.size();
    // A keyword that takes the rest of the line keeps every ':' after it in its own statement.
    if (!k || !k->takes_rest_of_line) {
      end = start;
      while (end < words.size() && words[end].text != ":") ++end;
    }
    if (end > start) statements.push_back(words.subspan(start, end - start));
    start = end + 1;
  }
  return statements;
}

// Gives the index of 'then' or, without that word, the place where it is expected by the form of
// the test, or s.size() when the statement is too short.
std::size_t then_position(WordSpan s) {
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i].text == "then") return i;
  }
  const std::string& first = s.size() > 1 ? s[1].text : "";
  // For an empty string first[0] is the terminating NUL, so an if with nothing after it is no
  // special case here.
  const std::string test = first.substr(first[0] == '!' ? 1 : 0);
  // A test such as '!joy0up', or one with a parenthesis, is one word and ends before index 2. A
  // comparison is three words: in 'if a < 5 10' the place is index 4, the word '10'.
  const bool named_test = begins(test, "joy") || begins(test, "switch") || test.find(')') != std::string::npos;
  const std::size_t at = named_test ? 2 : 4;
  return at < s.size() ? at : s.size();
}

// The ':' must touch the word: 'playfield' has nine letters, so a colon right behind it stands
// nine columns further on. With a blank between them the line is not such a block.
bool is_playfield_block(WordSpan statements) {
  return statements.size() == 2 && statements[0].text == "playfield" && statements[1].text == ":" &&
         statements[1].column == statements[0].column + 9;
}

bool is_register(std::string_view name) {
  return std::any_of(std::begin(dialect::kRegisters), std::end(dialect::kRegisters),
                     [&](const dialect::Register& r) { return r.name == name; });
}

// The tables are compared letter for letter, while the prefix 'vx_' counts in any mix of capitals.
bool is_kernel_name(std::string_view name) {
  auto in = [&](const auto& table) { return std::find(std::begin(table), std::end(table), name) != std::end(table); };
  return in(dialect::kKernelVariables) || in(dialect::kKernelRoutines) || in(dialect::kKernelTests) ||
         is_register(name) || begins(lower(name), "vx_");
}

// The order matters: measure_data_tables reads the kinds_ and block_starts_ that classify_lines
// fills.
ProgramChecker::ProgramChecker(std::string_view source) : lines_(split_lines(source)) {
  classify_lines();
  measure_data_tables();
}

// Which lines are block content, where blocks open, and the labels.
void ProgramChecker::classify_lines() {
  // Both lists run parallel to lines_. A line keeps these defaults unless a block claims it; 0
  // means no block, as the block numbers are lines counted from 1.
  kinds_.assign(lines_.size(), LineKind::statements);
  block_starts_.assign(lines_.size(), 0);
  int open_block = 0;
  int broken_block = 0;  // a block a digit line ended: its 'end' still comes
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::string_view text = lines_[i];
    if (broken_block && text == "end") {
      // The block's own 'end', after the line that ended it early: one slip, one message.
      kinds_[i] = LineKind::block_end;
      block_starts_[i] = broken_block;
      broken_block = 0;
      continue;
    }
    if (open_block) {
      // This is set before the kind is known, so a digit line that breaks the block stays a
      // statement line with a block number. run() knows the broken block by just that pair.
      block_starts_[i] = open_block;
      // The block closes at these three letters in the first column, whatever follows them; an
      // indented 'end' is content, and check_block_line reports it.
      if (begins(text, "end")) {
        kinds_[i] = LineKind::block_end;
        open_block = 0;
        continue;
      }
      if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) {
        kinds_[i] = LineKind::block_content;
        // A name after a leading dot counts as a label to jump to. For '.loop lda' the blank is at
        // 5, so four letters are taken; without a blank, npos - 1 is still large enough to take
        // the whole rest.
        if (begins(text, ".") && text.size() > 1) labels_.emplace(text.substr(1, text.find_first_of(" \t") - 1));
        // Only an asm block defines names in the first column; each ends at a blank, a tab or '='.
        // Comment lines and indented lines define none.
        if (!text.empty() && text[0] != ' ' && text[0] != '\t' && text[0] != ';' && asm_blocks_.count(open_block)) {
          asm_names_.emplace(text.substr(0, text.find_first_of(" \t=")));
        }
        continue;
      }
      broken_block = open_block;
      open_block = 0;  // the compiler stops here: the block's "end" is missing
    }
    const Words words = split_words(text);
    if (words.empty()) continue;
    // This stores the index counted from 0, while duplicates_ and const_lines_ store line numbers
    // counted from 1.
    if (text[0] != ' ') label_lines_.emplace(words[0].text, static_cast<int>(i));
    // A failed insert means the label was seen before. The second line is only noted here;
    // check_duplicate_labels reports it at the end of run().
    if (text[0] != ' ' && !labels_.emplace(words[0].text).second) {
      duplicates_.emplace_back(static_cast<int>(i) + 1, words[0].text);
    }
    const WordSpan statements = text[0] != ' ' ? WordSpan(words).subspan(1) : WordSpan(words);
    // A playfield is no block keyword, so opened_block does not see it and it needs this test of
    // its own.
    if (is_playfield_block(statements)) open_block = static_cast<int>(i) + 1;
    if (const auto* block = opened_block(statements)) {
      open_block = static_cast<int>(i) + 1;
      if (block->statement == Statement::asm_) {
        asm_blocks_.insert(open_block);
        if (first_asm_ == 0) first_asm_ = open_block;
      }
    }
    for (const WordSpan s : statements_of(statements)) {
      const auto* k = keyword_of(s);
      if (k && k->statement == Statement::dim && s.size() > 1) dim_names_.insert(s[1].text);
      if (k && k->statement == Statement::data && s.size() > 1) data_names_.insert(s[1].text);
      // A const of a kernel name is an error on its own line, and the
      // name's uses before it are the kernel's, not early uses.
      if (s[0].text == "const" && s.size() > 1 && !is_kernel_name(s[1].text)) {
        const_lines_.emplace(s[1].text, static_cast<int>(i) + 1);
      }
    }
  }
  // A flat copy for nearest(), made once all labels are known.
  for (const auto& label : labels_) label_list_.push_back(label);
}

// May be called once per checker: it moves found_ out at its end, and the loops left open are
// carried over from line to line in open_loops_. The checks of the whole program come after the
// line pass because they need what it gathered.
std::vector<Diagnostic> ProgramChecker::run() {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    line_ = static_cast<int>(i) + 1;
    const std::string_view text = lines_[i];
    if (kinds_[i] == LineKind::block_content) {
      check_block_line(text);
    } else if (kinds_[i] == LineKind::statements) {
      if (block_starts_[i]) {
        // The rest of the line is what the slip made of it: one message.
        report(Severity::error, 1,
               "this line begins with a digit, which ends the block that opens on line " +
                   std::to_string(block_starts_[i]) +
                   " without its 'end': if the line belongs to the block, indent it; if not, put 'end' in the "
                   "first column on a line of its own before it");
        // Skipping the line also skips its statements, which would otherwise add messages that
        // stem from the same missing 'end'.
        continue;
      }
      check_line(text);
    }
  }
  check_duplicate_labels();
  check_falls_into_subroutines();
  // A program with more messages than are kept is a flood of slips: its
  // calls are not followed, which would hold every line's words at once.
  if (unkept_errors_ + unkept_others_ == 0) check_stack_depth();
  check_loops_without_drawscreen();
  check_open_loops();
  // A block still open at the end of the program.
  // An indented 'end' in it is the slip, and has its message.
  const auto indented_end = [&](int from) {
    for (std::size_t i = static_cast<std::size_t>(from); i < lines_.size(); ++i) {
      const auto first = lines_[i].find_first_not_of(' ');
      if (first != std::string_view::npos && first > 0 && lines_[i].substr(first) == "end") return true;
    }
    return false;
  };
  // A last line of block content means that no 'end' came after it.
  if (!lines_.empty() && kinds_.back() == LineKind::block_content && !indented_end(block_starts_.back())) {
    line_ = block_starts_.back();
    int last = static_cast<int>(lines_.size());
    while (last > line_ && lines_[static_cast<std::size_t>(last - 1)].find_first_not_of(' ') == std::string_view::npos) {
      --last;
    }
    report(Severity::error, block_column(line_),
           "this block has no 'end' line; put 'end' in the first column on a line of its own after its last line "
           "(line " + std::to_string(last) + ")");
  } else if (!lines_.empty() && kinds_.back() == LineKind::statements && !lines_.back().empty()) {
    const Words words = split_words(lines_.back());
    const WordSpan statements = lines_.back()[0] != ' ' ? WordSpan(words).subspan(1) : WordSpan(words);
    // A block opened on the very last line has no content line, so the test above cannot notice
    // it.
    if (opened_block(statements)) {
      line_ = static_cast<int>(lines_.size());
      report(Severity::error, block_column(line_),
             "this block has no lines and no 'end'; put its lines after it, then 'end' in the first column on a "
             "line of its own");
    }
  }
  // The sort must be stable so that messages on one line keep the order in which the checks gave
  // them.
  std::stable_sort(found_.begin(), found_.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  if (unkept_errors_) found_.push_back({0, 0, Severity::error, "", "", unkept_errors_});
  if (unkept_others_) found_.push_back({0, 0, Severity::warning, "", "", unkept_others_});
  return std::move(found_);
}

// The column of the block statement on `line` (1-based), e.g. of its 'data'.
int ProgramChecker::block_column(int line) const {
  const std::string_view text = lines_[static_cast<std::size_t>(line - 1)];
  const Words words = split_words(text);
  const WordSpan statements = text[0] != ' ' ? WordSpan(words).subspan(1) : WordSpan(words);
  for (const Word& w : statements) {
    // Each word is tried as a statement by itself, which finds a block keyword behind 'then'
    // without taking the if apart.
    const Word one[] = {w};
    const auto* k = keyword_of(one);
    if (k && is_block(k->statement)) return w.column;
  }
  // A playfield block has no block keyword, so its first word gives the column.
  return statements.empty() ? 1 : statements[0].column;
}

void ProgramChecker::check_block_line(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first != std::string_view::npos && first > 0 && text.substr(first) == "end") {
    report(Severity::error, static_cast<int>(first) + 1,
           "'end' closes the block only in the first column; remove the blanks before it");
  }
  // The column is that of the first character left over: a line of 120 characters is reported at
  // column 100.
  if (text.size() > kBlockLineLength) {
    report(Severity::error, static_cast<int>(kBlockLineLength) + 1,
           "a line inside a block is read in pieces of " + std::to_string(kBlockLineLength) +
               " characters and this one has " + std::to_string(text.size()) +
               ": the rest would be compiled as a line of its own; split it or shorten its comment");
  }
}

// The steps go from the outside in, and a failed one ends the line, so that one slip does not
// bring a row of follow-up messages.
void ProgramChecker::check_line(std::string_view text) {
  if (text.size() > kLineLength) {
    report(Severity::error, static_cast<int>(kLineLength) + 1,
           "a line is read in pieces of " + std::to_string(kLineLength) + " characters and this one has " +
               std::to_string(text.size()) + ": the rest would be compiled as a line of its own; split it");
  }
  const Words words = split_words(text);
  if (words.empty()) return;
  WordSpan rest(words);
  if (text[0] != ' ') {
    rest = rest.subspan(1);
    if (!check_label(words[0], rest)) return;
  }
  if (is_playfield_block(rest)) return;  // the build reads its rows
  if (!check_constants_defined(rest)) return;
  // Only a const that comes first after the label is accepted; one further along the line reaches
  // check_statement, which reports it.
  if (!rest.empty() && rest[0].text == "const") {
    check_const(rest);
    return;
  }
  check_statements(rest, false);
}

// The first word of a line that does not begin with a blank is its label,
// whatever it says.
bool ProgramChecker::check_label(const Word& label, WordSpan rest) {
  const std::string& w = label.text;
  // keyword_of matches by first letters, so the whole word is compared again; otherwise a label
  // that merely begins like a keyword would be taken for one.
  auto is_keyword = [](const std::string& word) {
    const Word as_statement[] = {{word, 1}};
    const auto* k = keyword_of(as_statement);
    return (k && k->word == word) || word == "let";
  };
  const bool keyword = is_keyword(w);
  const bool upper_keyword = !keyword && is_keyword(lower(w));
  if (w == "rem") {
    report(Severity::error, 1,
           "'rem' in the first column is read as a label and the rest of the line as a statement; indent "
           "the line with a blank to make it a remark");
  } else if (keyword || upper_keyword) {
    report(Severity::error, 1,
           quoted(w) + " in the first column is read as a label, not as the statement" +
               (upper_keyword ? " (keywords are lower case: " + quoted(lower(w)) + ")" : "") +
               "; indent the line with a blank to run it");
  } else if (!rest.empty() && rest[0].text[0] == '=') {
    report(Severity::error, 1,
           quoted(w) + " in the first column is read as a label, so this line is not an assignment; "
                       "indent the line with a blank");
  } else if (check_end_label(label, rest)) {
    // The 'end' has its warning already, but statements behind it are still compiled, so they are
    // still checked.
    return rest.size() > 0;
  } else {
    if (w != dialect::kFrameHook && lower(w) == dialect::kFrameHook) {
      report(Severity::warning, 1,
             "labels are case-sensitive: the kernel calls only the line labelled " +
                 quoted(dialect::kFrameHook) + " once a frame, and " + quoted(w) + " is a label of its own");
    }
    return true;
  }
  return false;
}

// Also serves a then-part, with in_then set. Empty statements are looked for first, as
// statements_of drops them without a trace.
void ProgramChecker::check_statements(WordSpan words, bool in_then) {
  // The compiler cannot parse an empty statement: a ':' that ends the line or follows another ':'.
  for (std::size_t start = 0; start < words.size();) {
    const auto* k = keyword_of(words.subspan(start));
    // From here on each ':' belongs to this keyword's own statement and is not judged in this
    // loop.
    if (k && k->takes_rest_of_line) break;
    std::size_t end = start;
    while (end < words.size() && words[end].text != ":") ++end;
    // In 'a = 1 :' the ':' is word 3 of 4, so end + 1 equals the size. When no ':' is left, end is
    // the size itself and neither test holds.
    if (end == start || end + 1 == words.size()) {
      report(Severity::error, words[end == start ? start : end].column,
             std::string(end == start ? "no statement stands before this ':'" : "nothing stands after this ':'") +
                 "; a ':' goes only between two statements (a label takes none): remove it");
      break;
    }
    start = end + 1;
  }
  const auto statements = statements_of(words);
  for (std::size_t i = 0; i < statements.size(); ++i) {
    const WordSpan s = statements[i];
    const auto* k = keyword_of(s);
    if (k && k->statement == Statement::dim && i + 1 < statements.size()) {
      report(Severity::error, s[0].column,
             "a dim takes the rest of its line, the statements after ':' too; put the dim on a line of its own");
    }
    starts_line_ = i == 0 && !in_then;
    // The last flag tells check_for that nothing follows on the line, which decides its warning
    // about 'step 1'.
    check_statement(s, in_then, i + 1 == statements.size());
  }
}

// A tab between two words is no blank to the compiler: it reads them as
// one ("goto<tab>10" is a goto without its label). Not in a remark, and in
// an if only up to its then-part, which is checked as statements of its own.
bool ProgramChecker::check_tabs(WordSpan s, const dialect::StatementKeyword* k) {
  if (k && k->statement == Statement::rem) return true;
  // then_position may give s.size(), and one more would pass the end of the span; min keeps it
  // inside.
  const std::size_t end = k && k->statement == Statement::if_ ? std::min(s.size(), then_position(s) + 1) : s.size();
  for (const Word& w : s.first(end)) {
    const auto tab = w.text.find('\t');
    if (tab == std::string::npos) continue;
    report(Severity::error, w.column + static_cast<int>(tab),
           "the compiler does not read a tab between two words as a blank: it reads " + quoted(joined_at_tabs(w.text)) +
               " as one word; put a blank there instead");
    return false;
  }
  return true;
}

// The order of the tests decides the reading: a word that matches a keyword by its first letters
// is that statement even with '=' behind it, and a name such as 'letter' before '=' is an
// assignment before 'let' is tried.
void ProgramChecker::check_statement(WordSpan s, bool in_then, bool last) {
  if (s[0].text == dialect::kBankWord) return;  // a bank line: the build's bank plan reads it
  if (s[0].text == "const") {
    report(Severity::error, s[0].column,
           "a const stands on a line of its own, before its first use: 'const LIVES = 3'");
    return;
  }
  // Must come before the spelling check: a tab leaves 'goto' and its label in one word, which
  // would otherwise be blamed as a misspelt keyword.
  if (!check_tabs(s, keyword_of(s))) return;
  if (const auto* k = keyword_of(s)) {
    if (!check_keyword_spelling(s, *k)) return;
    switch (k->statement) {
      case Statement::if_: check_if(s); break;
      case Statement::goto_:
      case Statement::gosub: check_jump(s); break;
      case Statement::on_goto: check_on_goto(s); break;
      case Statement::dim: check_dim(s); break;
      case Statement::for_: check_for(s, last); break;
      case Statement::next: check_next(s); break;
      case Statement::data:
        if (s.size() > 1) check_new_name(s[1], "a data table");
        break;
      case Statement::pfpixel:
      case Statement::pfhline:
      case Statement::pfvline: check_playfield(s, k->statement); break;
      default: break;
    }
    return;
  }
  if (s.size() > 1 && s[1].text[0] == '=') {
    check_assignment(s, 0);
  } else if (begins(s[0].text, "let")) {
    if (s[0].text != "let") {
      const std::string or_without = s.size() > 1 ? " or " + quoted(shown(s.subspan(1))) : " or leave it out";
      report(Severity::warning, s[0].column,
             quoted(s[0].text) + " is read as 'let'; write " + quoted(statement_as("let", s.subspan(1))) + or_without);
    }
    check_assignment(s, 1);
  } else {
    check_unknown_statement(s, in_then);
  }
}

// The compiler recognises a keyword by its first letters: anything after
// them is silently dropped.
bool ProgramChecker::check_keyword_spelling(WordSpan s, const dialect::StatementKeyword& k) {
  const std::string& w = s[0].text;
  if (w == k.word) return true;
  // The word can be shorter than the keyword, since a few first letters are enough to match, and
  // substr throws when its start lies past the end.
  const std::string rest = w.substr(std::min(w.size(), k.word.size()));
  if (begins(w, k.word) && !rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0])) &&
      k.statement != Statement::player0 && k.statement != Statement::player1) {
    report(Severity::error, s[0].column,
           "put a blank between " + quoted(k.word) + " and " + quoted(rest) + ": " + quoted(std::string(k.word) + " " + rest));
    return false;
  }
  if (s.size() > 1 && s[1].text[0] == '=') {
    report(Severity::warning, s[0].column,
           quoted(w) + " begins like the keyword " + quoted(k.word) +
               " and is read as that statement, not as an assignment; rename it");
  } else if (k.statement != Statement::rem) {
    const std::string dropped = begins(w, k.word) ? " and its " + quoted(rest) + " is dropped" : "";
    report(Severity::warning, s[0].column,
           quoted(w) + " is read as the keyword " + quoted(k.word) + dropped + "; write " +
               quoted(statement_as(k.word, s.subspan(1))));
  }
  return true;
}

// Each test returns after its message, so the statement gets one message. They run from the
// particular to the general: the guess by nearest() comes after the cases with a known cause.
void ProgramChecker::check_unknown_statement(WordSpan s, bool in_then) {
  const std::string& w = s[0].text;
  if (w == "on") {
    report(Severity::error, s[0].column, "'on' needs 'goto' after its variable: 'on level goto 200 300'");
    return;
  }
  // Statements of other BASICs, and what this one has instead.
  static const std::pair<std::string_view, std::string_view> kOtherBasics[] = {
      {"while", "there is no 'while': loop with a label and an if, '10 a = a + 1 : if a < 5 then 10'"},
      {"wend", "there is no 'while' loop to end: loop with a label and an if, '10 a = a + 1 : if a < 5 then 10'"},
      {"print", "the console has no text to print: show a number with the score ('score = 0 : score = score + 5'), "
                "draw with the playfield (pfpixel, pfhline) or a sprite (player0:)"},
      {"sound", "there is no 'sound': set the sound registers, e.g. 'AUDC0 = 4 : AUDF0 = 12 : AUDV0 = 8'"},
      {"cls", "there is no 'cls': the kernel draws the whole picture every frame; clear the playfield with "
              "'pfhline 0 0 31 off' on each row"},
      {"endif", "there is no 'endif': an if takes the rest of its line; put what it does after 'then', split "
                "with ':'"},
  };
  // The comparison is in lower case, so 'PRINT' gets the same advice as 'print'.
  for (const auto& [word, instead] : kOtherBasics) {
    if (lower(w) == word) {
      report(Severity::error, s[0].column, std::string(instead));
      return;
    }
  }
  if (w == "else") {
    report(Severity::error, s[0].column,
           "'else' belongs to an if on its own line, after the then-part: 'if a = 1 then b = 1 else b = 2'");
    return;
  }
  if (w == "end") {
    report(Severity::error, s[0].column,
           "'end' closes a data, asm or player block, and no block is open here; remove it (a program needs "
           "no 'end' of its own)");
    return;
  }
  const std::string where = in_then ? "after 'then' " : "";
  const auto& keywords = keyword_words();
  const std::string low = lower(w);
  const Word as_lower[] = {{low, 1}};
  // Only a word with capitals gets here; its lower-case form is looked up by first letters, so the
  // message names the full keyword. k is null just for 'let', which is not in the table.
  if (low != w && (keyword_of(as_lower) || low == "let")) {
    const auto* k = keyword_of(as_lower);
    const std::string_view word = k ? k->word : "let";
    report(Severity::error, s[0].column,
           quoted(w) + " is not a statement: keywords are lower case; write " + quoted(word));
    return;
  }
  if (w == ";" || w == "'" || (w == "/" && s.size() > 1 && s[1].text == "/")) {
    // Two slashes arrive as two words, so the remark's own text begins one word later than after
    // ';' or a single quote.
    const std::size_t words = w == "/" ? 2 : 1;
    report(Severity::error, s[0].column,
           "a remark is written 'rem', not " + quoted(w == "/" ? "//" : w) + ": write " +
               quoted("rem " + source_text(s.subspan(std::min(words, s.size())))));
    return;
  }
  if (std::isdigit(static_cast<unsigned char>(w[0])) && !in_then) {
    report(Severity::error, s[0].column,
           quoted(w) + " looks like a label, but a label stands in the first column; remove the blanks before it");
    return;
  }
  if (const auto near = nearest(w, keywords)) {
    report(Severity::error, s[0].column,
           quoted(w) + " " + where + "is not a statement; did you mean " + quoted(*near) + "?");
    return;
  }
  if (s.size() == 1 && !in_then) {
    report(Severity::error, s[0].column,
           quoted(w) + " is not a statement; a statement begins with a keyword (goto, if, drawscreen, ...) "
                       "or assigns a value: " + quoted(w + " = 1"));
    return;
  }
  report(Severity::error, s[0].column,
         quoted(source_text(s)) + " " + where +
             "is not a statement; a statement begins with a keyword (goto, if, drawscreen, ...) or assigns a "
             "value ('a = 1')");
}

// Gives the words with the blanks the line has between them, as long as they really stand there;
// otherwise it falls back to the joined words. It reads the line from line_, so words of another
// line must not be passed in.
std::string ProgramChecker::source_text(WordSpan words) const {
  if (words.empty()) return "";
  const std::string text = joined(words);
  if (line_ < 1 || static_cast<std::size_t>(line_) > lines_.size()) return text;
  const std::string_view line = lines_[static_cast<std::size_t>(line_ - 1)];
  // Columns count from 1. For the line ' a=1' with words at columns 2, 3 and 4, begin is 1 and end
  // is 4, which cuts out 'a=1'.
  const auto begin = static_cast<std::size_t>(words.front().column - 1);
  const auto end = static_cast<std::size_t>(words.back().column - 1) + words.back().text.size();
  if (words.front().column < 1 || end > line.size() || begin >= end) return text;
  const std::string_view own = line.substr(begin, end - begin);
  // The same characters but for blanks: the line's own text of these words.
  auto without_blanks = [](std::string_view t) {
    std::string kept;
    for (const char c : t) {
      if (c != ' ' && c != '\t') kept += c;
    }
    return kept;
  };
  // A word altered after the split no longer matches the line at its column; then the words
  // themselves are shown, not the characters that happen to stand there.
  return without_blanks(own) == without_blanks(text) ? std::string(own) : text;
}

// Enough of a statement to show what to write.
std::string ProgramChecker::shown(WordSpan words) const {
  // Stops at eight words or at the first ':', whichever comes first; the dots show that something
  // was cut, and stand alone when the words begin with ':'.
  constexpr std::size_t kWords = 8;
  std::size_t n = 0;
  while (n < words.size() && n < kWords && words[n].text != ":") ++n;
  const std::string text = source_text(words.first(n));
  if (n == words.size()) return text;
  return n > 0 ? text + " ..." : "...";
}

// The column counts from 1. Errors past the limit are counted apart from other messages, so run()
// can add one entry for each kind.
void ProgramChecker::report(Severity severity, int column, std::string message) {
  // A file of typos must not fill memory: past the limit only a count.
  if (found_.size() < tools::kMostMessagesKept) {
    found_.push_back({line_, column, severity, std::move(message)});
  } else {
    ++(severity == Severity::error ? unkept_errors_ : unkept_others_);
  }
}

std::vector<Diagnostic> check_program(std::string_view source) { return ProgramChecker(source).run(); }

// The constructor alone finds the block, so run() is not needed and any messages gathered on the
// way are dropped with the checker.
int first_asm_block(std::string_view source) { return ProgramChecker(source).first_asm_block(); }

}  // namespace vexmor::check
