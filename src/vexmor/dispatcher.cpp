#include "dispatcher.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "errors.h"
#include "generators.h"

namespace vexmor {

namespace {

enum class After { next_statement, end_of_line };

using Generator = void (*)(Context&, const View&);

struct Keyword {
  const char* word;  // compared over its first `length` characters
  int length;
  Generator generate;
  After after;
};

void call_drawscreen(Context& ctx, const View&) { drawscreen(ctx); }
void call_doasm(Context& ctx, const View&) { doasm(ctx); }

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

// The first eight characters of each keyword as a pattern and a mask over
// them, so most prefix tests are one comparison of eight bytes. A slot
// always has eight readable bytes.
struct Head {
  unsigned char pattern[8] = {};
  unsigned char mask[8] = {};
};
struct Heads {
  Head of[std::size(kKeywords)] = {};
  constexpr Heads() {
    for (std::size_t r = 0; r < std::size(kKeywords); ++r) {
      for (int i = 0; i < 8 && i < kKeywords[r].length; ++i) {
        of[r].pattern[i] = static_cast<unsigned char>(kKeywords[r].word[i]);
        of[r].mask[i] = 0xFF;
      }
    }
  }
};
constexpr Heads kHeads;

std::uint64_t eight_bytes(const void* from) {
  std::uint64_t value;
  std::memcpy(&value, from, sizeof value);
  return value;
}

bool prefix_matches(const char* text, std::uint64_t head, int r) {
  const Keyword& k = kKeywords[r];
  if ((head & eight_bytes(kHeads.of[r].mask)) != eight_bytes(kHeads.of[r].pattern)) {
    return false;
  }
  for (int i = 8; i < k.length; ++i) {
    if (text[i] != k.word[i]) return false;
  }
  return true;
}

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

const Keyword* find_keyword(const View& v) {
  auto first = static_cast<unsigned char>(v[1][0]);
  int begin = kByFirstChar.start[first];
  int end = kByFirstChar.start[first + 1];
  if (begin == end) return nullptr;
  std::uint64_t head = eight_bytes(v[1]);
  for (int r = begin; r < end; ++r) {
    int row = kByFirstChar.rows[r];
    const Keyword& k = kKeywords[row];
    if (!prefix_matches(v[1], head, row)) continue;
    if (k.generate == ongoto && !begins(v[3], "goto")) continue;
    return &k;
  }
  return nullptr;
}

}  // namespace

void keywords(Context& ctx, const View& statement, int colons) {
  const int extent = statement.count;
  // The first statement is compiled through the caller's view; the ones
  // after a colon through `moved`, which is built only then.
  const View* v = &statement;
  View moved;
  int compiled_after_first = 0;
  int colon_search = 0;
  for (;;) {
    if (is_empty((*v)[1])) return;
    if (const Keyword* k = find_keyword(*v)) {
      k->generate(ctx, *v);
      if (k->after == After::end_of_line) return;
    } else if ((*v)[2][0] == '=' || begins((*v)[1], "let")) {
      let(ctx, *v);
    } else {
      fail_prerror(std::string("Error: cannot parse line ") + (*v)[0]);
    }

    // Counted only when a statement may follow. Generators never make or
    // unmake a ":" at the start of a slot, so the count after the first
    // statement is the count before it.
    if (colons < 0) {
      colons = 0;
      for (int i = 0; i < extent; ++i) {
        if (statement[i][0] == ':') ++colons;
      }
    }
    if (colons == 0 || compiled_after_first == colons) return;
    ++compiled_after_first;
    // The next slot of the statement (not of the view) that begins with
    // ":": the search goes on from the last one found.
    int p = -1;
    for (; colon_search < extent; ++colon_search) {
      if (statement[colon_search][0] == ':') {
        p = ++colon_search;
        break;
      }
    }
    if (p < 0 || p >= kSlots) return;
    if (v == &statement) moved = statement;
    // View slot 0 keeps the line's label; slots past the statement's end
    // keep the references they held, which may still hold text.
    int count = std::max(1, extent - p + 1);
    if (moved.count > kSlots + 1 - p) count = std::max(count, moved.count);
    std::copy_n(statement.slot + p, kSlots - p, moved.slot + 1);
    moved.count = count;
    v = &moved;
  }
}

void keywords(Context& ctx, Statement& s, int extent) {
  View v(s);
  v.count = extent;
  keywords(ctx, v);
}

}  // namespace vexmor
