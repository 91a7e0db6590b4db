#include "tokenizer.h"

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
    if (*p != '\0' && *p != ' ') {
      if (result.overflow_slot < 0) result.overflow_slot = slot;
      while (*p != '\0' && *p != ' ') ++p;
    }
  }
  result.used = slot < kSlots ? slot + 1 : kSlots;
  return result;
}

namespace {

// What the one-pass tokenizer does with a character. Spacing sorts the
// characters with `spacing`; once a watched word stops it, the rest of the
// line is only split, with `split`.
enum PassClass : unsigned char {
  kEnd,        // the terminator
  kRun,        // part of a token; runs of these are copied in a tight loop
  kBlank,      // ends a token
  kStepBlank,  // a blank that may start " step -" or " step  "
  kWatchP,     // may start "player0:" or "player1:"
  kWatchD,     // may start "data:"
  kSingleOp,   // + - * / = ^ : >  a token of its own
  kPairOp,     // & | <  alone or paired, a token of its own
};

struct PassTables {
  PassClass spacing[256] = {};
  PassClass split[256] = {};
  constexpr PassTables() {
    for (int c = 1; c < 256; ++c) spacing[c] = split[c] = kRun;
    split[' '] = kBlank;
    spacing[' '] = kStepBlank;
    spacing['p'] = kWatchP;
    spacing['d'] = kWatchD;
    for (const char* c = "+-*/=^:>"; *c; ++c) spacing[static_cast<unsigned char>(*c)] = kSingleOp;
    for (const char* c = "&|<"; *c; ++c) spacing[static_cast<unsigned char>(*c)] = kPairOp;
  }
};
constexpr PassTables kPass;

}  // namespace

// Spacing only ever inserts blanks, so instead of writing the spaced text
// the pass hands each character it would write, and each blank it would
// insert, straight to the split.
SplitResult tokenize(const char* raw, Statement& s, bool& blankrun_io) {
  // `to` is where the next token character goes, `last` where the slot is
  // full. Beyond slot 49 both point at `scratch`, so every character there
  // counts as not fitting and the slot number becomes the overflow slot.
  char scratch[1];
  int slot = 0;
  int overflow = -1;
  bool blankrun = blankrun_io;
  char* to = s.slot[0];
  char* last = to + kMaxTokenLength;

  // A blank ends the token; the first of a run also moves to the next slot.
  // Outside a token `to` is the start of a cleared slot (or the scratch),
  // so the terminator written there changes nothing.
  auto cut = [&] {
    *to = '\0';
    if (blankrun) return;
    blankrun = true;
    if (++slot < kSlots) {
      to = s.slot[slot];
      last = to + kMaxTokenLength;
    } else {
      to = last = scratch;
    }
  };
  auto put = [&](char c) {
    blankrun = false;
    if (to != last) {
      *to++ = c;
    } else if (overflow < 0) {
      overflow = slot;
    }
  };
  // A character copied unexamined.
  auto copy = [&](char c) { c == ' ' ? cut() : put(c); };

  const PassClass* cls = kPass.spacing;
  auto class_at = [&](const char* p) { return cls[static_cast<unsigned char>(*p)]; };

  const char* r = raw;
  if (*r != '\0') copy(*r++);  // position 0 is never examined
  for (PassClass k; (k = class_at(r)) != kEnd;) {
    switch (k) {
      case kEnd:
        break;
      case kRun:
        blankrun = false;
        do {
          if (to != last) {
            *to++ = *r;
          } else if (overflow < 0) {
            overflow = slot;
          }
        } while (class_at(++r) == kRun);
        break;
      case kBlank:
        cut();
        ++r;
        break;
      case kStepBlank: {
        if (r[1] != 's') {
          cut();
          ++r;
          break;
        }
        // " step -" keeps the sign on its number, " step  " the character
        // after the blanks; either is copied as it is, and the character
        // after it is classified without the watch.
        const char* from = r;
        if (starts_with(r, " step -")) {
          for (int n = 0; n < 7; ++n) copy(*r++);
        }
        if (starts_with(r, " step  ")) {
          for (int n = 0; n < 8; ++n) copy(*r++);
        }
        if (r == from) {
          cut();
          ++r;
        } else if (k = class_at(r); k == kStepBlank || k == kWatchP || k == kWatchD) {
          copy(*r++);
        }
        break;
      }
      case kWatchP:
        if (r[1] == 'l' && (starts_with(r, "player0:") || starts_with(r, "player1:"))) {
          cls = kPass.split;
        } else {
          put(*r++);
        }
        break;
      case kWatchD:
        if (r[1] == 'a' && starts_with(r, "data:")) {
          cls = kPass.split;
        } else {
          put(*r++);
        }
        break;
      case kSingleOp:
        cut();
        put(*r++);
        cut();
        break;
      case kPairOp: {
        char partner = *r == '<' ? '>' : *r;
        cut();
        put(*r);
        if (r[1] == partner) {
          put(partner);
          cut();
          r += 2;
        } else {
          // A lone one: the character after it is passed over unexamined.
          cut();
          if (*++r != '\0') copy(*r++);
        }
        break;
      }
    }
  }
  *to = '\0';
  blankrun_io = blankrun;
  return {slot < kSlots ? slot + 1 : kSlots, overflow};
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
