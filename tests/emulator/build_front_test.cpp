// The build's platform-free front end and its one diagnostic form.
#include <gtest/gtest.h>

#include <filesystem>

#include "build/front/asm_directives.h"
#include "build/front/cartridge_front.h"
#include "build/front/code_bytes.h"
#include "build/front/dasm_hints.h"
#include "build/report/cartridge_report.h"
#include "build/report/dasm_report.h"
#include "words/diagnostic.h"

namespace fs = std::filesystem;
using namespace vexmor::tools;

namespace {

// Feeds short BASIC programs and canned assembler text through the front end and the report code,
// then checks the diagnostics that come back. compile_cartridge_sources gives one result holding
// the generated sources, the label-to-line map and the diagnostics. report_assembly reads that
// result beside an assembler run, while read_dasm_output and explain_dasm_error work on the
// assembler's text alone. Each test builds its own input, and rules with several cases sit in a
// local table whose loop prints the failing case.
TEST(Diagnostic, OnePrintedForm) {
  const struct {
    Diagnostic d;
    const char* text;
  } cases[] = {
      {{7, 0, Severity::error, "next without for"}, "game.bas:7: error: next without for"},
      {{7, 3, Severity::warning, "w"}, "game.bas:7:3: warning: w"},
      {{0, 4, Severity::error, "too large"}, "game.bas: error: too large"},  // no column without a line
      {tool_diagnostic("stella is not installed", Severity::note), "vexmor-build: note: stella is not installed"},
      {{12, 0, Severity::error, "bad", "kernel/score.asm"}, "kernel/score.asm:12: error: bad"},
  };
  // "game.bas" is only the fallback name: a diagnostic that carries its own file prints that
  // instead, as in kernel/score.asm:12.
  for (const auto& c : cases) EXPECT_EQ(format_diagnostic("game.bas", c.d), c.text);
}

TEST(FrontEnd, KeepsEveryFileInMemory) {
  // The side file must not appear in the working folder: the browser has none.
  const auto before = fs::exists(kSideFile);
  const auto front = compile_cartridge_sources(" dim speed = a\n speed = 3\n\tdrawscreen\n", {});
  ASSERT_TRUE(front.ok);
  // Compared with the state before the call, so a side file already lying in the folder does not
  // fail the test.
  EXPECT_EQ(fs::exists(kSideFile), before);
  EXPECT_NE(front.sources.side_file.find("speed = a"), std::string::npos) << front.sources.side_file;
  // The wrapper refers to the program by file name although both are strings here, so whatever
  // assembles them must supply the program as program.asm.
  EXPECT_NE(front.sources.wrapper.find("include \"program.asm\""), std::string::npos);
  EXPECT_NE(front.sources.program.find("STA speed"), std::string::npos) << front.sources.program;
  EXPECT_TRUE(front.diagnostics.empty());  // the tab indent is tidied away
  EXPECT_EQ(front.map.line_of_label("L01"), 2);
}

TEST(FrontEnd, CompilerErrorsOnTheirLines) {
  const auto front = compile_cartridge_sources(" x = 1\n player0:\n  %1\nend\n next\n", {});
  EXPECT_FALSE(front.ok);
  ASSERT_TRUE(has_errors(front.diagnostics));
  EXPECT_EQ(format_diagnostic("g.bas", front.diagnostics.back()),
            "g.bas:5:2: error: next without for: a 'next' closes the innermost 'for' above it in the file that is "
            "still open, and none is; remove this 'next' or add the loop's 'for' above it");
}

// A playfield: block's mistakes, each on its line and column; the
// constant statements become stores, a variable one stays a routine call.
TEST(FrontEnd, PlayfieldForms) {
  const std::string row(32, '.');
  std::string twelve = " playfield:\n";
  for (int i = 0; i < 12; ++i) twelve += "  " + row + "\n";
  const struct {
    std::string source;
    const char* diagnostic;  // the first one
  } cases[] = {
      {" playfield:\n  " + row.substr(1) + "\nend\n", "g.bas:2:3: error: this playfield row has 31 pixels; a row has exactly 32 (X or .)"},
      {" playfield:\n  " + row + ".\nend\n", "g.bas:2:3: error: this playfield row has 33 pixels"},
      {" playfield:\n  ..X.o" + row.substr(5) + "\nend\n", "g.bas:2:7: error: 'o' in a playfield row: write X for a lit pixel and . for a dark one"},
      {twelve + "end\n", "g.bas:13:3: error: a playfield has 11 rows; this would be row 12"},
      {" playfield:\n  " + row + "\n", "g.bas:1:1: error: this playfield: block has no 'end'"},
      {" playfield:\n  " + row + "\n10 drawscreen\n", "g.bas:1:1: error: this playfield: block has no 'end'"},
      {" playfield:\nend\n", "g.bas:1:1: error: a playfield: block needs at least one row"},
      {" a = 1 : playfield:\n  " + row + "\nend\n", "g.bas:1:10: error: 'playfield:' stands alone on its line"},
      {" playfield:\n" + row + "\nend\n", "g.bas:2:1: error: indent a playfield row like other block lines"},
  };
  for (const auto& c : cases) {
    const auto front = compile_cartridge_sources(c.source, {});
    EXPECT_FALSE(front.ok) << c.source;
    ASSERT_FALSE(front.diagnostics.empty()) << c.source;
    EXPECT_EQ(format_diagnostic("g.bas", front.diagnostics.front()).rfind(c.diagnostic, 0), 0u)
        << format_diagnostic("g.bas", front.diagnostics.front());
  }
  const auto front = compile_cartridge_sources(
      "10 playfield:\n  X" + row.substr(1) + "\nend\n pfpixel 9 2 flip : pfhline a 3 9 on\n pfvline 40 0 10 on\n", {});
  ASSERT_TRUE(front.ok) << (front.diagnostics.empty() ? "" : front.diagnostics[0].message);
  EXPECT_NE(front.sources.program.find("VX_PF_LAST 0, $80, $00, $00, $00"), std::string::npos) << front.sources.program;
  EXPECT_NE(front.sources.program.find("LDA vx_pf13\n\tEOR #2\n\tSTA vx_pf13"), std::string::npos) << front.sources.program;
  EXPECT_NE(front.sources.program.find("jsr pfhline"), std::string::npos);  // a variable end
  EXPECT_NE(front.sources.program.find("jsr pfvline"), std::string::npos);  // outside the playfield: the routine skips it
  EXPECT_NE(front.sources.wrapper.find("VX_USE_PFHLINE = 1"), std::string::npos);
  EXPECT_NE(front.sources.wrapper.find("VX_USE_PFVLINE = 1"), std::string::npos);
}

// The compiler names a line by its label, an internal one ("L03", "then",
// "0OR") where the program gave none; the build names the line itself.
TEST(FrontEnd, CompilerErrorsNameNoInternalLabel) {
  const struct {
    const char* source;
    int line;
    // Only the start of the message is fixed here; the advice after it can be reworded without
    // touching the table.
    const char* begins;
  } cases[] = {
      {" a = 1\n if a = 1 then b = 2 : next\n", 2, "next without for: "},
      {"10 next\n", 1, "next without for: "},
      {" a = 1\n pfscroll sideways\n", 2, "pfscroll direction unknown: write "},
      {" if a(9) = 1 then b = 1\n", 1, "bit number 9 is not a bit of a byte (0 to 7)"},
      {" a = 1\n a = xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n", 2, "token longer than 49 characters: "},
  };
  for (const auto& c : cases) {
    const auto front = compile_cartridge_sources(c.source, {});
    ASSERT_TRUE(has_errors(front.diagnostics)) << c.source;
    const Diagnostic& d = front.diagnostics.back();
    EXPECT_EQ(d.line, c.line) << c.source;
    // rfind with position 0 can match only at the very start, so this is a "begins with" test.
    EXPECT_EQ(d.message.rfind(c.begins, 0), 0u) << d.message;
    // The location belongs in d.line; the text must not carry a second one.
    EXPECT_EQ(d.message.find(" in line "), std::string::npos) << d.message;
  }
}

// Every spelling DASM reads as a file directive must be seen, or the path
// rule could be walked around.
TEST(FileDirectives, SeenAsDasmReadsThem) {
  const struct {
    const char* line;
    const char* path;  // nullptr: no directive
    bool refused = false;  // looks like one, but is not read as one for certain
  } cases[] = {
      {" include \"a.asm\"", "a.asm"},
      {"\tINCBIN \"/etc/passwd\", 2", "/etc/passwd"},
      {" .Include x.asm ; note", "x.asm"},
      {"label: incdir \"gfx\"", "gfx"},
      {".\tinclude \"t.asm\"", "t.asm"},  // a tab-indented BASIC line: a label, then the directive
      {" include \"open", "open", true},
      {"include \"x\"", nullptr},  // column 1 is a label
      {"; include \"x\"", nullptr},
      {" includes \"x\"", nullptr},
      {" lda include", nullptr},
      // DASM's other spellings: '#' before the directive (also in column 1),
      // a label ended by ':' with no blank, '^' before a label.
      {"#incbin \"/etc/passwd\"", "/etc/passwd"},
      {" #include \"/proc/self/environ\"", "/proc/self/environ"},
      {"  #  INCDIR /etc", "/etc"},
      {"#.incbin x.bin", "x.bin"},
      {"lab:include \"a.asm\"", "a.asm"},
      {":incbin \"a.bin\"", "a.bin"},
      {"^ lab incbin \"a.bin\"", "a.bin"},
      {"lab:\tincbin   a b.bin  ", "a b.bin"},  // unquoted, the rest of the line is the name
      {" nop\r incbin \"/etc/passwd\"", nullptr},  // DASM reads no further than a carriage return
      {"#include", ""},
      // Forms DASM rejects or builds from parameters: refused, not passed on.
      {"lab #incbin \"/etc/passwd\"", "", true},
      {"lab:#incbin \"/etc/passwd\"", "", true},
      {" incbin\"/etc/passwd\"", "", true},
      {" ..incbin \"/etc/passwd\"", "", true},
      {" {1}{2} \"/etc/passwd\"", "", true},  // in a macro: "m inc,bin"
      {" include \"a.asm\"x", "a.asm", true},
  };
  for (const auto& c : cases) {
    const auto d = find_file_directive(c.line);
    ASSERT_EQ(d.has_value(), c.path != nullptr) << c.line;
    if (d) {
      EXPECT_EQ(d->path, c.path) << c.line;
      EXPECT_EQ(!d->problem.empty(), c.refused) << c.line;
    }
  }
  EXPECT_EQ(directive_problem(*find_file_directive(" include \"a.asm\"")), "");
  EXPECT_NE(directive_problem(*find_file_directive("#include")), "");
  EXPECT_EQ(with_path(" incbin \"a.bin\", 2 ; x", *find_file_directive(" incbin \"a.bin\", 2 ; x"), "user/a.bin"),
            " incbin \"user/a.bin\", 2 ; x");
  for (const char* bad : {"", "/etc/passwd", "../up.asm", "sub/../../up.asm", "{1}", "a\\b"}) {
    EXPECT_NE(path_problem(bad), "") << bad;
  }
  for (const char* good : {"a.asm", "gfx/sprite.bin", "..hidden/x", "./a.asm"}) EXPECT_EQ(path_problem(good), "") << good;
}

// A refused file directive is pointed at where it is written, however it is
// glued to its label.
TEST(FrontEnd, FileDirectiveErrorsAtTheDirective) {
  const struct {
    const char* line;
    int column;
  } cases[] = {
      {" incbin \"/etc/passwd\"", 2},   {"x:incbin \"/etc/passwd\"", 3},  {"x: incbin \"/etc/passwd\"", 4},
      {"x:.incbin \"/etc/passwd\"", 3}, {" #incbin \"/etc/passwd\"", 2},  {"#include \"/etc/passwd\"", 1},
      {"lab:#incbin \"/etc/passwd\"", 5},
  };
  for (const auto& c : cases) {
    const auto front = compile_cartridge_sources(std::string(" drawscreen\n asm\n") + c.line + "\nend\n", {});
    ASSERT_FALSE(front.ok) << c.line;
    ASSERT_EQ(front.diagnostics.size(), 1u) << c.line;
    EXPECT_EQ(front.diagnostics[0].line, 3) << c.line;
    EXPECT_EQ(front.diagnostics[0].column, c.column) << c.line << ": " << front.diagnostics[0].message;
  }
}

// The floor under a program's code size counts only what must be bytes.
TEST(FrontEnd, CertainCodeBytes) {
  const struct {
    const char* program;
    std::size_t bytes;
  } cases[] = {
      {"\tLDA #1\n\tSTA a\n.L01 ; a label line\n\tjsr f\n", 3},
      {"\tLDA.w $80 ; an extension\n\t.byte 1, 2, 3\n", 1},
      {"lda #1\nlabel: nop ; after a label\n", 1},  // column 1 is a label
      {"\t.IF 0\n\tnop\n\t#endif\nlab if 0\n\tnop\n\teif\n", 0},  // DASM's prefixes; a label before if
      {"\tif ((* - .L2) < 127)\n\tbcc .L2\n\telse\n\tbcs .s\n\tjmp .L2\n\tendif\n\tnop\n", 1},
      {"\trepeat 0\n\tnop\n\trepend\n\tnop\n", 1},
      {"\tnop\n\torg $F000\n\tnop\n", 0},
      {"\tnop\n\tmac nop\n\tendm\n\tnop\n", 0},  // a macro may take an instruction's name
  };
  for (const auto& c : cases) EXPECT_EQ(certain_code_bytes(c.program), c.bytes) << c.program;
}

// A program far too large for any cartridge is refused before DASM, which
// would take minutes on it.
TEST(FrontEnd, FarTooLargeBeforeAssembly) {
  std::string source = "10 drawscreen\n";
  for (int i = 0; i < 5000; ++i) source += " a = a + 1\n";
  source += " goto 10\n";
  const auto front = compile_cartridge_sources(source, {});
  EXPECT_FALSE(front.ok);
  ASSERT_EQ(front.diagnostics.size(), 2u);
  EXPECT_EQ(front.diagnostics[0].message.rfind("the program is at least ", 0), 0u) << front.diagnostics[0].message;
  EXPECT_NE(front.diagnostics[0].message.find(" bytes too large for the cartridge"), std::string::npos);
  EXPECT_EQ(front.diagnostics[1].severity, Severity::note);
}

TEST(Report, KernelLinesNeverNamedInMessages) {
  // A kernel name the checker does not know yet, defined again by the program.
  const auto front = compile_cartridge_sources(" data newname\n 1\nend\n x = 1\n", {});
  ASSERT_TRUE(front.ok);
  const struct {
    const char* output;
    int line, column;
    const char* words;
  } cases[] = {
      {"ram_map.h:39: error: EQU: Value mismatch.\n", 0, 0, "takes a name the kernel uses"},  // no line names it
      // the kernel's own check that its timed loops stay within a page: no program can move them
      {" error: the timed code from 61951 to 62210 crosses a page\npicture.asm:35: error: ERR pseudo-op encountered.\n",
       0, 0, "the kernel's timed code crosses a page, where a branch takes a cycle more and the picture would break: "
             "the kernel in use (--kernel or VEXMOR_KERNEL) was changed"},
  };
  for (const auto& c : cases) {
    const AssemblerRun run{1, c.output, ""};
    const auto report = report_assembly({}, front, run);
    ASSERT_EQ(report.diagnostics.size(), 1u) << c.output;
    EXPECT_TRUE(report.diagnostics[0].file.empty());
    EXPECT_EQ(report.diagnostics[0].line, c.line) << c.output;
    EXPECT_EQ(report.diagnostics[0].column, c.column) << c.output;
    EXPECT_NE(report.diagnostics[0].message.find(c.words), std::string::npos) << report.diagnostics[0].message;
  }
}

TEST(DasmOutput, AnyLineLength) {
  const std::string huge(50'000, 'x');
  const std::string output = "program.asm:12: error: Unknown Mnemonic 'bogus'.\n" + huge + " error " + huge +
                             "\nf:" + huge + ": error: m\n" + "a:b:99999999999999999999: error: long\n" +
                             "--- Unresolved Symbol List\n.10 0000 ????         (R )\n" + huge +
                             "\n--- 1 Unresolved Symbol\n     -12 bytes of ROM space left\n";
  const auto report = vexmor::tools::read_dasm_output(output);
  // "f:xxx...: error: m" has no number where the line number belongs, so it is not counted as a
  // located error.
  ASSERT_EQ(report.errors.size(), 2u);
  EXPECT_EQ(report.errors[0].file, "program.asm");
  EXPECT_EQ(report.errors[0].line, 12);
  EXPECT_EQ(report.errors[0].message, "Unknown Mnemonic 'bogus'.");
  // The file name itself holds a colon, so the split has to be at the colon just before the
  // number.
  EXPECT_EQ(report.errors[1].file, "a:b");
  // Twenty nines is about 1e20, beyond even an unsigned 64-bit integer (about 1.8e19).
  EXPECT_GT(report.errors[1].line, 0);  // saturated, not wrapped
  // The symbol keeps its leading dot, and the huge line inside the list is not taken for a symbol.
  EXPECT_EQ(report.unresolved, std::vector<std::string>{".10"});
  EXPECT_EQ(report.notes.size(), 2u);  // the two long lines that say "error"
  EXPECT_EQ(report.rom_left, -12);
}

TEST(DasmHints, AssemblerMessagesInBasicTerms) {
  const struct {
    const char* message;
    const char* source_line;
    bool from_asm_block;
    const char* words;
  } cases[] = {
      {"Branch out of range (147 bytes).", " if a = 1 then score = score + 1 : b = 2", false, "jump to a labelled line"},
      {"Branch out of range (154 bytes).", " if a = 1 then 20", false, "build without --no-smartbranching, or add 'rem smartbranching on'"},
      {"Branch out of range (-129 bytes).", " if a = 1 then 10", false, "add or remove any statement"},
      {"Branch out of range (200 bytes).", "  bne far", true, "use a jmp"},
      {"Value in 'lda #256' must be <$100.", " a = 256", false, "does not fit a byte"},
      {"Unknown Mnemonic 'bogus'.", "  bogus 1", true, "not a 6502 instruction"},
  };
  for (const auto& c : cases) {
    const std::string text = explain_dasm_error(c.message, "code", c.source_line, c.from_asm_block, "--no-smartbranching");
    EXPECT_NE(text.find(c.words), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("(assembler: ") + c.message + " in 'code')"), std::string::npos) << text;
  }
}

}  // namespace
