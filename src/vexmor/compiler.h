// Public entry point of the Vexmor compiler library.
//
// The compiler reads a BASIC program for the Atari 2600 and writes DASM
// assembly. It is one pass: each source line's code is written before the
// next line is read. The library never touches the process's standard
// streams; callers hand it the streams to use, so tests, fuzzers and the
// build command run it in-process.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vexmor {

// Where the code of one line of the program begins in the assembly, for
// callers that map the assembly (or DASM's listing of it) back to the
// program: the build command places messages and cuts banks with these.
//
// The compiler writes, for every statement line it reads, a
// label-and-comment line (".LABEL ; TEXT") and then the line's code; each
// line of an asm block it copies to one line of its own, followed by an
// empty one. A mark is made at each of those places, in output order, so
// the code of a mark is every assembly line from its output_line up to
// the line before the next mark's; the last mark's ends before the closing
// ROM-space line (the assembly's last line). Lines of data and sprite
// tables belong to the statement that opens the table; what an if writes
// after an asm block of its then-part (its skip label) falls in the
// block's last mark. A line longer than
// the compiler reads at once (499 characters, 99 in a block) gives a mark
// for each piece, all with the same source_line. After an error the marks
// end with the statement that failed.
struct LineMark {
  int source_line = 0;  // physical line of the program (1-based): line ends counted, Ctrl-Z ends it
  int output_line = 0;  // line of the assembly (1-based) where the code begins
  // The statement's label as the label line writes it ("L03" for a line
  // without one); empty for a line of an asm block.
  std::string label = {};
};

struct Options {
  // Where the variable-alias side file is written at the end of a
  // successful run. The command-line compiler writes it into the current
  // directory; the build command points it into a scratch folder.
  std::string side_file = "vexmor_variable_redefs.h";
  // Line labels the runtime kernel calls like a gosub target (the build
  // command names `vblank`). Such a line counts as one pending gosub, so the
  // subroutine's `return` compiles even when no `gosub` precedes it.
  std::vector<std::string> kernel_subroutines;
  // Further names a one-word condition tests by calling the kernel routine
  // of that name, like joy0up (the build command adds `pfhit`).
  std::vector<std::string> kernel_tests;
  // Smart branching from the first line, as if the program began with
  // "rem smartbranching on" (which a "rem smartbranching off" still ends).
  // The command-line compiler leaves it off; the build command turns it on.
  bool smart_branching = false;
  // When set, the side file's text is stored here instead and no file is
  // written: the build command's front end and the browser keep it in memory.
  std::string* side_text = nullptr;
  // When false, gosubs and returns are not counted in source order (no limit
  // on gosubs ahead of their returns, and a return may come first): the
  // build command clears it for bank-switched programs, whose subroutines
  // are often called from later banks. The command-line compiler keeps it.
  bool count_gosubs = true;
  // pfpixel, pfhline and pfvline whose arguments are all constants, with
  // something to draw inside the 32 x 11 playfield, compile to stores into
  // the playfield's bytes (the kernel names them vx_pf0 ... vx_pf43) instead
  // of a routine call. The command-line compiler leaves it off; the build
  // command turns it on.
  bool playfield_stores = false;
  // When set, a LineMark is appended here for every statement line and
  // asm block line compiled (see LineMark). The output is the same either
  // way; the command-line compiler leaves it unset.
  std::vector<LineMark>* line_marks = nullptr;
};

// Compiles the program read from `in`, writing assembly to `out` and
// messages (errors, the closing banner) to `err`. Returns the process exit
// status: 0 after a complete compilation, 1 after any error. Everything
// written to `out` before an error is flushed and stays.
int compile(std::istream& in, std::ostream& out, std::ostream& err,
            const Options& options = {});

// How a compilation ended, for callers that place a message on its source
// line (the build command).
struct CompileReport {
  int status = 0;           // as compile() returns it
  std::string error_label;  // the label of the line an error names; empty
                            // when it names none
};

// compile(), telling also which line an error is about.
CompileReport compile_report(std::istream& in, std::ostream& out, std::ostream& err,
                             const Options& options = {});

}  // namespace vexmor
