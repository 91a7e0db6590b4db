#include "driver.h"

#include <algorithm>
#include <cstring>

#include "decimal_text.h"
#include "dispatcher.h"
#include "errors.h"
#include "generators.h"
#include "simd.h"
#include "tokenizer.h"

namespace vexmor {

namespace {

constexpr const char* kRomSpaceLine =
    "       echo \"    \",[(scoretable - *)]d , \"bytes of ROM space left\")\n";

// Writes before, the decimal n and after into slot `i` ("then%d", "%dOR");
// the longest such text is far below a slot's size. Inlined, so the words
// are copied with sizes known where they are written.
[[gnu::always_inline]] inline void write_counted(Statement& s, int i, std::string_view before,
                                                 int n, std::string_view after) {
  char text[kSlotSize];
  std::memcpy(text, before.data(), before.size());
  std::size_t length = before.size();
  length += format_decimal(text + length, n);
  std::memcpy(text + length, after.data(), after.size());
  s.set(i, {text, length + after.size()});
}

// The text of the automatic labels "L0%d", carried from one to the next;
// most lines of a program need one. It is counted up in place and copied
// in one 16-byte piece: the slot's first 16 bytes then come from one
// store, which the 16-byte loads that copy the label out take straight
// from it.
class AutoLabelText {
 public:
  void write(Statement& s, int counter) {
    const auto n = static_cast<unsigned>(counter);
    if (length_ == 0 || n != value_ + 1 || !simd::increment_decimal(label_, 2, length_)) {
      char text[sizeof label_] = {'L', '0'};
      const auto length = static_cast<int>(2 + format_decimal(text + 2, n));
      std::memcpy(label_, text, sizeof label_);
      length_ = length;
    }
    value_ = n;
    static_assert(sizeof label_ <= kSlotSize);
    std::memcpy(s.slot[0], label_, sizeof label_);
    s.length[0] = static_cast<std::uint8_t>(length_);
  }

