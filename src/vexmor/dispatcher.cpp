#include "dispatcher.h"

#include <bit>
#include <cstdint>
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
  // The keyword's first `length` characters: up to eight as a
  // little-endian word under `mask`, the rest (at most two) in `tail`.
  std::uint64_t head = 0;
  std::uint64_t mask = 0;
  std::uint16_t tail = 0;
  int length = 0;
  Generator generate = nullptr;
  After after = After::next_statement;
  bool needs_goto = false;  // "on" is a statement only with "goto" in slot 3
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

constexpr std::uint64_t little_endian(std::string_view text, std::size_t from, std::size_t n) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < n; ++i) {
    value |= std::uint64_t{static_cast<unsigned char>(text[from + i])} << (8 * i);
  }
  return value;
}

// Rows share a bucket when their first two characters hash alike; a word
// one character long hashes its terminator as the second.
constexpr int kBuckets = 64;
constexpr unsigned bucket_of(unsigned char first, unsigned char second) {
  return (first * 5u + second) % kBuckets;
}

// The dialect's keyword table with a generator for each row, the rows of
// a bucket side by side in the dialect's order: the first match wins.
struct KeywordTable {
  static constexpr std::size_t kRows = std::size(dialect::kStatementKeywords);
  Keyword rows[kRows] = {};
  unsigned char start[kBuckets + 1] = {};
  constexpr KeywordTable() {
    unsigned char count[kBuckets] = {};
    unsigned buckets[kRows] = {};
    for (std::size_t r = 0; r < kRows; ++r) {
      const auto& k = dialect::kStatementKeywords[r];
      buckets[r] = bucket_of(static_cast<unsigned char>(k.word[0]),
                             static_cast<unsigned char>(k.word[1]));
      ++count[buckets[r]];
    }
    for (int b = 0; b < kBuckets; ++b) start[b + 1] = static_cast<unsigned char>(start[b] + count[b]);
    unsigned char fill[kBuckets] = {};
    for (std::size_t r = 0; r < kRows; ++r) {
      const auto& k = dialect::kStatementKeywords[r];
      const auto length = static_cast<std::size_t>(k.letters);
      const std::size_t head = length < 8 ? length : 8;
      rows[start[buckets[r]] + fill[buckets[r]]++] = {
          little_endian(k.word, 0, head),
          head == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * head)) - 1,
          static_cast<std::uint16_t>(little_endian(k.word, head, length - head)),
          k.letters,
          generator_of(k.statement),
          k.takes_rest_of_line ? After::end_of_line : After::next_statement,
          k.statement == dialect::Statement::on_goto};
    }
  }
};
constexpr KeywordTable kKeywords;
// Every keyword has two characters to hash and at most two past its first
// eight.
static_assert([] {
  for (const auto& k : dialect::kStatementKeywords) {
    if (k.letters < 2 || k.letters > 10) return false;
  }
  return true;
}());

// The statement word's first eight bytes as a little-endian number, the
// bytes past its end cleared: a word shorter than a keyword then differs
// from it within the keyword's letters, whatever its slot holds behind it.
// A token has eight readable bytes whatever its length.
std::uint64_t word_head(Token word) {
  std::uint64_t head;
  std::memcpy(&head, word.data(), sizeof head);
  if constexpr (std::endian::native == std::endian::big) head = __builtin_bswap64(head);
  if (word.size() < 8) head &= (std::uint64_t{1} << (8 * word.size())) - 1;
  return head;
}

// Tests a row past its first eight letters (only "drawscreen" has more).
bool tail_matches(Token word, const Keyword& k) {
  if (word.size() < static_cast<std::size_t>(k.length)) return false;
  const unsigned tail = static_cast<unsigned char>(word.data()[8]) |
                        static_cast<unsigned>(static_cast<unsigned char>(word.data()[9])) << 8;
  return (tail & ((1u << (8 * (k.length - 8))) - 1)) == k.tail;
}

// The keyword row of the statement word `word` (not empty) of `v`.
[[gnu::always_inline]] inline const Keyword* find_keyword(const Tokens& v, Token word) {
  const std::uint64_t head = word_head(word);
  const unsigned b = bucket_of(static_cast<unsigned char>(head), static_cast<unsigned char>(head >> 8));
  for (int r = kKeywords.start[b], end = kKeywords.start[b + 1]; r < end; ++r) {
    const Keyword& k = kKeywords.rows[r];
    if ((head & k.mask) != k.head) continue;
    if (k.length > 8 && !tail_matches(word, k)) continue;
    if (k.needs_goto && !v[3].begins("goto")) continue;
    return &k;
  }
  return nullptr;
}

// Compiles the statement `v` shows; end_of_line when nothing follows it on
// the line: an empty statement, or one that takes the rest of the line.
[[gnu::always_inline]] inline After compile_statement(Context& ctx, const Tokens& v) {
  const Token word = v[1];
  if (word.empty()) return After::end_of_line;
  if (const Keyword* k = find_keyword(v, word)) {
    k->generate(ctx, v);
    return k->after;
  }
  if (v.first_char(2) == '=' || word.begins("let")) {
    let(ctx, v);
    return After::next_statement;
  }
  fail(Message::cannot_parse_line, v[0]);
}

// The statements of a line that may hold colons, the first one compiled.
[[gnu::noinline]] void statements_after_colons(Context& ctx, const Tokens& line, int colons) {
  const int extent = line.extent();
  // The statements after a colon are compiled through `moved`.
  std::optional<Tokens> moved;
  int compiled_after_first = 0;
  int colon_search = 0;
  for (;;) {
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
    if (compile_statement(ctx, *moved) == After::end_of_line) return;
  }
}

}  // namespace

void keywords(Context& ctx, const Tokens& line, int colons) {
  // The first statement is compiled through the line's view; a line
  // without a colon holds no other.
  if (compile_statement(ctx, line) == After::end_of_line || line.colon_free()) return;
  statements_after_colons(ctx, line, colons);
}

}  // namespace vexmor
