#include "dispatcher.h"

#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>

#include "dialect.h"
#include "errors.h"
#include "generators.h"

namespace vexmor {

namespace {

enum class After { next_statement, end_of_line };

using Generator = void (*)(Context&, const Tokens&);

struct Keyword {
  const char* word = nullptr;  // compared over its first `length` characters
  int length = 0;
  Generator generate = nullptr;
  After after = After::next_statement;
};

void call_drawscreen(Context& ctx, const Tokens&) { drawscreen(ctx); }
void call_doasm(Context& ctx, const Tokens&) { doasm(ctx); }

constexpr Generator generator_of(dialect::Statement statement) {
  using S = dialect::Statement;
  switch (statement) {
    case S::if_: return doif;
    case S::goto_: return dogoto;
    case S::data: return data;
    case S::on_goto: return ongoto;
    case S::dim: return dim;
    case S::for_: return dofor;
    case S::next: return next;
    case S::gosub: return gosub;
    case S::pfpixel: return pfpixel;
    case S::pfhline: return pfhline;
    case S::pfvline: return pfvline;
    case S::pfscroll: return pfscroll;
    case S::drawscreen: return call_drawscreen;
    case S::asm_: return call_doasm;
    case S::rem: return rem;
    case S::return_: return doreturn;
    case S::player0:
    case S::player1: return player;
  }
  return nullptr;
}

// The dialect's keyword table with a generator for each row, in its order:
// the first match wins. "on" also needs "goto" in slot 3, which is tested
// separately.
struct KeywordTable {
  Keyword rows[std::size(dialect::kStatementKeywords)] = {};
  constexpr KeywordTable() {
    for (std::size_t r = 0; r < std::size(rows); ++r) {
      const auto& k = dialect::kStatementKeywords[r];
      rows[r] = {k.word.data(), k.letters, generator_of(k.statement),
                 k.takes_rest_of_line ? After::end_of_line : After::next_statement};
    }
  }
};
constexpr KeywordTable kKeywordTable;
constexpr const auto& kKeywords = kKeywordTable.rows;

// Rows sharing a first character, in table order: a lookup tries only the
// rows that can match.
struct FirstCharIndex {
  unsigned char start[257] = {};
  unsigned char rows[std::size(kKeywords)] = {};
  constexpr FirstCharIndex() {
    unsigned char count[256] = {};
    for (const Keyword& k : kKeywords) ++count[static_cast<unsigned char>(k.word[0])];
    for (int c = 0; c < 256; ++c) start[c + 1] = static_cast<unsigned char>(start[c] + count[c]);
    unsigned char fill[256] = {};
    for (unsigned char r = 0; r < std::size(kKeywords); ++r) {
      auto c = static_cast<unsigned char>(kKeywords[r].word[0]);
      rows[start[c] + fill[c]++] = r;
    }
  }
};
constexpr FirstCharIndex kByFirstChar;

bool begins_with(Token word, const Keyword& k) {
  if (word.size() < static_cast<std::size_t>(k.length)) return false;
  for (int i = 1; i < k.length; ++i) {  // the first character is the index's
    if (word.data()[i] != k.word[i]) return false;
  }
  return true;
}

const Keyword* find_keyword(const Tokens& v) {
  const Token word = v[1];
  auto first = static_cast<unsigned char>(word.front());
  for (int r = kByFirstChar.start[first], end = kByFirstChar.start[first + 1]; r < end; ++r) {
    const Keyword& k = kKeywords[kByFirstChar.rows[r]];
    if (!begins_with(word, k)) continue;
    if (k.generate == ongoto && !v[3].begins("goto")) continue;
    return &k;
  }
  return nullptr;
}

}  // namespace

void keywords(Context& ctx, const Tokens& line, int colons) {
  if (line.colon_free()) colons = 0;
  const int extent = line.extent();
  // The first statement is compiled through the line's view; the ones
  // after a colon through `moved`, which is made only then.
  const Tokens* statement = &line;
  std::optional<Tokens> moved;
  int compiled_after_first = 0;
  int colon_search = 0;
  for (;;) {
    const Tokens& v = *statement;
    if (v.first_char(1) == '\0') return;
    if (const Keyword* k = find_keyword(v)) {
      k->generate(ctx, v);
      if (k->after == After::end_of_line) return;
    } else if (v.first_char(2) == '=' || v[1].begins("let")) {
      let(ctx, v);
    } else {
      fail(Message::cannot_parse_line, v[0]);
    }

    // Without a count, the search below ends the line when it finds no
    // colon.
    if (colons >= 0) {
      if (compiled_after_first == colons) return;
      ++compiled_after_first;
    }
    // The next slot of the line (not of the view) that begins with ":":
    // the search goes on from the last one found.
    int p = -1;
    for (; colon_search < extent; ++colon_search) {
      if (line.first_char(colon_search) == ':') {
        p = ++colon_search;
        break;
      }
    }
    if (p < 0 || p >= kSlots) return;
    if (!moved) moved.emplace(line);  // the first statement's view
    moved->move_past_colon(line, p);
    statement = &*moved;
  }
}

}  // namespace vexmor
