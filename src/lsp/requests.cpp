/*
 * Turns one document and a cursor position or client capabilities into the JSON an editor expects.
 * Most answers follow one path: the position becomes a byte column, the document's index says
 * which name, statement or block is there, and the resulting spans go back through the document as
 * editor ranges. What the client can show is worked out once from its capabilities and then passed
 * in, choosing between markdown and plain text, snippets and bare words, a tree and a flat list.
 * Nothing here changes the document or keeps state between calls.
 */
#include "requests.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <iterator>

#include "build_forms.h"
#include "check/tidy.h"
#include "words/words.h"
#include "vexmor/dialect.h"
#include "word_docs.h"

namespace vexmor::lsp {
namespace {

// LSP's numbers for the kinds used here.
enum DiagnosticSeverity { kError = 1, kWarning = 2, kInformation = 3 };
enum CompletionKind { kFunction = 3, kVariable = 6, kModule = 9, kKeyword = 14, kSnippet = 15, kReference = 18, kConstant = 21 };
// LSP numbers symbols and completions separately: a module is 2 here and 9 in CompletionKind, a
// constant 14 here and 21 there. Both enums are unscoped, so the compiler won't catch a value used
// in the wrong field; the longer names keep the two from clashing.
enum SymbolKind { kSymbolModule = 2, kNamespace = 3, kSymbolFunction = 12, kSymbolVariable = 13, kSymbolConstant = 14,
                  kArray = 18, kObject = 19, kEvent = 24 };
constexpr int kSnippetFormat = 2;
constexpr int kInsertAsIs = 1;  // a block's "end" stays in the first column

json location(const Document& doc, const Span& span) { return {{"uri", doc.uri()}, {"range", to_json(doc.range_of(span))}}; }

int severity_number(tools::Severity s) {
  switch (s) {
    case tools::Severity::error: return kError;
    case tools::Severity::warning: return kWarning;
    case tools::Severity::note: return kInformation;
  }
  return kError;
}

const char* kind_title(WordKind kind) {
  switch (kind) {
    case WordKind::statement: return "statement";
    case WordKind::inner_word: return "keyword";
    case WordKind::kernel_test: return "kernel test";
    case WordKind::kernel_variable: return "kernel variable";
    case WordKind::kernel_routine: return "kernel routine";
    case WordKind::collision_object: return "collision object";
    case WordKind::register_: return "register";
  }
  return "";
}

int completion_kind(WordKind kind) {
  switch (kind) {
    case WordKind::statement:
    case WordKind::inner_word: return kKeyword;
    case WordKind::kernel_test:
    case WordKind::kernel_routine: return kFunction;
    case WordKind::kernel_variable:
    case WordKind::collision_object: return kVariable;
    case WordKind::register_: return kConstant;
  }
  return kKeyword;
}

// The statements that open a block, or that are usually written whole.
struct Snippet {
  // Must equal a word of the dialect table exactly, since completion looks snippets up by that
  // word; an entry for any other word would never be offered.
  std::string_view word;
  std::string_view detail;
  std::string_view body;
};
// In a body, ${1:text} is a tab stop with its default text and $0 is where the cursor ends up. The
// "end" lines carry no indent, which works together with kInsertAsIs.
constexpr Snippet kSnippets[] = {
    {"player0:", "player 0's sprite block", "player0:\n  %${1:00111100}\n  %${2:01111110}\n  %${3:00111100}\nend\n"},
    {"player1:", "player 1's sprite block", "player1:\n  %${1:00111100}\n  %${2:01111110}\n  %${3:00111100}\nend\n"},
    {"playfield:", "a playfield block", "playfield:\n  ${1:X..............................X}\n  ${2:.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.}\nend\n"},
    {"data", "a data table block", "data ${1:table}\n  ${2:1, 2, 3}\nend\n"},
    {"asm", "an assembly block", "asm\n  ${1:nop}\nend\n"},
    {"for", "a for ... next loop", "for ${1:i} = ${2:1} to ${3:10}\n   $0\n next"},
    {"if", "if ... then", "if ${1:a = 1} then ${2:10}"},
    {"on", "on ... goto", "on ${1:a} goto ${2:10} ${3:20}"},
    {"bank", "a bank line", "bank ${1:2}"},
};

const Snippet* snippet_for(std::string_view word) {
  for (const auto& s : kSnippets) {
    if (s.word == word) return &s;
  }
  return nullptr;
}

// Shows a number in decimal, hex and binary. "$1F" loses its prefix, parses in base 16 to 31 and
// comes out as 31, $1F and %11111. The word must not be empty, because its first character is read
// at once. A number that overflows or has other characters after its digits is shown only as
// written.
std::string number_value(std::string_view w) {
  int base = 10;
  if (w[0] == '$' || w[0] == '%') {
    base = w[0] == '$' ? 16 : 2;
    w.remove_prefix(1);
  }
  unsigned long value = 0;
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value, base);
  // The prefix was cut off for parsing, so it is put back here for display.
  const std::string written = std::string(base == 16 ? "$" : base == 2 ? "%" : "") + std::string(w);
  if (ec != std::errc() || end != w.data() + w.size()) return "number `" + written + "`";
  char hex[24];
  std::snprintf(hex, sizeof hex, "$%02lX", value);
  std::string binary;
  // Builds the digits from the lowest up, putting each in front: 6 gives "0", then "10", then
  // "110". The empty test makes the loop run once for zero, which yields "0" rather than nothing.
  for (unsigned long v = value; v > 0 || binary.empty(); v /= 2) binary.insert(binary.begin(), static_cast<char>('0' + v % 2));
  return "number `" + written + "` = " + std::to_string(value) + " = `" + hex + "` = `%" + binary + "`";
}

// Gives an empty string for a line outside the index, so callers can pass a client's line number
// without checking it first.
std::string line_text(const Document& doc, int line) {
  const auto& lines = doc.index().lines;
  return line >= 0 && static_cast<std::size_t>(line) < lines.size() ? lines[static_cast<std::size_t>(line)] : "";
}

// The first line of this text has to make sense alone, because completion cuts it at the first
// newline and uses it as an item's detail. For labels and banks the source line follows after a
// blank line. Line numbers are 0-based in the index and shown from 1.
std::string name_hover(const Document& doc, const Name& n) {
  const std::string line = std::to_string(n.definition.line + 1);
  const std::string shown = "\n\n```vexmor-basic\n" + line_text(doc, n.definition.line) + "\n```";
  switch (n.kind) {
    case NameKind::label:
      return "label `" + n.text + "`, line " + line + (n.text == dialect::kFrameHook ? " (runs once a frame in the vertical blank)" : "") + shown;
    case NameKind::bank:
      return "`" + n.text + "`: the bank that starts on line " + line + shown;
    case NameKind::dim:
      return "`" + n.text + "` (dim, line " + line + "): another name for `" + n.meaning + "`";
    case NameKind::constant:
      return "`" + n.text + "` (const, line " + line + "): stands for `" + n.meaning + "`";
    case NameKind::data_table:
      return "`" + n.text + "` (data table, line " + line + "): read as `" + n.text + "[i]`" +
             (n.meaning.empty() ? "" : "; it begins `" + n.meaning + "`");
  }
  return "";
}

std::string word_hover(const WordDoc& d) {
  std::string text = "**" + d.word + "** (" + kind_title(d.kind) + ")\n\n" + d.description;
  const auto rows = cost_rows(d);
  if (!rows.empty()) {
    text += "\n\nMeasured cost:";
    for (const auto& r : rows) text += "\n- " + r;
  }
  return text;
}

// The statement a word inside it belongs to: a mode ("pfpixel 4 5 on") or
// a keyword that begins no statement here ("on a goto 10 20"'s goto).
const WordDoc* part_of_statement(const ProgramIndex& index, const Span& word_span, std::string_view word, const WordDoc* own) {
  const StatementSpan* s = index.statement_at(word_span.line, word_span.column);
  // A word that starts its own statement is explained as itself, so only words further inside go
  // on. In "on a goto 10 20", goto sits past the start of the on statement and so leads to the
  // text for on.
  if (!s || s->span.column == word_span.column) return nullptr;
  const bool mode = std::find(std::begin(kModeWords), std::end(kModeWords), word) != std::end(kModeWords);
  // Other words inside a statement, such as names and numbers, are not taken over by the statement
  // around them. The result can still be null when the keyword has no description, and hover then
  // falls back to the word's own.
  if (!mode && !(own && own->kind == WordKind::statement)) return nullptr;
  return describe_word(s->keyword);
}

int symbol_kind(const Name& n) {
  switch (n.kind) {
    case NameKind::label: return n.text == dialect::kFrameHook ? kEvent : kSymbolFunction;
    case NameKind::bank: return kNamespace;
    case NameKind::dim: return kSymbolVariable;
    case NameKind::constant: return kSymbolConstant;
    case NameKind::data_table: return kArray;
  }
  return kSymbolFunction;
}

// The end comes from a span over the whole last line. Its length is in bytes, and range_of turns
// it into the client's units, so the byte size must not be used as a character position directly.
json whole_lines(const Document& doc, int first, int last) {
  const Range a = doc.range_of({first, 0, 0});
  const Range b = doc.range_of({last, 0, static_cast<int>(line_text(doc, last).size())});
  return to_json({a.start, b.end});
}

// The form a client's list of formats ("markdown", "plaintext") asks for.
Markup markup_of(const json& formats) {
  // A missing or empty list means the client said nothing, which selects the plain string.
  // Otherwise markdown wins wherever it stands in the list, and any list without it gets
  // plaintext.
  if (!formats.is_array() || formats.empty()) return Markup::none;
  return std::find(formats.begin(), formats.end(), "markdown") != formats.end() ? Markup::markdown : Markup::plaintext;
}

// Text as MarkupContent in the form the client reads, or a plain string.
json markup(Markup form, const std::string& text) {
  if (form == Markup::none) return text;
  return {{"kind", form == Markup::markdown ? "markdown" : "plaintext"}, {"value", text}};
}

}  // namespace

