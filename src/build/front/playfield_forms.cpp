/*
 * Rewrites every `playfield:` block of a BASIC source as an asm block of row macros in one pass
 * over its lines. Each input line is first copied to the output, and a handler overwrites that
 * copy when the line is lowered, so both texts have the same line count. Two state fields,
 * in_other_block_ and block_line_, decide whether a line is passed through, read as a pixel row or
 * read as statements. Errors are collected and the pass goes on, so one run can report faults in
 * several blocks.
 */
#include "build/front/playfield_forms.h"

#include <algorithm>
#include <cctype>

#include "check/program_checker.h"

namespace vexmor::tools {
namespace {

constexpr int kRows = 11;
constexpr int kColumns = 32;

// Text ending in a newline yields a last empty line ("a\n" gives "a" and ""), and joined_lines
// depends on that to give back the same number of newlines.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string joined_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

// A digit in the first column marks a numbered statement line, which is how run() notices that a
// block was never closed.
bool starts_with_digit(std::string_view line) {
  return !line.empty() && std::isdigit(static_cast<unsigned char>(line[0]));
}

// The statements of a line after its label.
check::WordSpan statements_part(std::string_view line, const check::Words& words) {
  return !line.empty() && line[0] != ' ' && !words.empty() ? check::WordSpan(words).subspan(1) : check::WordSpan(words);
}

// Whether statements (a line's, or a then-part) open a data, asm or sprite block.
bool opens_block(check::WordSpan words) {
  using dialect::Statement;
  for (const auto s : check::statements_of(words)) {
    const auto* k = check::keyword_of(s);
    if (!k) continue;
    if (k->statement == Statement::data || k->statement == Statement::asm_ || k->statement == Statement::player0 ||
        k->statement == Statement::player1) {
      return true;
    }
    // The then-part can itself open a block, so its words are searched in the same way; the size
    // test covers an if without a then.
    if (k->statement == Statement::if_) {
      const auto then = check::then_position(s);
      if (then < s.size() && opens_block(s.subspan(then + 1))) return true;
    }
  }
  return false;
}

bool opens_block(std::string_view line) {
  const check::Words words = check::split_words(line);
  return opens_block(statements_part(line, words));
}

// The byte of block `block` (0-3) of a row, in the kernel's bit order:
// blocks 0 and 2 have their leftmost column in bit 7, 1 and 3 in bit 0.
int block_byte(std::string_view pixels, int block) {
  // An X in the first column of a block gives $80 in blocks 0 and 2 but $01 in blocks 1 and 3.
  // `pixels` must hold 32 characters, which row() checks before calling.
  int byte = 0;
  for (int i = 0; i < 8; ++i) {
    if (pixels[static_cast<std::size_t>(block * 8 + i)] != 'X') continue;
    byte |= block % 2 == 0 ? 0x80 >> i : 1 << i;
  }
  return byte;
}

// `byte` must be 0 to 255, so that both indexes fall on one of the 16 digits.
std::string hex(int byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("$") + kDigits[byte >> 4] + kDigits[byte & 15];
}

// Good for one run(), which fills out_ and moves errors_ away. The source text must outlive the
// object, because lines_ only views it.
class BlockLowering {
 public:
  explicit BlockLowering(std::string_view source) : lines_(lines_of(source)) {}

  LoweredBlocks run() {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const std::string_view line = lines_[i];
      out_.emplace_back(line);
      // Lines of a data, asm or sprite block pass through unread, so a `playfield:` inside one is
      // not lowered.
      if (in_other_block_) {
        if (line.starts_with("end")) {
          in_other_block_ = false;
          continue;
        }
        if (!starts_with_digit(line)) continue;
        in_other_block_ = false;  // the block's end is missing: the compiler says so
      }
      if (block_line_) {
        if (line.starts_with("end")) {
          close_block();
          continue;
        }
        if (!starts_with_digit(line)) {
          row(line, static_cast<int>(i) + 1);
          continue;
        }
        // The numbered line that revealed the missing end is still read as a statement below,
        // since it may open a block of its own.
        missing_end();
      }
      statement_line(line, static_cast<int>(i) + 1);
    }
    if (block_line_) missing_end();
    return {joined_lines(out_), std::move(errors_)};
  }

 private:
  void error(int line, int column, std::string message) {
    errors_.push_back({line, column, Severity::error, std::move(message)});
  }

