// Blocks that read their own lines, up to a line beginning with "end":
//
//   data <name>    a table of .byte lines with a jump around it
//   asm            assembly copied through
//   player0:       a sprite table, its pointer and its height (player1: too)
//
// Block lines come straight from the input: they get no label line, are
// not tokenized and do not count for the automatic labels.
#include <string>

#include "errors.h"
#include "generators.h"

namespace vexmor {

namespace {

// One read of a block line: at most 99 characters.
constexpr int kBlockLineLength = 99;

struct BlockLine {
  char text[kBlockLineLength + 1 + LineReader::kReadSlack];
};

// Reads the next block line. Returns false at the closing "end" line; ends
// the run with `missing_end` at the end of the input or at a line that
// begins with a digit (the program's next numbered line: "end" is missing).
bool read_content(Context& ctx, BlockLine& line, Message missing_end) {
  if (ctx.reader.read_line(line.text, kBlockLineLength) < 0 ||
      is_digit(line.text[0])) {
    fail(missing_end);
  }
  return !starts_with(line.text, "end");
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
  while (read_content(ctx, line, Message::data_without_end)) {
    o.put("\t.byte ");
    o.put(line.text);
    o.put('\n');
  }
  o.put('.');
  o.put(skip);
  o.put('\n');
}

void doasm(Context& ctx) {
  BlockLine line;
  while (read_content(ctx, line, Message::asm_without_end)) {
    ctx.out.put(line.text);
    ctx.out.put('\n');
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
  while (read_content(ctx, line, Message::player_without_end)) {
    ++count;
    table += "\t.byte ";
    table += line.text;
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