// Reads only the capabilities the answers depend on. Each level is checked to be an object before
// it is searched, because value() throws on anything else; a level that is missing or of another
// type leaves the plain defaults in place.
ClientSupport client_support(const json& capabilities) {
  ClientSupport c;
  const json none = json::object();
  const json& text = capabilities.is_object() ? capabilities.value("textDocument", none) : none;
  if (!text.is_object()) return c;
  const json hover = text.value("hover", none);
  if (hover.is_object()) c.hover = markup_of(hover.value("contentFormat", json()));
  const json completion = text.value("completion", none);
  const json item = completion.is_object() ? completion.value("completionItem", none) : none;
  c.snippets = item.is_object() && item.value("snippetSupport", false);
  if (item.is_object()) c.documentation = markup_of(item.value("documentationFormat", json()));
  const json symbols = text.value("documentSymbol", none);
  c.hierarchical_symbols = symbols.is_object() && symbols.value("hierarchicalDocumentSymbolSupport", false);
  return c;
}

json to_json(const Range& r) {
  return {{"start", {{"line", r.start.line}, {"character", r.start.character}}},
          {"end", {{"line", r.end.line}, {"character", r.end.character}}}};
}

// Both at() and get() throw a json exception when a field is missing or has the wrong type. The
// server turns that into an invalid-parameters reply, so callers need no checks of their own.
Position position_from_json(const json& p) { return {p.at("line").get<int>(), p.at("character").get<int>()}; }

