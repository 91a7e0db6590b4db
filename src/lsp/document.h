// One open program: its text as the editor has it, and what the server
// read from it (the build front end's messages, the names), remade after
// every change. Positions go in and out in LSP's terms (0-based lines,
// UTF-16 columns); inside they are the tidied source's byte columns.
#pragma once

#include <string>
#include <vector>

#include "program_index.h"
#include "text_lines.h"
#include "words/diagnostic.h"

namespace vexmor::lsp {

class Document {
 public:
  Document(std::string uri, std::string text, int version);
  void replace_text(std::string text, int version);
  void apply_change(Range range, std::string_view replacement, int version);

  const std::string& uri() const { return uri_; }
  const std::string& text() const { return text_; }
  int version() const { return version_; }
  const ProgramIndex& index() const { return index_; }
  const std::vector<tools::Diagnostic>& diagnostics() const { return diagnostics_; }
  const std::vector<std::string_view>& lines() const { return lines_; }

  // A span of the tidied source as an LSP range, and back.
  Range range_of(const Span& span) const;
  // The tidied byte column at an LSP position.
  int column_at(Position p) const;
  // The range a message of the build marks: the word at its column, or the
  // line's text when it names no column.
  Range diagnostic_range(const tools::Diagnostic& d) const;

 private:
  void analyse();
  // Bytes a tidied column lies to the left of the editor's (a byte-order mark).
  int shift(int line) const { return line == 0 && has_bom_ ? 3 : 0; }
  Position position(int line, int byte_column) const;

  std::string uri_;
  std::string text_;
  int version_ = 0;
  bool has_bom_ = false;
  std::vector<std::string_view> lines_;  // of text_
  ProgramIndex index_;
  std::vector<tools::Diagnostic> diagnostics_;
};

// The file name a URI ends in ("game.bas"), as the build names its source.
std::string file_name_of(const std::string& uri);

}  // namespace vexmor::lsp
