#include "tokenizer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vexmor {

namespace {

// What the one-pass tokenizer does with a character.
enum PassClass : unsigned char {
  kEnd,        // the terminator
  kRun,        // part of a token; runs of these are copied in a tight loop
  kBlank,      // ends a token, unless it starts " step -" or " step  "
  kWatchP,     // may start "player0:" or "player1:"
  kWatchD,     // may start "data:"
  kSingleOp,   // + - * / = ^ : >  a token of its own
  kPairOp,     // & | <  alone or paired, a token of its own
};

struct PassTable {
  PassClass of[256] = {};
  bool run[256] = {};  // of[c] == kRun; a table of its own keeps the copy loop to one test
  constexpr PassTable() {
    for (int c = 1; c < 256; ++c) of[c] = kRun;
    at(' ') = kBlank;
    at('p') = kWatchP;
    at('d') = kWatchD;
    for (const char* c = "+-*/=^:>"; *c; ++c) at(*c) = kSingleOp;
    for (const char* c = "&|<"; *c; ++c) at(*c) = kPairOp;
    for (int c = 0; c < 256; ++c) run[c] = of[c] == kRun;
  }
  constexpr PassClass& at(char c) { return of[static_cast<unsigned char>(c)]; }
};
constexpr PassTable kPass;

PassClass pass_class(const char* p) { return kPass.of[static_cast<unsigned char>(*p)]; }
bool is_run(const char* p) { return kPass.run[static_cast<unsigned char>(*p)]; }

// The split as the one pass feeds it. `to` is where the next token
// character goes, `last` where the slot is full, `start` the slot's first
// character and `size` its length. Beyond slot 49 `to`, `last` and `start`
// point at a scratch character and `size` at a scratch length, so every
// character there counts as not fitting and the slot number becomes the
// overflow slot. Between tokens `to` is the start of a slot (or the
// scratch), so a terminator written there empties it.
struct Split {
  char* to;
  char* last;
  char* start;
  std::uint8_t* size;
  char* scratch;
  std::uint8_t* scratch_size;
  int slot;
  int overflow;
  bool blankrun;
  int colons;           // ":" operators stored as slots of their own
  bool colon_elsewhere;  // a ":" arrived another way; the count is unknown

  void put(char c) {
    if (to != last) {
      *to++ = c;
    } else if (overflow < 0) {
      overflow = slot;
    }
  }
  // Ends the token, if any, and moves to the next slot.
  void end_token() {
    *to = '\0';
    blankrun = true;
    *size = static_cast<std::uint8_t>(to - start);
    if (++slot < kSlots) {
      to = start += kSlotSize;
      last = to + kMaxTokenLength;
      ++size;
    } else {
      to = last = start = scratch;
      size = scratch_size;
    }
  }
  // A blank, and any other character, as the split takes them.
  void cut() {
    if (!blankrun) end_token();
  }
  void join(char c) {
    blankrun = false;
    if (c == ':') colon_elsewhere = true;
    put(c);
  }
  void copy(char c) { c == ' ' ? cut() : join(c); }
};

// The characters that need a closer look: a blank before "s", a "p" before
// "l" and a "d" before "a". Returns where the pass goes on. Out of line,
// so that the common loop keeps its registers.
[[gnu::noinline]] const char* rare(const char* r, Split& out) {
  switch (PassClass k = pass_class(r)) {
    case kBlank: {
      // " step -" keeps the sign on its number, " step  " the character
      // after the blanks (if any); either is copied as it is, and the
      // character after it is classified without the watch.
      const char* from = r;
      if (starts_with(r, " step -")) {
        for (int i = 0; i < 7; ++i) out.copy(*r++);
      }
      if (starts_with(r, " step  ")) {
        for (int i = 0; i < 7; ++i) out.copy(*r++);
        if (*r != '\0') out.copy(*r++);
      }
      if (r == from) {
        out.cut();
        ++r;
      } else if (k = pass_class(r); k == kBlank || k == kWatchP || k == kWatchD) {
        out.copy(*r++);
      }
      return r;
    }
    case kWatchP:
    case kWatchD:
      if (k == kWatchP ? r[1] == 'l' && (starts_with(r, "player0:") ||
                                         starts_with(r, "player1:"))
                       : r[1] == 'a' && starts_with(r, "data:")) {
        // The rest of the line is only split.
        while (*r != '\0') out.copy(*r++);
        return r;
      }
      out.join(*r++);
      return r;
    default:
      return r;
  }
}

}  // namespace

// Spacing only ever inserts blanks, so instead of writing the spaced text
// the pass hands each character it would write, and each blank it would
// insert, straight to the split.
SplitResult tokenize(const char* raw, Statement& s, bool& blankrun_io) {
  char scratch[1];
  std::uint8_t scratch_size[1];
  Split out{s.slot[0], s.slot[0] + kMaxTokenLength, s.slot[0], s.length, scratch, scratch_size, 0, -1,
            blankrun_io, 0, false};
  const char* r = raw;
  if (*r != '\0') out.copy(*r++);  // position 0 is never examined
  for (;;) {
    PassClass k = pass_class(r);
    // The common cases first: blanks, a run of token characters, an
    // operator of one character.
    while (k == kBlank && r[1] != 's') {
      out.cut();
      k = pass_class(++r);
    }
    // A "p" or "d" that cannot start a watched word is part of a run.
    if (k == kRun || (k == kWatchP && r[1] != 'l') || (k == kWatchD && r[1] != 'a')) {
      for (;;) {
        out.blankrun = false;
        char* to = out.to;
        // One index walks both the text and the slot, bounded by the room.
        const std::ptrdiff_t room = out.last - to;
        std::ptrdiff_t n = 0;
        if (room != 0) to[n++] = *r;  // perhaps the "p" or "d"
        for (; n != room; ++n) {
          auto c = static_cast<unsigned char>(r[n]);
          if (!kPass.run[c]) break;
          to[n] = static_cast<char>(c);
        }
        r += n;
        out.to = to + n;
        if (n == room && (n == 0 || is_run(r))) {  // the slot is full
          if (out.overflow < 0) out.overflow = out.slot;
          do ++r;
          while (is_run(r));
        }
        // Words apart by a single blank follow without a trip round the loop.
        if (*r != ' ' || r[1] == 's' || !is_run(r + 1)) break;
        out.end_token();
        ++r;
      }
      continue;
    }
    if (k == kSingleOp) {
      out.cut();
      if (*r == ':' && out.slot < kSlots) ++out.colons;
      out.put(*r++);
      out.end_token();
      continue;
    }
    if (k == kPairOp) {
      char partner = *r == '<' ? '>' : *r;
      out.cut();
      out.join(*r);
      if (r[1] == partner) {
        out.join(partner);
        out.cut();
        r += 2;
        continue;
      }
      // A lone one: the character after it is passed over unexamined.
      out.cut();
      if (*++r != '\0') out.copy(*r++);
      continue;
    }
    if (k == kEnd) break;
    Split parked = out;
    r = rare(r, parked);
    out = parked;
  }
  *out.to = '\0';
  *out.size = static_cast<std::uint8_t>(out.to - out.start);
  blankrun_io = out.blankrun;
  return {out.slot < kSlots ? out.slot + 1 : kSlots, out.overflow,
          out.colon_elsewhere ? -1 : out.colons, static_cast<int>(r - raw)};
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
