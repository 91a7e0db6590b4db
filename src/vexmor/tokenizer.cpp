#include "tokenizer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "simd.h"

namespace vexmor {

namespace {

// The tokenizer works on bit masks of the line, one bit a character: a
// token is a run of characters between blanks and the cuts where spacing
// would put a blank. Only the operators and the blanks that may begin
// " step" are walked one by one, because each may change how the
// characters after it are taken.
using Mask = std::uint64_t;

// The words of bits a line and its terminator take at most.
constexpr int kWords = (kMaxLineLength + 1 + 63) / 64;

// The lowest set bit of a mask that has one; std::countr_zero would also
// handle zero, at a cost in every loop here. On x86-64 the instruction is
// written out: the compiler's own form widens its int result and clears
// the target first, three instructions where one does. (A processor
// without TZCNT runs it as BSF, which gives the same for a mask with a
// bit set.)
inline std::size_t lowest(Mask m) {
#if defined(__x86_64__)
  std::size_t bit;
  asm("tzcnt %1, %0" : "=r"(bit) : "r"(m));
  return bit;
#else
  return static_cast<std::size_t>(__builtin_ctzll(m));
#endif
}

enum Operator : unsigned char {
  kNone,    // a neighbour that simd::classify reports with the operators
  kSingle,  // + - * / = ^ >  a token of its own
  kColon,   // ":", a token of its own unless it ends "player0:" or "data:"
  kPair,    // & | <  alone or paired, a token of its own
  kBlank,   // a blank that may begin " step -" or " step  "
};

struct OperatorTable {
  Operator of[256] = {};
  constexpr OperatorTable() {
    for (const char* c = "+-*/=^>"; *c; ++c) of[static_cast<unsigned char>(*c)] = kSingle;
    of[static_cast<unsigned char>(':')] = kColon;
    for (const char* c = "&|<"; *c; ++c) of[static_cast<unsigned char>(*c)] = kPair;
    of[static_cast<unsigned char>(' ')] = kBlank;
  }
};
constexpr OperatorTable kOperators;

// Classifies the 64 bytes at `text` into `blank` and `candidate`, up to a
// NUL or the `limit` (0 or more) characters of the line; returns the
// index where the line ends, or 64 when it goes on.
[[gnu::always_inline]] inline int classify_word(const char* text, int limit, Mask& blank,
                                                Mask& candidate) {
  blank = candidate = 0;
  const Mask limit_bit = limit < 64 ? Mask{1} << limit : 0;
#pragma GCC unroll 4
  for (int piece = 0; piece < 4; ++piece) {
    simd::ByteMasks m = simd::classify(text + 16 * piece);
    blank |= Mask{m.blank} << (16 * piece);
    candidate |= Mask{m.operators} << (16 * piece);
    const unsigned ends = m.end | static_cast<std::uint16_t>(limit_bit >> (16 * piece));
    if (ends != 0) {
      const int end = 16 * piece + __builtin_ctz(ends);
      const Mask before_end = (Mask{1} << end) - 1;
      blank &= before_end;
      candidate &= before_end;
      return end;
    }
  }
  return 64;
}

// The bits of a line of fewer than 64 * kW characters, its end included;
// with one word they all stay in registers. Word `words` is zero, for the
// shifts. Positions are 64 bits wide, so that none is widened before it
// addresses a byte.
template <int kW>
struct LineBits {
  std::size_t length;
  int words;
  Mask blank[kW + 1];
  Mask candidate[kW + 1];
  Mask cut[kW + 1];         // spacing puts a blank before this character
  Mask unexamined[kW + 1];  // taken as they are, whatever they are
  // After the last " step" skip: taken by its class only.
  std::size_t no_watch = kNowhere;
  static constexpr std::size_t kNowhere = ~std::size_t{0};

  LineBits(int line_length, const Mask* blanks, const Mask* candidates)
      : length(static_cast<std::size_t>(line_length)),
        words(kW == 1 ? 1 : line_length / 64 + 1) {
    for (int w = 0; w <= words; ++w) {
      blank[w] = w < words ? blanks[w] : 0;
      candidate[w] = w < words ? candidates[w] : 0;
      cut[w] = unexamined[w] = 0;
    }
    unexamined[0] = 1;  // position 0 is never examined
  }

