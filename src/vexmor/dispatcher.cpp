#include "dispatcher.h"

#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>

#include "errors.h"
#include "generators.h"

namespace vexmor {

namespace {

enum class After { next_statement, end_of_line };

using Generator = void (*)(Context&, const Tokens&);

struct Keyword {
  const char* word;  // compared over its first `length` characters
  int length;
  Generator generate;
  After after;
};

void call_drawscreen(Context& ctx, const Tokens&) { drawscreen(ctx); }
void call_doasm(Context& ctx, const Tokens&) { doasm(ctx); }

// Tried in this order; the first match wins. "on" also needs "goto" in
// slot 3, which is tested separately.
constexpr Keyword kKeywords[] = {
    {"if", 2, doif, After::end_of_line},
    {"goto", 4, dogoto, After::next_statement},
    {"data", 4, data, After::next_statement},
    {"on", 2, ongoto, After::next_statement},
    {"dim", 3, dim, After::next_statement},
    {"for", 3, dofor, After::next_statement},
    {"next", 4, next, After::next_statement},
    {"gosub", 5, gosub, After::next_statement},
    {"pfpixel", 4, pfpixel, After::next_statement},
    {"pfhline", 4, pfhline, After::next_statement},
    {"pfvline", 4, pfvline, After::next_statement},
    {"pfscroll", 4, pfscroll, After::next_statement},
    {"drawscreen", 10, call_drawscreen, After::next_statement},
    {"asm", 3, call_doasm, After::next_statement},
    {"rem", 3, rem, After::end_of_line},
    {"return", 6, doreturn, After::next_statement},
    {"player0:", 8, player, After::next_statement},
    {"player1:", 8, player, After::next_statement},
};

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
  const int extent = line.extent();
  // The first statement is compiled through the line's view; the ones
  // after a colon through `moved`, which is made only then.
  const Tokens* statement = &line;
  std::optional<Tokens> moved;
  int compiled_after_first = 0;
  int colon_search = 0;
  for (;;) {
    const Tokens& v = *statement;
    if (v[1].empty()) return;
    if (const Keyword* k = find_keyword(v)) {
      k->generate(ctx, v);
      if (k->after == After::end_of_line) return;
    } else if (v[2].front() == '=' || v[1].begins("let")) {
      let(ctx, v);
    } else {
      fail(Message::cannot_parse_line, v[0]);
    }

    // Counted only when a statement may follow.
    if (colons < 0) {
      colons = 0;
      for (int i = 0; i < extent; ++i) {
        if (line[i].front() == ':') ++colons;
      }
    }
    if (colons == 0 || compiled_after_first == colons) return;
    ++compiled_after_first;
    // The next slot of the line (not of the view) that begins with ":":
    // the search goes on from the last one found.
    int p = -1;
    for (; colon_search < extent; ++colon_search) {
      if (line[colon_search].front() == ':') {
        p = ++colon_search;
        break;
      }
    }
    if (p < 0 || p >= kSlots) return;
    moved = Tokens::after_colon(v, line, p);
    statement = &*moved;
  }
}

}  // namespace vexmor