Range range_from_json(const json& r) { return {position_from_json(r.at("start")), position_from_json(r.at("end"))}; }

// The version tells the client which state of the text these diagnostics were worked out for.
json diagnostics_params(const Document& doc) {
  json list = json::array();
  for (const auto& d : doc.diagnostics()) {
    list.push_back({{"range", to_json(doc.diagnostic_range(d))},
                    {"severity", severity_number(d.severity)},
                    {"source", "vexmor"},
                    {"message", d.message}});
  }
  return {{"uri", doc.uri()}, {"version", doc.version()}, {"diagnostics", list}};
}

json hover(const Document& doc, Position p, const ClientSupport& client) {
  const int column = doc.column_at(p);
  const auto& index = doc.index();
  // This test comes first because a word inside a remark or block may be spelled like a name or
  // keyword without meaning it.
  if (index.in_text(p.line, column)) return nullptr;
  std::string text;
  Span span = word_at(line_text(doc, p.line), p.line, column);
  // The program's own names go before the dialect's words, so a name spelled like a keyword shows
  // its definition.
  if (const Name* n = index.name_at(p.line, column)) {
    text = name_hover(doc, *n);
  } else if (span.length == 0) {
    // Past this point the word has at least one character, which number_value depends on.
    return nullptr;
  } else {
    const std::string word = line_text(doc, p.line).substr(static_cast<std::size_t>(span.column), static_cast<std::size_t>(span.length));
    const WordDoc* d = describe_word(word);
    // The surrounding statement is tried before the word's own description; otherwise the goto of
    // an on statement would be explained as a plain goto.
    if (const WordDoc* whole = part_of_statement(index, span, word, d)) {
      text = "`" + word + "` in a `" + whole->word + "` statement\n\n" + word_hover(*whole);
    } else if (d) {
      text = word_hover(*d);
    } else if (check::is_number(word)) {
      text = number_value(word);
    } else {
      return nullptr;
    }
  }
  return {{"contents", markup(client.hover, text)},
          {"range", to_json(doc.range_of(span))}};
}

