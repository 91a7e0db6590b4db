// Byte scans sixteen bytes at a time, with a plain scalar build of each.
//
// The overread contract, for every function here: it may read up to
// kOverread bytes past the last byte it is given, and writes only where it
// says. The buffers handed to it carry that much readable padding: the
// slots of a statement (statement.h), the line reader's chunk and the
// driver's line buffer (line_reader.h). Building with VEXMOR_SCALAR
// defined compiles the scalar forms instead; CI builds and tests both.
#pragma once

#include <cstddef>

#if defined(__SSE2__) && !defined(VEXMOR_SCALAR)
#define VEXMOR_SSE2 1
#include <emmintrin.h>
#endif

namespace vexmor::simd {

inline constexpr std::size_t kOverread = 16;

// The index of the first `c` among the `n` bytes at `text`, or `n`.
inline std::size_t find_byte(const char* text, std::size_t n, char c) {
#if defined(VEXMOR_SSE2)
  const __m128i wanted = _mm_set1_epi8(c);
  for (std::size_t at = 0; at < n; at += 16) {
    __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(piece, wanted)));
    if (found != 0) {
      std::size_t i = at + static_cast<std::size_t>(__builtin_ctz(found));
      return i < n ? i : n;
    }
  }
  return n;
#else
  for (std::size_t i = 0; i < n; ++i) {
    if (text[i] == c) return i;
  }
  return n;
#endif
}

// Copies the `n` bytes at `text` to `to` up to the first "\n", "\r" or
// `stop` (that byte included), and returns its index, or `n`. Writes up to
// the next multiple of 16 bytes past what it copies, which `to` must hold.
// With `to` null it only finds that index.
inline std::size_t copy_to_line_end(const char* text, std::size_t n, char* to, char stop) {
#if defined(VEXMOR_SSE2)
  const __m128i newline = _mm_set1_epi8('\n');
  const __m128i carriage = _mm_set1_epi8('\r');
  const __m128i other = _mm_set1_epi8(stop);
  for (std::size_t i = 0; i < n; i += 16) {
    __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    if (to != nullptr) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), piece);
    __m128i hits = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(piece, newline), _mm_cmpeq_epi8(piece, carriage)),
        _mm_cmpeq_epi8(piece, other));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (mask != 0) {
      std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
      return at < n ? at : n;
    }
  }
  return n;
#else
  for (std::size_t i = 0; i < n; ++i) {
    if (to != nullptr) to[i] = text[i];
    if (text[i] == '\n' || text[i] == '\r' || text[i] == stop) return i;
  }
  return n;
#endif
}

// Adds one to the decimal number in bytes [first, end) of the 16 bytes at
// `text` (0 <= first < end <= 16), reading and writing them in one 16-byte
// piece each, so that the next 16-byte load of them is served straight
// from the store. Returns false, changing nothing, when the number is all
// nines and needs one digit more.
inline bool increment_decimal(char* text, int first, int end) {
#if defined(VEXMOR_SSE2)
  const __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
  const auto nines = static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(piece, _mm_set1_epi8('9'))));
  const unsigned digits = (1U << end) - (1U << first);
  const unsigned others = ~nines & digits;
  if (others == 0) return false;
  // The last digit that is not a 9 goes up; the nines after it become 0.
  const int last = 31 - __builtin_clz(others);
  const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m128i after = _mm_and_si128(_mm_cmpgt_epi8(index, _mm_set1_epi8(static_cast<char>(last))),
                                      _mm_cmplt_epi8(index, _mm_set1_epi8(static_cast<char>(end))));
  const __m128i at = _mm_cmpeq_epi8(index, _mm_set1_epi8(static_cast<char>(last)));
  const __m128i change = _mm_sub_epi8(_mm_and_si128(at, _mm_set1_epi8(1)),
                                      _mm_and_si128(after, _mm_set1_epi8(9)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(text), _mm_add_epi8(piece, change));
  return true;
#else
  int i = end;
  while (i > first && text[i - 1] == '9') --i;
  if (i == first) return false;
  ++text[i - 1];
  for (; i < end; ++i) text[i] = '0';
  return true;
#endif
}

// The characters of 16 bytes that the tokenizer looks at: bit i of each
// mask stands for the byte at text + i.
struct ByteMasks {
  unsigned blank;      // " "
  unsigned end;        // "\0"
  unsigned operators;  // & * + , - . / : ; < = > ? \ ^ | ~  (the operators and neighbours)
};

// The neighbours come with the operators because one range of codes and
// two compares find them all; the caller tells them apart.
inline ByteMasks classify(const char* text) {
#if defined(VEXMOR_SSE2)
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
  // "*" to "/" and ":" to "?" are the codes that become "*" to "/" with
  // bit 4 clear; "^" and "|", and the neighbours backslash and "~", the
  // codes that become "~" with bits 1 and 5 set.
  const __m128i without_bit_4 = _mm_and_si128(c, _mm_set1_epi8(~0x10));
  const __m128i moved = _mm_add_epi8(without_bit_4, _mm_set1_epi8(static_cast<char>(0x80 - '*')));
  __m128i operators = _mm_or_si128(
      _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(0x80 + 6))),
      _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('&')),
                   _mm_cmpeq_epi8(_mm_or_si128(c, _mm_set1_epi8(0x22)), _mm_set1_epi8('~'))));
  return {static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(c, _mm_set1_epi8(' ')))),
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(c, _mm_setzero_si128()))),
          static_cast<unsigned>(_mm_movemask_epi8(operators))};
#else
  ByteMasks masks{0, 0, 0};
  for (unsigned i = 0; i < 16; ++i) {
    char c = text[i];
    masks.blank |= static_cast<unsigned>(c == ' ') << i;
    masks.end |= static_cast<unsigned>(c == '\0') << i;
    bool op = (c >= '*' && c <= '/') || (c >= ':' && c <= '?') || c == '&' || (c | 0x22) == '~';
    masks.operators |= static_cast<unsigned>(op) << i;
  }
  return masks;
#endif
}

}  // namespace vexmor::simd