 private:
  // "L0", at most 10 digits and zeros.
  char label_[16] = {};
  int length_ = 0;
  unsigned value_ = 0;
};

// Empties the slots from `from` to before `to` (the ones the previous line
// used beyond this one). Lines next to each other differ by a few slots, so
// the next eight are emptied whatever the count, in stores of a fixed size:
// slots past `to` are empty already, and a count-driven loop here would
// mispredict its exit on most lines. Only a far longer previous line needs
// the loop behind.
void empty_slots_after(Statement& s, int from, int to) {
  constexpr int kWindow = 8;
  if (from + kWindow <= Statement::kBlankSlot + 1) {
    char* const first = s.slot[from];
#pragma GCC unroll 8
    for (int k = 0; k < kWindow; ++k) first[k * kSlotSize] = '\0';
    std::memset(s.length + from, 0, kWindow);
    from += kWindow;
  }
  for (; from < to; ++from) s.empty(from);
}

// True when a remark starts at or before `last`: what does not fit after
// it is comment text nobody reads.
bool remark_before(const Statement& s, int last) {
  for (int i = 1; i <= last && i < kSlots; ++i) {
    if (s.token(i).begins("rem")) return true;
  }
  return false;
}

void check_fit(const SplitResult& r, const Statement& s) {
  if (r.overflow_slot < 0 || remark_before(s, r.overflow_slot)) return;
  fail(r.overflow_slot >= kSlots ? Message::too_many_tokens : Message::token_too_long,
       s.token(0));
}

// shiftdata pushes slot 49 out; a token there would be lost.
void shift_keeping_all(Statement& s, int k, int extent) {
  if (!s.token(kSlots - 1).empty() && !remark_before(s, kSlots - 1)) {
    fail(Message::too_many_tokens, s.token(0));
  }
  shiftdata(s, k, extent);
}

// True when the condition of an `if` is joined by "&&" or "||".
bool is_compound(const Statement& s) {
  for (int at : {3, 5}) {
    if (s.token(at).begins("&&") || s.token(at).begins("||")) return true;
  }
  return false;
}

// The label-and-comment line: "." and the label, " ; " and the source
// line, a line end; the label goes out as a whole token and the line in
// 16-byte pieces.
constexpr std::size_t label_line_room(std::size_t line_length) {
  return 1 + Token::kReadable + 3 + (line_length + 15) / 16 * 16 + 1;
}
static_assert(label_line_room(kMaxLineLength) <= Output::kMaxReservation);

}  // namespace

bool rewrite_compound(Context& ctx, Statement& main, Statement& second,
                      int extent, int* second_extent) {
  // AND: "if A && B then X" becomes "if A then<n> if B then X".
  for (int at : {3, 5}) {
    if (main.token(at).begins("&&")) {
      shift_keeping_all(main, at, extent);
      extent = std::min(kSlots, extent + 1);
      write_counted(main, at, "then", ctx.splitcounter++, "");
      ctx.labels.add_line_name(main.token(at));
      main.set(at + 1, "if");
      break;
    }
  }

  // OR: "if A || B then X" becomes "if A then X" and "if B then X".
  for (int at : {3, 5}) {
    if (!main.token(at).begins("||")) continue;
    // Only the slots the previous rewrite filled can hold text.
    const int filled = second_extent ? *second_extent : kSlots + 1;
    for (int i = 0; i < filled; ++i) second.empty(i);
    int end = std::min(kSlots, extent);
    for (int i = at + 1, j = 2; i < end; ++i, ++j) second.copy_slot(j, main, i);
    if (second_extent) *second_extent = std::max(2, end - at + 1);
    if (main.token(at + 2).begins("then")) {
      compressdata(main, at, 2, extent);
    } else if (main.token(at + 4).begins("then")) {
      compressdata(main, at, 4, extent);
    }
    main.set(at, "then");
    write_counted(second, 0, "", ctx.splitcounter++, "OR");
    ctx.labels.add_line_name(second.token(0));
    second.set(1, "if");
    return true;
  }
  return false;
}

namespace {
// The label slot of a line holding nothing else keeps the line end.
bool is_kernel_subroutine(const Context& ctx, Token label) {
  for (const auto& name : ctx.options.kernel_subroutines) {
    if (name == label.without_line_end().text()) return true;
  }
  return false;
}
}  // namespace

void run_driver(Context& ctx) {
  Statement main;
  Statement second;
  int second_extent = kSlots;
  // Padded: the line is read in and copied out in 16-byte pieces.
  char raw[kMaxLineLength + 1 + LineReader::kReadSlack];
  int used = kSlots;  // slots from here on are empty
  AutoLabelText auto_label;
  Tokens main_tokens(main, kSlots);
  Output& out = ctx.out;
  // Only the build command names kernel subroutines.
  const bool any_kernel_subroutine = !ctx.options.kernel_subroutines.empty();
  const bool marks = ctx.options.line_marks != nullptr;
  ctx.reader.on_wait([&out] { out.flush(); });

  for (;;) {
    // Read in place, the line is tokenized from where a read from the input
    // put it long ago: a fresh copy would make the tokenizer's loads wait
    // for the copy's stores.
    int line_length;
    const char* line = ctx.reader.read_line_in_place(raw, kMaxLineLength, line_length);
    if (line == nullptr) break;
    // The tokenizer fills every slot up to the last it reaches; the ones
    // the previous line used beyond that are emptied after it.
    SplitResult split = tokenize(line, line_length, main, ctx.blankrun);
    empty_slots_after(main, split.used, used);
    used = split.used < kSlots ? split.used + 1 : kSlots;  // room for a shift

    if (main.token(0).empty()) auto_label.write(main, ctx.autolabel++);
    // The text goes up to a NUL, where the line ends for the tokenizer.
    const auto length = static_cast<std::size_t>(split.length);
    if (marks) {
      ctx.count_read(line, line_length);
      ctx.mark_line(main.token(0).without_line_end().text());
    }
    Cursor c = out.reserve(label_line_room(length));
    c.put('.');
    c.put(main.token(0));
    c.put(" ; ");
    c.put_padded(line, length);
    c.put('\n');
    out.commit(c);
    check_fit(split, main);

    ctx.labels.begin_line();
    ctx.labels.add_line_name(main.token(0));
    if (any_kernel_subroutine && is_kernel_subroutine(ctx, main.token(0)) &&
        ctx.numgosubs < kMaxPendingGosubs) {
      ++ctx.numgosubs;
    }
    bool split_off = false;
    int colons = split.colons;
    if (main.token(1).begins("if") && is_compound(main)) {
      split_off = rewrite_compound(ctx, main, second, used, &second_extent);
      colons = -1;  // the rewrite moved slots about: search them again
    }
    // The rewrite adds no colon: a line without one stays without.
    main_tokens.set_extent(used);
    main_tokens.set_colon_free(split.colons == 0);
    keywords(ctx, main_tokens, colons);
    if (split_off) {
      Tokens second_tokens(second, second_extent);
      second_tokens.set_colon_free(split.colons == 0);
      keywords(ctx, second_tokens);
    }
    if (out.failed()) break;
  }

  out.put(kRomSpaceLine);
  if (!out.flush()) return;  // compile() reports the failed stream
  header_write(ctx);
}

}  // namespace vexmor
