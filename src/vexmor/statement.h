// One source statement cut into numbered slots (slot 0 the label, slot 1
// the keyword, then the operands), and the read-only views the generators
// work on: a Token for one slot's text and Tokens for a statement.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "simd.h"

namespace vexmor {

// Fifty slots of fifty characters: a token has at most 49, so that a text
// written with a terminator (Statement::set) fits too.
// The generators address operands by slot number, so the shape is fixed.
inline constexpr int kSlots = 50;
inline constexpr int kSlotSize = 50;
inline constexpr int kMaxTokenLength = kSlotSize - 1;

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Prefix test of a terminated text: exactly strlen(prefix) characters,
// case-sensitive; a longer word that begins with the prefix matches.
inline bool starts_with(const char* text, const char* prefix) {
  while (*prefix) {
    if (*text++ != *prefix++) return false;
  }
  return true;
}

// An immediate operand: its first character, taken as a signed byte, is
// "9" or below (digits, "$", "%", and an empty text).
inline bool is_immediate(char first) { return static_cast<signed char>(first) <= '9'; }

// The text of one slot, or a part of it. Its bytes lie inside a statement,
// which keeps kReadable bytes readable from any character of a slot on,
// whatever the token's length: the fast helpers below read whole pieces.
class Token {
 public:
  // Four pieces of 16 bytes: a slot's text copied whole.
  static constexpr std::size_t kReadable = 64;

  std::string_view text() const { return {text_, size_}; }
  const char* data() const { return text_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The character at `i`, or "\0" past the end (the bytes there are not
  // the token's).
  char at(std::size_t i) const { return i < size_ ? text_[i] : '\0'; }
  char front() const { return at(0); }
  char back() const { return size_ == 0 ? '\0' : text_[size_ - 1]; }

  // The last token of a line keeps the line's "\n" (a token of its own
  // when blanks precede it). It never stands anywhere else.
  bool carries_line_end() const { return back() == '\n'; }
  Token without_line_end() const { return {text_, carries_line_end() ? size_ - 1 : size_}; }

  // The first `n` characters, and what follows them.
  Token first(std::size_t n) const { return {text_, n < size_ ? n : size_}; }
  Token after(std::size_t n) const {
    return n < size_ ? Token{text_ + n, size_ - n} : Token{text_ + size_, 0};
  }

  // The index of the first `c`, or npos.
  std::size_t find(char c) const {
    std::size_t i = simd::find_byte(text_, size_, c);
    return i < size_ ? i : std::string_view::npos;
  }

  // True when the token begins with the literal `prefix`; a longer word
  // matches, and so does a trailing line end. The first eight characters
  // are compared at once (a slot always has eight readable bytes).
  template <std::size_t N>
  bool begins(const char (&prefix)[N]) const {
    constexpr std::size_t length = N - 1;
    static_assert(length >= 1);
    if (size_ < length) return false;
    if constexpr (std::endian::native == std::endian::little) {
      constexpr std::size_t head = length < 8 ? length : 8;
      constexpr std::uint64_t mask =
          head == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * head)) - 1;
      std::uint64_t wanted = 0;
      for (std::size_t i = 0; i < head; ++i) {
        wanted |= std::uint64_t{static_cast<unsigned char>(prefix[i])} << (8 * i);
      }
      std::uint64_t text;
      std::memcpy(&text, text_, sizeof text);
      if ((text & mask) != wanted) return false;
      return std::memcmp(text_ + head, prefix + head, length - head) == 0;
    } else {
      return std::memcmp(text_, prefix, length) == 0;
    }
  }

 private:
  // Only a statement makes tokens of its own slots; everything else cuts
  // them, so no token points at bytes without the padding.
  friend struct Statement;
  friend class KeptToken;
  Token(const char* text, std::size_t size) : text_(text), size_(static_cast<std::uint32_t>(size)) {}

  const char* text_;
  std::uint32_t size_;
};

// A copy of a token that outlives its statement (a loop's variable, end
// and step wait for their next), with the padding a token's bytes have.
class KeptToken {
 public:
  // Only a long token's later pieces are copied: the bytes past its end
  // need to be readable, not the same.
  void assign(Token token) {
    std::memcpy(text_, token.data(), 16);
    if (token.size() >= 16) std::memcpy(text_ + 16, token.data() + 16, Token::kReadable - 16);
    size_ = static_cast<std::uint32_t>(token.size());
    text_[size_] = '\0';
  }
  // A short word of the compiler's own.
  void assign(std::string_view word) {
    std::memcpy(text_, word.data(), word.size());
    size_ = static_cast<std::uint32_t>(word.size());
    text_[size_] = '\0';
  }
  Token token() const { return {text_, size_}; }
  std::string_view text() const { return {text_, size_}; }
  // The text and a terminator.
  const char* c_str() const { return text_; }