// Whether the word at the cursor is a jump target: after goto, gosub or
// then, or in the list of on ... goto.
bool at_jump_target(const Document& doc, Position p) {
  // Works on the words before the cursor only; what follows on the line has no say.
  const std::string& line = line_text(doc, p.line);
  // Past the tidied line's end the cursor follows blanks that tidying dropped.
  const auto cursor = static_cast<std::size_t>(doc.column_at(p));
  const auto column = std::min(cursor, line.size());
  check::Words words = check::split_words(std::string_view(line).substr(0, column));
  // The cursor is typing a word when it touches a character on its left. With "goto" and the
  // cursor at 4, the word goto itself is still being typed and gets dropped below. With the cursor
  // at 5, past the tidied end, goto is complete and a target is expected.
  const bool typing = cursor > 0 && cursor <= line.size() && line[cursor - 1] != ' ';
  if (!words.empty() && typing) words.pop_back();  // the word being typed
  // Walks back from the cursor to the nearest jump word. After "on a goto 10 " it passes over 10
  // and reaches goto, so another target may follow. A colon starts a new statement and ends the
  // search.
  for (std::size_t i = words.size(); i-- > 0;) {
    const std::string& w = words[i].text;
    if (w == ":") return false;
    // Only goto may have numbers between itself and the cursor, because of the on list. After
    // "gosub 10 " or "then 10 " the one target is already there, so the answer is no.
    if (w == "goto" || w == "gosub" || w == "then") return i + 1 == words.size() || w == "goto";
    if (!std::isdigit(static_cast<unsigned char>(w[0]))) return false;
  }
  return false;
}

