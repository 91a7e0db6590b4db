// Blocks that read their own lines, up to a line beginning with "end":
//
//   data <name>    a table of .byte lines with a jump around it
//   asm            assembly copied through
//   player0:       a sprite table, its pointer and its height (player1: too)
//
// Block lines come straight from the input: they get no label line, are
// not tokenized and do not count for the automatic labels.
#include <cstring>
#include <string>

#include "errors.h"
#include "generators.h"

namespace vexmor {

namespace {

// One read of a block line: at most 99 characters.
constexpr int kBlockLineLength = 99;

// A block line, read where it lies in the reader's chunk when it can be.
// Its text is what a terminated copy of it would hold: up to its first
// NUL, line end included. Readable in 16-byte pieces (the reader leaves
// kReadSlack bytes behind a line, and so does the copy).
class BlockLine {
 public:
  std::string_view text() const { return {text_, size_}; }
  const char* data() const { return text_; }
  std::size_t size() const { return size_; }

  // Reads the next block line. Returns false at the closing "end" line;
  // ends the run with `missing_end` at the end of the input or at a line
  // that begins with a digit (the program's next numbered line: "end" is
  // missing).
  bool read_content(Context& ctx, Message missing_end) {
    int length = 0;
    text_ = ctx.reader.read_line_in_place(copy_, kBlockLineLength, length);
    if (text_ == nullptr) fail(missing_end);
    if (ctx.options.line_marks) ctx.count_read(text_, length);
    size_ = simd::find_byte(text_, static_cast<std::size_t>(length), '\0');
    if (size_ > 0 && is_digit(text_[0])) fail(missing_end);
    return !(size_ >= 3 && std::memcmp(text_, "end", 3) == 0);
  }

 private:
  char copy_[kBlockLineLength + 1 + LineReader::kReadSlack];
  const char* text_ = copy_;
  std::size_t size_ = 0;
};

// A line of `instruction` (a literal of at most 16 characters), the block
// line and a line end, through one reservation.
void put_block_line(Output& o, std::string_view instruction, const BlockLine& line) {
  Cursor c = o.reserve(16 + (kBlockLineLength + 15) / 16 * 16 + 1);
  c.put(instruction);
  c.put_padded(line.data(), line.size());
  c.put('\n');
  o.commit(c);
}

}  // namespace

void data(Context& ctx, const Tokens& s) {
  std::string_view skip = ctx.labels.define(s[0].text(), "skip", s[0].text());
  Output& o = ctx.out;
  o.put("\tJMP .");
  o.put(skip);
  o.put('\n');
  o.put_line(s[2]);  // the table's label, in the first column
  BlockLine line;
  while (line.read_content(ctx, Message::data_without_end)) put_block_line(o, "\t.byte ", line);
  o.put('.');
  o.put(skip);
  o.put('\n');
}

void doasm(Context& ctx) {
  BlockLine line;
  const bool marks = ctx.options.line_marks != nullptr;
  while (line.read_content(ctx, Message::asm_without_end)) {
    if (marks) ctx.mark_line({});
    put_block_line(ctx.out, "", line);
  }
}

// The table is collected first and written after the pointer set-up, with a
// guard that keeps the zero byte and the graphics within one 256-byte page.
void player(Context& ctx, const Tokens& s) {
  char d = s[1].at(6);
  const std::string_view digit(&d, 1);
  std::string label(ctx.labels.define(s[0].text(), "player", s[0].text(), "_", digit));
  std::string_view jump = ctx.labels.define(s[0].text(), s[0].text(), "jump", digit);
  Output& o = ctx.out;
  o.put("\tLDA #<");
  o.put(label);
  o.put("\n\n\tSTA player");
  o.put(d);
  o.put("pointer\n\tLDA #>");
  o.put(label);
  o.put("\n\n\tSTA player");
  o.put(d);
  o.put("pointer+1\n\tJMP .");
  o.put(jump);
  o.put('\n');

  std::string& table = ctx.sprite_text;
  table.clear();
  int count = 0;
  BlockLine line;
  while (line.read_content(ctx, Message::player_without_end)) {
    ++count;
    table += "\t.byte ";
    table += line.text();
  }

  o.put(" if (<*) > (<(*+");
  o.put_number(count);
  o.put("))\n\trepeat ($100-<*)\n\tnop\n\trepend\n\tendif\n");
  o.put(label);
  o.put("\n\n\t.byte 0\n");
  o.put(table);
  o.put("\n.");
  o.put(jump);
  o.put("\n\tLDA #");
  o.put_number(count);
  o.put("\n\tSTA player");
  o.put(d);
  o.put("height\n");
}

}  // namespace vexmor
