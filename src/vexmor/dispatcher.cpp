#include "dispatcher.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "dialect.h"
#include "errors.h"
#include "generators.h"

namespace vexmor {

namespace {

enum class After { next_statement, end_of_line };

using Generator = void (*)(Context&, const View&);

struct Keyword {
  const char* word = nullptr;  // compared over its first `length` characters
  int length = 0;
  Generator generate = nullptr;
  After after = After::next_statement;
};

void call_drawscreen(Context& ctx, const View&) { drawscreen(ctx); }
void call_doasm(Context& ctx, const View&) { doasm(ctx); }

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
