// What the editor needs to know about a program's names: where each label,
// dim name, constant and data table is defined and used, and where its
// banks, blocks and frame hook are. Read from the tidied source with the
// checker's words and statements, so it cuts lines the way the build does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexmor::lsp {

// A span of one line of the tidied source: 0-based line, byte column and
// byte length.
struct Span {
  int line = 0;
  int column = 0;
  int length = 0;
};

// A bank is named by the suffix that jumps to it ("bank2"), and defined by
// its "bank 2" line.
enum class NameKind { label, dim, constant, data_table, bank };

struct Name {
  std::string text;
  NameKind kind = NameKind::label;
  Span definition;
  std::string meaning;  // dim and const: what follows "="; data: the table's first line
  std::vector<Span> uses;
};

struct Region {
  std::string title;  // "bank 2", "player0:", "data pfcolors", "asm"
  int first_line = 0;
  int last_line = 0;
  Span selection;
};

// A statement with a keyword, from its keyword to its last word (an if's
// then-part included, which is a statement of its own too).
struct StatementSpan {
  std::string keyword;  // as the dialect writes it: "pfpixel", "on"
  Span span;
};

struct ProgramIndex {
  std::vector<Name> names;  // in the order of their definitions
  std::vector<Region> banks;
  std::vector<Region> blocks;
  std::vector<std::string> lines;  // the tidied lines
  std::vector<int> block_lines;    // lines inside data, asm and sprite blocks, in order
  std::vector<Span> remarks;       // where each rem statement begins (to the end of its line)
  std::vector<StatementSpan> statements;

  // The innermost statement at byte `column` of `line`, or null.
  const StatementSpan* statement_at(int line, int column) const;

  // The name defined or used at byte `column` of `line`, or null.
  const Name* name_at(int line, int column) const;
  // Whether `line` is the content of a data, asm or sprite block.
  bool in_block(int line) const;
  // Whether byte `column` of `line` is inside a block or a remark, where no word has its meaning.
  bool in_text(int line, int column) const;
};

ProgramIndex index_program(std::string_view tidied_source);

// The word of `line` (a name, a number, a keyword) around byte `column`:
// letters, digits, '_', '.', and a leading '$' or '%' or a trailing ':' of
// "player0:". Empty when the column is on a blank or an operator.
Span word_at(std::string_view line, int line_number, int column);

}  // namespace vexmor::lsp
