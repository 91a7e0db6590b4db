// What the editor tells about the dialect's own words: a line on each
// statement keyword, kernel routine, kernel variable and register, and the
// measured cycles and bytes of the statements that use it (the cost table
// of docs/kernel.md, built into the server).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexmor::lsp {

enum class WordKind { statement, inner_word, kernel_test, kernel_variable, kernel_routine, collision_object, register_ };

struct WordDoc {
  std::string word;
  WordKind kind;
  std::string description;
};

// Every word the dialect knows, in the dialect table's order.
const std::vector<WordDoc>& dialect_words();
// The description of `word` (as written in a program: "player0:", "COLUBK"), or null.
const WordDoc* describe_word(std::string_view word);

// The cost table's rows that measure `word`, each as "`pfhline 0 5 0 on`
// (1 pixel): cycles 177, bytes 13": for a statement keyword the statements
// it begins (`on a goto ...`, not `pfpixel 4 5 on`), for another word the
// statements and routines that name it.
std::vector<std::string> cost_rows(const WordDoc& word);

// The cost table's text (generated from docs/kernel.md, cost_table.cpp.in).
extern const char* const kCostTable;

}  // namespace vexmor::lsp
