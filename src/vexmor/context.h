// Run-wide state of one compilation. Every counter, flag and table that
// lives longer than one statement is here, so one process (or one test)
// can compile any number of programs one after the other.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "compiler.h"
#include "decimal_text.h"
#include "labels.h"
#include "line_reader.h"
#include "output.h"
#include "statement.h"

namespace vexmor {

// One open loop of a for statement. Fields are stored whole, whatever the
// length of the line label or the variable name.
struct LoopRecord {
  KeptToken var;
  KeptToken end;
  KeptToken step;
  // The loop label followed by a line end, and room for the branches'
  // 16-byte reads of it.
  char label_text[LabelRegistry::kMaxLabelLength + 2 + 16];
  std::size_t label_size = 0;
  std::string_view label() const { return {label_text, label_size}; }
};

// The loop stack has room for this many nested loops.
inline constexpr int kMaxLoopDepth = 50;

// Four pending gosubs are allowed ahead of their returns in the source.
inline constexpr int kMaxPendingGosubs = 4;

struct Context {
  Context(std::istream& input, std::ostream& output, const Options& opts)
      : reader(input), out(output), options(opts), smartbranching(opts.smart_branching ? 1 : 0) {
    if (opts.line_marks) out.count_lines();
  }

  // Only while line marks are made (compiler.h): every read of the reader
  // counted, `text` and `length` as it returned them; a read that ends with
  // a line end ends its physical line.
  void count_read(const char* text, int length) {
    source_line = next_source_line;
    if (length > 0 && text[length - 1] == '\n') ++next_source_line;
  }
  // A line mark for the line of the last read, whose code is written next.
  void mark_line(std::string_view label) {
    options.line_marks->push_back({source_line, out.lines_written() + 1, std::string(label)});
  }

  LineReader reader;
  Output out;
  const Options& options;
  // The physical line of the last read, and of the next, while line marks are made.
  int source_line = 0;
  int next_source_line = 1;

  // Driver: the number of the next automatic line label ("L0%d"), and the
  // counter shared by the AND rewrite ("then%d") and the OR split ("%dOR").
  int autolabel = 0;
  int splitcounter = 0;
  // Split: set while the previous character was a blank; outlives a line.
  bool blankrun = false;

  // Branch emitters.
  int smartbranching = 0;
  int branchtargetnumber = 0;
  DecimalText branch_number;  // its text

  // Jumps and subroutines.
  int numgosubs = 0;

  // Loops.
  int numfors = 0;
  LoopRecord loops[kMaxLoopDepth];

  // Variable aliases, in source order.
  std::vector<std::string> redefined_variables;

  LabelRegistry labels;

  // Reused between sprite blocks so a long program allocates only once.
  std::string sprite_text;
};

}  // namespace vexmor