  void statement_line(std::string_view line, int number) {
    const check::Words words = check::split_words(line);
    const check::WordSpan s = statements_part(line, words);
    // "playfield" with its colon right after it, where a statement begins.
    std::size_t at = 0;
    // "playfield" has nine letters, so in "10 playfield:" the word is at column 4 and its colon
    // must be at column 13.
    while (at + 1 < s.size() && !(s[at].text == "playfield" && s[at + 1].text == ":" &&
                                  s[at + 1].column == s[at].column + 9 && (at == 0 || s[at - 1].text == ":"))) {
      ++at;
    }
    if (at + 1 >= s.size()) {
      in_other_block_ = opens_block(line);
      return;
    }
    // The two words allowed are "playfield" and ":". After this error no block is open, so the
    // lines below are read as statements, not as rows.
    if (at != 0 || s.size() > 2) {
      error(number, s[at].column,
            "'playfield:' stands alone on its line (a label may come before it); its rows follow on the lines "
            "below, closed by 'end'");
      return;
    }
    // "10 playfield:" becomes "10 asm": the label stays where it is.
    out_.back() = std::string(line.substr(0, static_cast<std::size_t>(s[0].column - 1))) + "asm";
    // Line numbers start at 1, which leaves 0 free to mean that no block is open. The other fields
    // are reset here because closing a block clears only block_line_.
    block_line_ = number;
    rows_ = 0;
    last_row_ = 0;
    has_lines_ = false;
  }

  void row(std::string_view line, int number) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string_view::npos) return;  // a blank line
    // Set before the checks, so a block whose rows are all wrong is not also reported as empty.
    has_lines_ = true;
    const std::string_view pixels = line.substr(indent);
    const int column = static_cast<int>(indent) + 1;
    if (indent == 0) {
      error(number, 1, "indent a playfield row like other block lines (only 'end' starts in the first column)");
      return;
    }
    // Row 12 is reported once and raises rows_ to 12; the test below then drops row 13 and later
    // ones without a message.
    if (rows_ == kRows) {
      error(number, column, "a playfield has 11 rows; this would be row 12 (end the block before it)");
      ++rows_;
      return;
    }
    if (rows_ > kRows) return;
    // Characters are checked before the length, so a stray one is named at its own column: with an
    // indent of 2 and a bad character at index 5, that is column 8.
    const auto other = pixels.find_first_not_of("X.");
    if (other != std::string_view::npos) {
      error(number, column + static_cast<int>(other),
            "'" + std::string(1, pixels[other]) + "' in a playfield row: write X for a lit pixel and . for a dark one");
      // A rejected row still takes its place, so the limit of 11 counts the rows as written.
      ++rows_;
      return;
    }
    if (pixels.size() != kColumns) {
      error(number, column,
            "this playfield row has " + std::to_string(pixels.size()) + " pixels; a row has exactly 32 (X or .)");
      ++rows_;
      return;
    }
    // The indent is kept because DASM reads a word in the first column as a label. A first row
    // with only its leftmost pixel lit becomes "VX_PF_ROW 0, $80, $00, $00, $00".
    std::string macro = std::string(indent, ' ') + "VX_PF_ROW " + std::to_string(rows_);
    for (int block = 0; block < 4; ++block) macro += ", " + hex(block_byte(pixels, block));
    out_.back() = macro;
    last_row_ = static_cast<int>(out_.size());
    ++rows_;
  }

  void close_block() {
    if (!has_lines_) {
      error(block_line_, 1, "a playfield: block needs at least one row (a row of 32 dots clears the playfield)");
    } else if (last_row_) {
      // The last row's macro also copies the whole table.
      std::string& last = out_[static_cast<std::size_t>(last_row_ - 1)];
      // The find cannot miss, since last_row_ is set only where row() has just written that macro.
      last.replace(last.find("VX_PF_ROW"), 9, "VX_PF_LAST");
    }
    block_line_ = 0;
  }

  // Reported on the line that opened the block, as the place where `end` belongs is not known.
  void missing_end() {
    error(block_line_, 1, "this playfield: block has no 'end': close it with a line 'end' in the first column");
    block_line_ = 0;
  }

  std::vector<std::string_view> lines_;
  std::vector<std::string> out_;
  std::vector<Diagnostic> errors_;
  // Not true while a playfield block is open: statement_line() runs only when neither is, and
  // starts at most one.
  bool in_other_block_ = false;
  int block_line_ = 0;  // the open block's line, or 0
  // Indented rows met in the open block, good or bad; 12 means that the surplus was already
  // reported.
  int rows_ = 0;
  int last_row_ = 0;    // the output line of the block's last good row, or 0
  bool has_lines_ = false;  // the open block has a line that is not blank
};

}  // namespace

LoweredBlocks lower_playfield_blocks(std::string_view source) { return BlockLowering(source).run(); }

}  // namespace vexmor::tools