 private:
  // A token's characters (at most kMaxTokenLength), then Token::kReadable
  // readable bytes from each of them.
  char text_[2 * Token::kReadable];
  std::uint32_t size_ = 0;
};

// An owned statement: the tokenizer and the compound rewrite fill it; the
// generators see it only through Tokens. A slot's text is its first
// `length` bytes: nothing reads what follows them (the tokenizer leaves no
// terminator), so emptying a slot means clearing its first character (which
// Tokens::first_char reads) and its length.
struct Statement {
  // One slot more than a statement has: an empty one that views show past
  // their end.
  static constexpr int kBlankSlot = kSlots;

  char slot[kSlots + 1][kSlotSize];
  // Behind the blank slot: every character of every slot has
  // Token::kReadable readable bytes from it on.
  char padding[Token::kReadable] = {};
  std::uint8_t length[kSlots + 1];

  Statement() { clear(); }

  void clear() {
    for (int i = 0; i <= kSlots; ++i) empty(i);
  }
  void empty(int i) {
    slot[i][0] = '\0';
    length[i] = 0;
  }
  // Copies `text` into slot `i`; callers write only texts that fit
  // (keywords, labels made from counters).
  void set(int i, std::string_view text) {
    std::size_t n = text.size() < kMaxTokenLength ? text.size() : kMaxTokenLength;
    std::memcpy(slot[i], text.data(), n);
    slot[i][n] = '\0';
    length[i] = static_cast<std::uint8_t>(n);
  }
  void copy_slot(int to, const Statement& from, int i) {
    std::memcpy(slot[to], from.slot[i], kSlotSize);
    length[to] = from.length[i];
  }
  Token token(int i) const { return {slot[i], length[i]}; }
};

// A view's slot numbers go on past slot 49 with the blank slot, so a
// then-part's are one fixed-size copy from its first token on.
inline constexpr int kViewSlots = kSlots + 8;

// Slot numbers 0 to 49 in order: a view of a whole statement.
struct SlotsInOrder {
  std::uint8_t at[kViewSlots];
  constexpr SlotsInOrder() : at() {
    for (int i = 0; i < kViewSlots; ++i) {
      at[i] = static_cast<std::uint8_t>(i < kSlots ? i : Statement::kBlankSlot);
    }
  }
};
inline constexpr SlotsInOrder kSlotsInOrder{};

// What a generator sees: a statement's tokens, read only. Slot i of the
// view shows one slot of the owner; a slot past 49 reads as empty. Slots
// from extent() on are known to be empty (whichever slots of the owner
// they show), which spares looking at them.
class Tokens {
 public:
  Tokens(const Statement& owner, int extent) : owner_(&owner), extent_(extent) {
    std::memcpy(at_, kSlotsInOrder.at, sizeof at_);
  }

  Token operator[](int i) const {
    return owner_->token(i < kSlots ? at_[i] : Statement::kBlankSlot);
  }
  int extent() const { return extent_; }
  // True when no slot the view shows begins with ":", so no statement
  // follows the first; false when that is not known.
  bool colon_free() const { return colon_free_; }
  // For the owner of a view it reuses from line to line.
  void set_extent(int extent) { extent_ = extent; }
  void set_colon_free(bool colon_free) { colon_free_ = colon_free; }
  // The first character of slot i, "\0" when it is empty: (*this)[i].front()
  // without making the token.
  char first_char(int i) const {
    return owner_->slot[i < kSlots ? at_[i] : Statement::kBlankSlot][0];
  }

  // The then-part of a conditional: a statement that begins at token
  // `first` (at most 8), which becomes its label.
  Tokens then_part(int first) const {
    Tokens part(*owner_);
    part.extent_ = extent_ - first > 1 ? extent_ - first : 1;
    part.colon_free_ = colon_free_;
    std::memcpy(part.at_, at_ + first, kSlots);
    std::memset(part.at_ + kSlots, Statement::kBlankSlot, kViewSlots - kSlots);
    return part;
  }

  // Turns the dispatcher's view of a statement of `line` (another view)
  // into the view of the statement after a colon: slot 0 keeps its label,
  // slots 1 on show the line's slots from `p` on, and slots past 50 - p
  // keep what they showed.
  void move_past_colon(const Tokens& line, int p) {
    std::memcpy(at_ + 1, line.at_ + p, static_cast<std::size_t>(kSlots - p));
    int extent = line.extent_ - p + 1 > 1 ? line.extent_ - p + 1 : 1;
    if (extent_ > kSlots + 1 - p && extent_ > extent) extent = extent_;
    extent_ = extent;
  }

 private:
  explicit Tokens(const Statement& owner) : owner_(&owner) {}

  const Statement* owner_;
  int extent_ = kSlots;
  bool colon_free_ = false;
  std::uint8_t at_[kViewSlots];
};

}  // namespace vexmor