json completion(const Document& doc, Position p, const ClientSupport& client) {
  // After a jump the program's labels come first.
  const bool target = at_jump_target(doc, p);
  // Clients order items by sortText, so a leading 0 or 1 makes two groups. After a jump word the
  // labels get 0 and everything else 1; elsewhere it is the other way round. The comparison of the
  // two flags covers both cases.
  auto rank = [&](json item, bool label) {
    item["sortText"] = std::string(label == target ? "0 " : "1 ") + item["label"].get<std::string>();
    return item;
  };
  json items = json::array();
  for (const auto& d : dialect_words()) {
    json item = {{"label", d.word}, {"kind", completion_kind(d.kind)}, {"detail", kind_title(d.kind)},
                 {"documentation", markup(client.documentation, d.description)}};
    const Snippet* s = snippet_for(d.word);
    // Without snippet support the client would insert the placeholders as literal text, so it gets
    // the bare word instead.
    if (s && client.snippets) {
      item["kind"] = kSnippet;
      item["detail"] = s->detail;
      item["insertText"] = s->body;
      item["insertTextFormat"] = kSnippetFormat;
      item["insertTextMode"] = kInsertAsIs;
    }
    items.push_back(rank(std::move(item), false));
  }
  for (const auto& n : doc.index().names) {
    if (n.kind == NameKind::bank) continue;  // typed after a label, from the table above
    const int kind = n.kind == NameKind::label ? kReference : n.kind == NameKind::constant ? kConstant : kVariable;
    // Keeps only the first line of the hover text. Dims, constants and tables usually have just
    // one line; when no newline is found, substr takes the whole text.
    const std::string about = name_hover(doc, n);
    items.push_back(rank({{"label", n.text}, {"kind", kind}, {"detail", about.substr(0, about.find('\n'))}},
                         n.kind == NameKind::label));
  }
  for (const auto& b : doc.index().banks) {
    // Takes what follows the blank in the title, so "bank 2" gives "2", and puts it after the
    // dialect's bank word to form the suffix that is typed.
    const std::string suffix = std::string(dialect::kBankWord) + b.title.substr(b.title.find(' ') + 1);
    items.push_back(rank({{"label", suffix}, {"kind", kModule}, {"detail", b.title + ", from line " + std::to_string(b.first_line + 1)}},
                         false));
  }
  return {{"isIncomplete", false}, {"items", items}};
}

json definition(const Document& doc, Position p) {
  const int column = doc.column_at(p);
  if (doc.index().in_text(p.line, column)) return nullptr;
  // Finds the name from a use as well as from its definition, so asking on the definition returns
  // that same place.
  const Name* n = doc.index().name_at(p.line, column);
  if (!n) return nullptr;
  return location(doc, n->definition);
}

json references(const Document& doc, Position p, bool include_declaration) {
  // An unknown word or a remark gives an empty list here, where definition gives null.
  json list = json::array();
  const int column = doc.column_at(p);
  if (doc.index().in_text(p.line, column)) return list;
  const Name* n = doc.index().name_at(p.line, column);
  if (!n) return list;
  if (include_declaration) list.push_back(location(doc, n->definition));
  for (const auto& use : n->uses) list.push_back(location(doc, use));
  return list;
}

