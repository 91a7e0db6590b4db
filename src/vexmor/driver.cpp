#include "driver.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "decimal_text.h"
#include "dispatcher.h"
#include "errors.h"
#include "generators.h"
#include "tokenizer.h"

namespace vexmor {

namespace {

constexpr const char* kRomSpaceLine =
    "       echo \"    \",[(scoretable - *)]d , \"bytes of ROM space left\")\n";

// Writes before, the decimal n and after into a slot ("then%d", "%dOR");
// the longest such text is far below a slot's size.
void write_counted(char* slot, const char* before, int n, const char* after) {
  char digits[12];
  int count = 0;
  unsigned value = static_cast<unsigned>(n);
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  char* to = slot;
  while (*before) *to++ = *before++;
  while (count > 0) *to++ = digits[--count];
  while (*after) *to++ = *after++;
  *to = '\0';
}

// The automatic labels "L0%d" of the counter; most lines of a program need
// one.
class AutoLabel {
 public:
  void write(char* slot, int counter) {
    std::string_view digits = text_.of(static_cast<unsigned>(counter));
    // Fixed-size copies: a slot has room for both.
    static_assert(2 + DecimalText::kBuffer <= kSlotSize);
    std::memcpy(slot, "L0", 2);
    std::memcpy(slot + 2, digits.data(), DecimalText::kBuffer);
    slot[2 + digits.size()] = '\0';
  }

 private:
  DecimalText text_;
};

// True when a remark starts at or before `last`: what does not fit after
// it is comment text nobody reads.
bool remark_before(const Statement& s, int last) {
  for (int i = 1; i <= last && i < kSlots; ++i) {
    if (begins(s.slot[i], "rem")) return true;
  }
  return false;
}

[[noreturn]] void fail_too_many_tokens(const Statement& s) {
  fail_prerror(std::string("Error: more than 50 tokens in line ") +
               s.slot[0]);
}

void check_fit(const SplitResult& r, const Statement& s) {
  if (r.overflow_slot < 0 || remark_before(s, r.overflow_slot)) return;
  if (r.overflow_slot >= kSlots) fail_too_many_tokens(s);
  fail_prerror(std::string("Error: token longer than 49 characters in line ") +
               s.slot[0]);
}

// shiftdata pushes slot 49 out; a token there would be lost.
void shift_keeping_all(Statement& s, int k, int extent) {
  if (!is_empty(s.slot[kSlots - 1]) && !remark_before(s, kSlots - 1)) {
    fail_too_many_tokens(s);
  }
  shiftdata(s, k, extent);
}

// True when the condition of an `if` is joined by "&&" or "||".
bool is_compound(const Statement& s) {
  for (int at : {3, 5}) {
    if (begins(s.slot[at], "&&") || begins(s.slot[at], "||")) return true;
  }
  return false;
}

}  // namespace

bool rewrite_compound(Context& ctx, Statement& main, Statement& second,
                      int extent, int* second_extent) {
  // AND: "if A && B then X" becomes "if A then<n> if B then X".
  for (int at : {3, 5}) {
    if (begins(main.slot[at], "&&")) {
      shift_keeping_all(main, at, extent);
      extent = std::min(kSlots, extent + 1);
      write_counted(main.slot[at], "then", ctx.splitcounter++, "");
      ctx.labels.add_line_slot(main.slot[at]);
      set_slot(main.slot[at + 1], "if");
      break;
    }
  }

  // OR: "if A || B then X" becomes "if A then X" and "if B then X".
  for (int at : {3, 5}) {
    if (!begins(main.slot[at], "||")) continue;
    second.clear();
    int end = std::min(kSlots, extent);
    for (int i = at + 1, j = 2; i < end; ++i, ++j) {
      std::memcpy(second.slot[j], main.slot[i], kSlotSize);
    }
    if (second_extent) *second_extent = std::max(2, end - at + 1);
    if (begins(main.slot[at + 2], "then")) {
      compressdata(main, at, 2, extent);
    } else if (begins(main.slot[at + 4], "then")) {
      compressdata(main, at, 4, extent);
    }
    set_slot(main.slot[at], "then");
    write_counted(second.slot[0], "", ctx.splitcounter++, "OR");
    ctx.labels.add_line_slot(second.slot[0]);
    set_slot(second.slot[1], "if");
    return true;
  }
  return false;
}

namespace {
// The label slot of a line holding nothing else keeps the line end.
bool is_kernel_subroutine(const Context& ctx, const char* label) {
  const std::string_view text(label, std::strcspn(label, "\r\n"));
  for (const auto& name : ctx.options.kernel_subroutines) {
    if (name == text) return true;
  }
  return false;
}
}  // namespace

void run_driver(Context& ctx) {
  header_open(ctx);
  Statement main;
  Statement second;
  main.clear();
  second.clear();
  View main_view(main);
  View second_view(second);
  // Padded: the line is read in and copied out in 16-byte pieces.
  char raw[kMaxLineLength + 1 + LineReader::kReadSlack];
  int used = kSlots;  // slots from here on are empty
  AutoLabel autolabel;
  Output& out = ctx.out;
  ctx.reader.on_wait([&out] { out.flush(); });

  for (;;) {
    if (ctx.reader.read_line(raw, kMaxLineLength) < 0) break;
    // The tokenizer terminates every slot up to the last it reaches; the
    // ones the previous line used beyond that are cleared after it.
    SplitResult split = tokenize(raw, main, ctx.blankrun);
    for (int i = split.used; i < used; ++i) main.slot[i][0] = '\0';
    used = split.used < kSlots ? split.used + 1 : kSlots;  // room for a shift

    if (is_empty(main.slot[0])) {
      autolabel.write(main.slot[0], ctx.autolabel++);
    }
    // The text goes up to a NUL, where the line ends for the tokenizer.
    const auto length = static_cast<std::size_t>(split.length);
    Cursor c{out.reserve(length + 128)};
    c.put('.');
    c.put_slot(main.slot[0]);
    c.put(" ; ");
    c.put_padded(raw, length);
    c.put('\n');
    out.commit(c.at);
    check_fit(split, main);

    ctx.labels.begin_line();
    ctx.labels.add_line_slot(main.slot[0]);
    if (is_kernel_subroutine(ctx, main.slot[0]) && ctx.numgosubs < kMaxPendingGosubs) ++ctx.numgosubs;
    bool split_off = false;
    int colons = split.colons;
    if (begins(main.slot[1], "if") && is_compound(main)) {
      split_off = rewrite_compound(ctx, main, second, used, &second_view.count);
      colons = -1;  // the rewrite moved slots about: count them again
    }
    main_view.count = used;
    keywords(ctx, main_view, colons);
    if (split_off) keywords(ctx, second_view);
    if (out.failed()) break;
  }

  out.put(kRomSpaceLine);
  if (!out.flush()) return;  // compile() reports the failed stream
  header_write(ctx);
}

}  // namespace vexmor