  static std::size_t word(std::size_t i) { return kW == 1 ? 0 : i >> 6; }
  static bool has(const Mask* m, std::size_t i) { return (m[word(i)] >> (i & 63)) & 1; }
  static void set(Mask* m, std::size_t i) { m[word(i)] |= Mask{1} << (i & 63); }
  // Bits i and i + 1; in one word they never reach past bit 63, as i + 1
  // is at most the line's length.
  static void set_pair(Mask* m, std::size_t i) {
    if constexpr (kW == 1) {
      m[0] |= Mask{3} << i;
    } else {
      set(m, i);
      set(m, i + 1);
    }
  }
  // Word w of `m` moved `n` places towards bit 0 (0 < n < 64), and one
  // place the other way.
  static Mask down(const Mask* m, int w, int n) { return m[w] >> n | m[w + 1] << (64 - n); }
  static Mask up(const Mask* m, int w) { return m[w] << 1 | (w > 0 ? m[w - 1] >> 63 : 0); }
};

// "player0:", "player1:" or "data:" ending at the ":" at `j`, when its
// first letter is examined: the rest of the line is then only split.
template <int kW>
bool watched_word_ends_at(const char* raw, std::size_t j, const LineBits<kW>& b) {
  auto examined = [&b](std::size_t i) { return !b.has(b.unexamined, i) && i != b.no_watch; };
  if (j >= 7 && (starts_with(raw + j - 7, "player0:") || starts_with(raw + j - 7, "player1:"))) {
    return examined(j - 7);
  }
  return j >= 4 && starts_with(raw + j - 4, "data:") && examined(j - 4);
}

// Walks the operators and the blanks that may begin " step" in order and
// marks the cuts. Returns the number of ":" operators, or -1 when a ":" is
// taken as it is, so that the slots beginning with one are not only those.
template <int kW>
int examine(const char* raw, LineBits<kW>& b) {
  using Bits = LineBits<kW>;
  bool colon_elsewhere = false;
  int colons = 0;
  for (int w = 0; w < b.words; ++w) {
    // " step -" and " step  " have blanks at 0 and 5 and a blank or "-" at 6.
    Mask step = b.blank[w] & Bits::down(b.blank, w, 5) &
                (Bits::down(b.blank, w, 6) | Bits::down(b.candidate, w, 6));
    for (Mask events = b.candidate[w] | step; events != 0; events &= events - 1) {
      const std::size_t j = static_cast<std::size_t>(w) * 64 + lowest(events);
      const char c = raw[j];
      const Operator k = kOperators.of[static_cast<unsigned char>(c)];
      if (Bits::has(b.unexamined, j)) {
        colon_elsewhere |= k == kColon;
        continue;
      }
      // Most operators stand alone.
      if (k == kSingle) [[likely]] {
        Bits::set_pair(b.cut, j);
        continue;
      }
      switch (k) {
        case kColon:
          if (watched_word_ends_at(raw, j, b)) return -1;
          ++colons;
          Bits::set_pair(b.cut, j);
          break;
        case kPair: {
          // A lone one: the character after it is passed over unexamined.
          const char partner = c == '<' ? '>' : c;
          Bits::set(b.cut, j);
          Bits::set(b.unexamined, j + 1);
          Bits::set(b.cut, raw[j + 1] == partner ? j + 2 : j + 1);
          break;
        }
        case kBlank: {
          // Both skips may apply in turn; the character after them is
          // taken by its class, without the watch.
          if (j == b.no_watch) break;
          std::size_t after = j;
          if (starts_with(raw + after, " step -")) after += 7;
          if (after < b.length && starts_with(raw + after, " step  ")) after += 8;
          for (std::size_t i = j + 1; i < after && i < b.length; ++i) Bits::set(b.unexamined, i);
          if (after != j) b.no_watch = after;
          break;
        }
        case kSingle:
        case kNone:
          break;
      }
    }
  }
  return colon_elsewhere ? -1 : colons;
}

// The rest of a token of `n` characters (17 to kMaxTokenLength) after its
// first 16, in 16-byte pieces that never reach the next slot.
void store_long(char* to, const char* from, int n) {
  static_assert(3 * 16 <= kSlotSize && kMaxTokenLength < 4 * 16);
  std::memcpy(to + 16, from + 16, 16);
  if (n > 32) {
    std::memcpy(to + 32, from + 32, 16);
    if (n > 48) to[48] = from[48];
  }
}

// Stores the tokens from slot `slot` on: `starts` marks their first
// characters, `ends` the characters just after them. Unless `kMayFill`,
// the line is too short for its tokens to reach slot 50. Returns the slot
// after the last token, or 51 when they do not all fit.
template <bool kMayFill, int kW>
int store_tokens(const char* raw, const Mask* starts, Mask* ends, int words, int slot,
                 Statement& s, SplitResult& result) {
  char* to = s.slot[slot];
  std::uint8_t* size = s.length + slot;
  // Positions are kept 64 bits wide, so that none is widened before it
  // addresses a byte.
  for (std::size_t ws = 0, we = 0; ws < static_cast<std::size_t>(words); ++ws) {
    for (Mask first = starts[ws]; first != 0; first &= first - 1) {
      const std::size_t from = ws * 64 + lowest(first);
      if (kMayFill && size == s.length + kSlots) {
        // This token and the ones after it do not fit, nor do their colons.
        if (result.overflow_slot < 0) result.overflow_slot = kSlots;
        if (result.colons > 0) result.colons = static_cast<int>(std::count(raw, raw + from, ':'));
        return kSlots + 1;
      }
      if constexpr (kW > 1) {
        while (ends[we] == 0) ++we;
      }
      std::size_t n = we * 64 + lowest(ends[we]) - from;
      ends[we] &= ends[we] - 1;
      std::memcpy(to, raw + from, 16);
      if (n > 16) [[unlikely]] {
        if (n > kMaxTokenLength) {
          if (result.overflow_slot < 0) result.overflow_slot = static_cast<int>(size - s.length);
          n = kMaxTokenLength;
        }
        store_long(to, raw + from, static_cast<int>(n));
      }
      // No terminator: nothing reads a token's slot past its length, and
      // a byte stored after the piece would keep the 16-byte loads that
      // copy or search the token from taking it from the piece's store.
      *size++ = static_cast<std::uint8_t>(n);
      to += kSlotSize;
    }
  }
  return static_cast<int>(size - s.length);
}

template <int kW>
SplitResult split(const char* raw, int length, const Mask* blanks, const Mask* candidates,
                  Statement& s, bool& blankrun) {
  using Bits = LineBits<kW>;
  Bits b(length, blanks, candidates);
  int colons = examine(raw, b);

  // Where tokens begin and where they end (the character after), among
  // the characters that are not blanks.
  Mask solid[kW + 1] = {};
  Mask starts[kW];
  Mask ends[kW];
  for (int w = 0; w <= b.words; ++w) solid[w] = w < b.words ? ~b.blank[w] : 0;
  solid[b.words - 1] &= (Mask{1} << (length & 63)) - 1;
  for (int w = 0; w < b.words; ++w) {
    starts[w] = solid[w] & (~Bits::up(solid, w) | b.cut[w]);
    ends[w] = Bits::up(solid, w) & (~solid[w] | b.cut[w]);
  }

  // A leading blank run moves on to slot 1 unless the previous piece ended
  // in one; each blank run after a token moves on a slot.
  // (The blanks are those of the line's characters only.)
  const bool lead = (b.blank[0] & 1) != 0 && !blankrun;
  bool trailing;
  if constexpr (kW == 1) {
    trailing = ((b.blank[0] << 1 | b.cut[0]) >> length) & 1;
  } else {
    trailing = length > 0 && (raw[length - 1] == ' ' || Bits::has(b.cut, length));
  }
  if (length > 0) blankrun = trailing;
  if (lead) s.empty(0);
  const int first_slot = lead ? 1 : 0;
  SplitResult result{0, -1, colons, length};
  const int slot = length + first_slot <= kSlots
                       ? store_tokens<false, kW>(raw, starts, ends, b.words, first_slot, s, result)
                       : store_tokens<true, kW>(raw, starts, ends, b.words, first_slot, s, result);
  // The slot reached last is the last token's, or an empty one after a
  // blank run (or when there is no token).
  if (!trailing && slot > first_slot && slot <= kSlots) [[likely]] {
    result.used = slot;
  } else {
    if (slot < kSlots) s.empty(slot);
    result.used = slot < kSlots ? slot + 1 : kSlots;
  }
  return result;
}

// A line of 64 characters or more: the words after the first.
[[gnu::noinline]] SplitResult split_long(const char* raw, int limit, Mask blank, Mask candidate,
                                         Statement& s, bool& blankrun) {
  Mask blanks[kWords] = {blank};
  Mask candidates[kWords] = {candidate};
  int length = kWords * 64 - 1;  // for a line of the allowed length, never
  for (int w = 1; w < kWords; ++w) {
    int end = classify_word(raw + 64 * w, limit - 64 * w, blanks[w], candidates[w]);
    if (end < 64) {
      length = 64 * w + end;
      break;
    }
  }
  blanks[length >> 6] &= (Mask{1} << (length & 63)) - 1;
  candidates[length >> 6] &= (Mask{1} << (length & 63)) - 1;
  return split<kWords>(raw, length, blanks, candidates, s, blankrun);
}

}  // namespace

SplitResult tokenize(const char* raw, int length_limit, Statement& s, bool& blankrun) {
  Mask blank;
  Mask candidate;
  int length = classify_word(raw, length_limit, blank, candidate);
  if (length == 64) return split_long(raw, length_limit, blank, candidate, s, blankrun);
  return split<1>(raw, length, &blank, &candidate, s, blankrun);
}

void shiftdata(Statement& s, int k, int extent) {
  for (int i = std::min(kSlots - 1, extent); i > k; --i) s.copy_slot(i, s, i - 1);
}

void compressdata(Statement& s, int first, int count, int extent) {
  for (int j = first, last = std::min(kSlots - 1 - count, extent - 1); j <= last; ++j) {
    s.copy_slot(j, s, j + count);
  }
}

}  // namespace vexmor
