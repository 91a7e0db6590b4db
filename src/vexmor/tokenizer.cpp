#include "tokenizer.h"

#include <cstring>

namespace vexmor {

namespace {

bool is_single_operator(char c) {
  switch (c) {
    case '+': case '-': case '*': case '/': case '=': case '^': case ':':
    case '>':
      return true;
    default:
      return false;
  }
}

// "&", "|" and "<" pair with a second "&", "|" and ">" respectively.
bool is_pairing_operator(char c) { return c == '&' || c == '|' || c == '<'; }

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
    char c = *at;
    if (is_pairing_operator(c)) {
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
    } else if (is_single_operator(c)) {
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
  int index = 0;
  for (const char* p = spaced; *p; ++p) {
    if (*p == ' ') {
      if (!blankrun) {
        if (slot < kSlots) s.slot[slot][index] = '\0';
        ++slot;
        index = 0;
      }
      blankrun = true;
      continue;
    }
    blankrun = false;
    if (slot >= kSlots || index >= kMaxTokenLength) {
      if (result.overflow_slot < 0) result.overflow_slot = slot;
      continue;
    }
    s.slot[slot][index++] = *p;
  }
  if (slot < kSlots) s.slot[slot][index] = '\0';
  result.used = slot < kSlots ? slot + 1 : kSlots;
  return result;
}

void shiftdata(Statement& s, int k) {
  for (int i = kSlots - 1; i > k; --i) {
    std::memcpy(s.slot[i], s.slot[i - 1], kSlotSize);
  }
}

void compressdata(Statement& s, int first, int count) {
  for (int j = first; j <= kSlots - 1 - count; ++j) {
    std::memcpy(s.slot[j], s.slot[j + count], kSlotSize);
  }
}

}  // namespace vexmor
