#include "reference_tokenizer.h"

#include <cstdint>
#include <cstring>

namespace vexmor {

namespace {

// What spacing does with a character.
enum CharClass : unsigned char {
  kPlain,     // copied
  kSingle,    // + - * / = ^ : >  get a blank on each side
  kPairing,   // & | <  pair with a following & | > respectively
  kWatch,     // blank, p, d: may start " step", "player0:", "data:"
};

struct ClassTable {
  CharClass of[256] = {};
  constexpr ClassTable() {
    for (const char* c = "+-*/=^:>"; *c; ++c) of[static_cast<unsigned char>(*c)] = kSingle;
    for (const char* c = "&|<"; *c; ++c) of[static_cast<unsigned char>(*c)] = kPairing;
    for (const char* c = " pd"; *c; ++c) of[static_cast<unsigned char>(*c)] = kWatch;
  }
};
constexpr ClassTable kClasses;

CharClass class_of(char c) { return kClasses.of[static_cast<unsigned char>(c)]; }

char pair_partner(char c) { return c == '<' ? '>' : c; }

}  // namespace

// The scan walks the raw text; since insertions only ever happen behind the
// scan position, the text ahead of it is the raw text, so the spaced form
// can be written in one pass into a separate buffer.
void spaceoperators(const char* raw, char* spaced) {
  std::size_t len = std::strlen(raw);
  char* o = spaced;
  if (len < 2) {
    std::memcpy(spaced, raw, len + 1);
    return;
  }
  *o++ = raw[0];  // position 0 is never examined
  std::size_t i = 1;
  auto copy_through = [&](std::size_t upto) {
    while (i < upto && i < len) *o++ = raw[i++];
  };
  while (i < len) {
    const char* at = raw + i;
    CharClass k = class_of(*at);
    if (k == kPlain) {
      *o++ = *at;
      ++i;
      continue;
    }
    if (k == kWatch) {
      // Most blanks and letters start none of the watched words.
      char next = at[1];
      bool may_start = (*at == ' ' && next == 's') || (*at == 'p' && next == 'l') ||
                       (*at == 'd' && next == 'a');
      if (!may_start) {
        *o++ = *at;
        ++i;
        continue;
      }
      if (starts_with(at, "player0:") || starts_with(at, "player1:") ||
          starts_with(at, "data:")) {
        break;
      }
      if (starts_with(at, " step -")) {
        copy_through(i + 7);
        if (i >= len) break;
        at = raw + i;
      }
      if (starts_with(at, " step  ")) {
        copy_through(i + 8);
        if (i >= len) break;
        at = raw + i;
      }
      k = class_of(*at);
    }
    char c = *at;
    if (k == kPairing) {
      *o++ = ' ';
      *o++ = c;
      if (at[1] == pair_partner(c)) {
        *o++ = at[1];
        *o++ = ' ';
        i += 2;
      } else {
        // A lone "&", "|" or "<": the character after it is passed over
        // unexamined, which keeps "<=b" and "<-1" together.
        *o++ = ' ';
        i += 1;
        copy_through(i + 1);
      }
    } else if (k == kSingle) {
      *o++ = ' ';
      *o++ = c;
      *o++ = ' ';
      i += 1;
    } else {
      *o++ = c;
      i += 1;
    }
  }
  copy_through(len);
  *o = '\0';
}

SplitResult splittokens(const char* spaced, Statement& s, bool& blankrun) {
  SplitResult result;
  int slot = 0;
  const char* p = spaced;
  while (*p) {
    if (*p == ' ') {
      if (!blankrun) ++slot;
      blankrun = true;
      ++p;
      continue;
    }
    // A token always starts a slot: a blank before it advanced the slot, or
    // it begins the line. It is copied as it is scanned.
    blankrun = false;
    if (slot >= kSlots) {
      if (result.overflow_slot < 0) result.overflow_slot = slot;
      while (*p != '\0' && *p != ' ') ++p;
      continue;
    }
    char* to = s.slot[slot];
    char* const last = to + kMaxTokenLength;
    while (*p != '\0' && *p != ' ' && to != last) *to++ = *p++;
    *to = '\0';
    s.length[slot] = static_cast<std::uint8_t>(to - s.slot[slot]);
    if (*p != '\0' && *p != ' ') {
      if (result.overflow_slot < 0) result.overflow_slot = slot;
      while (*p != '\0' && *p != ' ') ++p;
    }
  }
  result.used = slot < kSlots ? slot + 1 : kSlots;
  return result;
}

}  // namespace vexmor
