// The token array that every stage reads: one source statement cut into
// numbered slots (slot 0 the label, slot 1 the keyword, then the operands).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexmor {

// Fifty slots of fifty characters: at most 49 characters and a terminator.
// The generators address operands by slot number, so the shape is fixed.
inline constexpr int kSlots = 50;
inline constexpr int kSlotSize = 50;
inline constexpr int kMaxTokenLength = kSlotSize - 1;

// Slot texts are copied and searched sixteen bytes at a time, which may
// read up to this many bytes past the slot's end; every slot has them
// behind it.
inline constexpr int kSlotOverread = 16;

// An owned statement. Nothing uses what follows a slot's terminator, so clearing a
// slot means clearing its first character.
struct Statement {
  char slot[kSlots][kSlotSize];
  char overread[kSlotOverread] = {};

  void clear() {
    for (char* text : slot) text[0] = '\0';
  }
};

// What a generator sees: fifty references into the slots of a statement.
// A change made through a view changes the owner's text. Slots from
// `count` on are known to be empty, which spares looking at them.
struct View {
  char* slot[kSlots];
  int count = kSlots;

  View() = default;
  // Unrolled by five, which the compiler turns into a quarter of the
  // instructions of the plain loop.
  explicit View(Statement& s) {
    static_assert(kSlots % 5 == 0);
    char* base = s.slot[0];
    for (int i = 0; i < kSlots; i += 5, base += 5 * kSlotSize) {
      slot[i] = base;
      slot[i + 1] = base + kSlotSize;
      slot[i + 2] = base + 2 * kSlotSize;
      slot[i + 3] = base + 3 * kSlotSize;
      slot[i + 4] = base + 4 * kSlotSize;
    }
  }
  char* operator[](int i) const { return slot[i]; }
};

// Prefix test of exactly strlen(prefix) characters, case-sensitive. A longer
// word that begins with the prefix matches; a trailing line end is harmless.
inline bool starts_with(const char* text, const char* prefix) {
  while (*prefix) {
    if (*text++ != *prefix++) return false;
  }
  return true;
}

// strlen for the text of a slot, 16 characters at a time.
inline std::size_t slot_length(const char* slot) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (int at = 0;; at += 16) {
    __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot + at));
    unsigned ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(piece, zero)));
    if (ends != 0) return static_cast<std::size_t>(at) + static_cast<std::size_t>(__builtin_ctz(ends));
  }
#else
  return std::strlen(slot);
#endif
}

// strchr for the text of a slot, looking at 16 characters at a time (the
// slot's overread bytes make that safe).
inline char* find_in_slot(char* slot, char c) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(c);
  const __m128i zero = _mm_setzero_si128();
  for (int at = 0; at < kSlotSize; at += 16) {
    __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot + at));
    unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(piece, wanted)));
    unsigned ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(piece, zero)));
    if ((found | ends) != 0) {
      // The character counts only before the terminator.
      if (found != 0 && (ends == 0 || __builtin_ctz(found) < __builtin_ctz(ends))) {
        return slot + at + __builtin_ctz(found);
      }
      return nullptr;
    }
  }
  return nullptr;
#else
  return std::strchr(slot, c);
#endif
}

// starts_with for the text of a slot and a literal prefix: the first
// eight characters are compared at once (a slot always has eight readable
// bytes), the rest one by one.
template <std::size_t N>
inline bool begins(const char* slot, const char (&prefix)[N]) {
  constexpr std::size_t length = N - 1;
  static_assert(length >= 1);
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::size_t head = length < 8 ? length : 8;
    constexpr std::uint64_t mask = head == 8 ? ~std::uint64_t{0}
                                             : (std::uint64_t{1} << (8 * head)) - 1;
    std::uint64_t wanted = 0;
    for (std::size_t i = 0; i < head; ++i) {
      wanted |= std::uint64_t{static_cast<unsigned char>(prefix[i])} << (8 * i);
    }
    std::uint64_t text;
    std::memcpy(&text, slot, sizeof text);
    if ((text & mask) != wanted) return false;
    for (std::size_t i = head; i < length; ++i) {
      if (slot[i] != prefix[i]) return false;
    }
    return true;
  } else {
    return starts_with(slot, prefix);
  }
}

inline bool is_empty(const char* text) { return text[0] == '\0'; }

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Copies `text` into a slot, refusing nothing: callers only write texts
// that they know to fit (keywords, labels made from counters).
inline void set_slot(char* slot, const char* text) {
  std::strncpy(slot, text, kMaxTokenLength);
  slot[kMaxTokenLength] = '\0';
}

}  // namespace vexmor
