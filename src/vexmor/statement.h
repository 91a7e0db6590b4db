// The token array that every stage reads: one source statement cut into
// numbered slots (slot 0 the label, slot 1 the keyword, then the operands).
#pragma once

#include <cstring>

namespace vexmor {

// Fifty slots of fifty characters: at most 49 characters and a terminator.
// The generators address operands by slot number, so the shape is fixed.
inline constexpr int kSlots = 50;
inline constexpr int kSlotSize = 50;
inline constexpr int kMaxTokenLength = kSlotSize - 1;

// Output copies a slot's text sixteen bytes at a time and may read up to
// this many bytes past the slot's end; every slot has them behind it.
inline constexpr int kSlotOverread = 16;

// An owned statement. Nothing reads past a slot's terminator, so clearing a
// slot means clearing its first character.
struct Statement {
  char slot[kSlots][kSlotSize];
  char overread[kSlotOverread] = {};

  void clear_slots(int count) {
    for (int i = 0; i < count; ++i) slot[i][0] = '\0';
  }
  void clear() { clear_slots(kSlots); }
  void clear_from(int first) {
    for (int i = first; i < kSlots; ++i) slot[i][0] = '\0';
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

inline bool is_empty(const char* text) { return text[0] == '\0'; }

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Copies `text` into a slot, refusing nothing: callers only write texts
// that they know to fit (keywords, labels made from counters).
inline void set_slot(char* slot, const char* text) {
  std::strncpy(slot, text, kMaxTokenLength);
  slot[kMaxTokenLength] = '\0';
}

}  // namespace vexmor