// The outline: labels, blocks and the vblank line, nested under their bank
// when the program has banks and the client shows a tree; dim names and
// constants name the whole program's, so they stay at the top.
json document_symbols(const Document& doc, const ClientSupport& client) {
  // The line is kept beside the JSON as the sort key, and in_bank says whether the symbol may be
  // nested under a bank.
  struct Entry {
    int line;
    json symbol;
    bool in_bank;
  };
  std::vector<Entry> entries;
  for (const auto& n : doc.index().names) {
    if (n.kind == NameKind::bank || n.kind == NameKind::data_table) continue;  // their regions below
    const std::string detail = n.kind == NameKind::label ? (n.text == dialect::kFrameHook ? "once a frame" : "label")
                               : n.kind == NameKind::dim ? "dim " + n.meaning
                                                         : "const " + n.meaning;
    entries.push_back({n.definition.line,
                       {{"name", n.text}, {"detail", detail}, {"kind", symbol_kind(n)},
                        {"range", whole_lines(doc, n.definition.line, n.definition.line)},
                        {"selectionRange", to_json(doc.range_of(n.definition))}},
                       n.kind == NameKind::label});
  }
  for (const auto& b : doc.index().blocks) {
    // The kind is read from the start of the title: "data pfcolors" is an array, "asm" a module,
    // and the rest, such as "player0:", an object.
    const int kind = b.title.starts_with("data") ? kArray : b.title.starts_with("asm") ? kSymbolModule : kObject;
    entries.push_back({b.first_line,
                       {{"name", b.title}, {"detail", "block"}, {"kind", kind}, {"range", whole_lines(doc, b.first_line, b.last_line)},
                        {"selectionRange", to_json(doc.range_of(b.selection))}},
                       true});
  }
  std::vector<Entry> banks;
  for (const auto& b : doc.index().banks) {
    banks.push_back({b.first_line,
                     {{"name", b.title}, {"kind", kNamespace}, {"range", whole_lines(doc, b.first_line, b.last_line)},
                      {"selectionRange", to_json(doc.range_of(b.selection))}},
                     false});
  }
  auto by_line = [](const Entry& a, const Entry& b) { return a.line < b.line; };
  // Sorting before nesting puts each bank's children in line order, since they are appended in
  // this order. The sort is stable, so on a shared line names stay ahead of blocks.
  std::stable_sort(entries.begin(), entries.end(), by_line);
  if (client.hierarchical_symbols && !banks.empty()) {
    std::vector<Entry> top;
    for (auto& e : entries) {
      // The last bank that starts at or before the line holds it.
      const auto bank = std::upper_bound(banks.begin(), banks.end(), e, by_line);
      if (e.in_bank && bank != banks.begin()) {
        std::prev(bank)->symbol["children"].push_back(std::move(e.symbol));
      } else {
        top.push_back(std::move(e));
      }
    }
    entries = std::move(top);
  }
  // Banks go in front before the stable sort, so a bank comes ahead of an entry that starts on the
  // same line.
  entries.insert(entries.begin(), std::make_move_iterator(banks.begin()), std::make_move_iterator(banks.end()));
  std::stable_sort(entries.begin(), entries.end(), by_line);
  json list = json::array();
  for (auto& e : entries) {
    // The flat form has no children, and none are lost here: nesting happens only for clients that
    // show a tree.
    if (!client.hierarchical_symbols) {
      // SymbolInformation: the same symbol with its whole range as its location.
      e.symbol = {{"name", e.symbol["name"]}, {"kind", e.symbol["kind"]},
                  {"location", {{"uri", doc.uri()}, {"range", e.symbol["range"]}}}};
    }
    list.push_back(std::move(e.symbol));
  }
  return list;
}

// Sends one edit for each line that differs, rather than replacing the whole text. Lines are
// paired by number, so the tidy must keep the line count in step; if the counts differ, the
// surplus lines get no edit.
json formatting_edits(const Document& doc) {
  json edits = json::array();
  const std::string tidied = check::tidy_source(doc.text());
  const auto tidy_lines = split_text_lines(tidied);
  const auto& lines = doc.lines();
  // Only whitespace changes: a line the tidy would cut short (at a NUL or
  // the end-of-input mark) is left as it is, and so is everything after the mark.
  for (std::size_t i = 0; i < lines.size() && i < tidy_lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.find('\x1A') != std::string_view::npos) break;
    if (line.find('\0') != std::string_view::npos || line == tidy_lines[i]) continue;
    const int l = static_cast<int>(i);
    // Measured on the document's own line in UTF-16 units, the unit of the protocol's positions,
    // and not on the tidied line that replaces it.
    const Range whole{{l, 0}, {l, utf16_length(line)}};
    edits.push_back({{"range", to_json(whole)}, {"newText", std::string(tidy_lines[i])}});
  }
  return edits;
}

}  // namespace vexmor::lsp
