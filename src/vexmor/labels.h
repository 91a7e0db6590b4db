// Generated labels that a program may define more than once.
//
// Generators derive labels from a statement's label slot (".skip10",
// ".10fori", ".thenjumptable", ...). The same text can come up twice: two
// conditionals inside then-parts both label their skip ".skipthen", two
// loops on one line over the same variable both make ".10fori". The first
// definition keeps its text; each later one gets "_<n>" appended, counting
// per text, so the branch and the label line agree and the program still
// assembles. A numbered name is never one that is already defined: should a
// source name itself read "skipthen_1", the repetition takes the next number,
// and a text that arrives after a repetition took its name is numbered too.
//
// Labels made from the current line's own names (its label, the driver's
// numbered then-tokens and OR labels) cannot recur on another line, so they
// are forgotten when the next line starts; only texts built from plain
// then-tokens live for the whole run. Memory thus stays bounded by what one
// line defines plus the few then-derived texts, however long the program.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "decimal_text.h"
#include "errors.h"
#include "statement.h"

namespace vexmor {

class LabelRegistry {
 public:
  // The longest base text, and the longest text define returns: a base
  // text and a repetition number.
  static constexpr std::size_t kMaxBaseLength = 256;
  static constexpr std::size_t kMaxLabelLength = kMaxBaseLength + 1 + kMaxDecimalLength;

  // Starts a new source line; its own names follow with add_line_name.
  void begin_line() {
    line_name_count_ = 0;
    label_ = {};
    line_local_.clear();
    local_used_ = 0;
  }
  // A line names itself by tokens. Most are one 16-byte piece: the others
  // go out only for longer ones, so the copy reads no bytes of the slot
  // behind, which the tokenizer has just written. The first is the line's
  // label, whose slot keeps its text for the whole line.
  void add_line_name(Token token) {
    if (line_name_count_ == kMaxLineNames) return;  // the driver makes three
    if (line_name_count_ == 0) label_ = token.text();
    LineName& name = line_names_[line_name_count_++];
    static_assert(sizeof name.text == Token::kReadable);
    std::memcpy(name.text, token.data(), 16);
    if (token.size() > 16) std::memcpy(name.text + 16, token.data() + 16, sizeof name.text - 16);
    name.length = token.size();
  }

  // Returns the label text to define for the base text made of the pieces
  // (without the leading dot); it stays valid until the next definition.
  // `owner` is the label slot the text was derived from; it decides whether
  // the text can recur on later lines.
  // Inline, so the pieces that are literal words are copied with sizes
  // known where they are written.
  std::string_view define(std::string_view owner, std::string_view first,
                          std::string_view more = {}, std::string_view end = {},
                          std::string_view last = {}) {
    const std::size_t length = first.size() + more.size() + end.size() + last.size();
    if (length > kMaxBaseLength) fail(Message::label_text_too_long);
    char* const base = base_room();
    append(append(append(append(base, first), more), end), last);
    return define_base(owner, {base, length});
  }

 private:
  static char* append(char* at, std::string_view piece) {
    if (!piece.empty()) std::memcpy(at, piece.data(), piece.size());
    return at + piece.size();
  }
  // Room for a base text behind the line's texts, where add_line_local
  // finds it.
  char* base_room() {
    if (local_text_.size() - local_used_ < kMaxBaseLength) grow_local_text();
    return local_text_.data() + local_used_;
  }
  void grow_local_text();
  // The rest of define, once the base text is built.
  std::string_view define_base(std::string_view owner, std::string_view base);
  bool is_line_name(std::string_view owner) const {
    // Most labels are derived from the line's label slot itself.
    if (owner.data() == label_.data() && owner.size() == label_.size()) return true;
    for (int i = 0; i < line_name_count_; ++i) {
      const LineName& name = line_names_[i];
      if (name.length == owner.size() && std::memcmp(name.text, owner.data(), owner.size()) == 0) {
        return true;
      }
    }
    return false;
  }
  // Enters the base text just built into the line's table, with its next
  // repetition number: it stays where it was built. The fields are stored
  // one by one where the entry lies: an entry built aside and copied in
  // would be read back in a piece wider than the store of its last field,
  // which makes the load wait for the store to leave.
  int* add_line_local(std::string_view base) {
    LocalEntry& entry = line_local_.emplace_back();
    entry.offset = local_used_;
    entry.length = base.size();
    entry.next = 1;
    local_used_ += base.size();
    return &entry.next;
  }
  // The next repetition number of `text` in one of the two tables, or null.
  int* find(bool line_local, std::string_view text);
  // True when `text` has been handed out, as itself or as a repetition.
  bool taken(std::string_view text);

  // A line's own names: its label, a then-token and an OR label at most,
  // each no longer than a token. Kept in place, so starting a line costs
  // no allocation.
  static constexpr int kMaxLineNames = 4;
  struct LineName {
    char text[64];
    std::size_t length;
  };
  LineName line_names_[kMaxLineNames];
  int line_name_count_ = 0;
  // Where the line's label lies.
  std::string_view label_;
  // Each text defined so far, with the number its next repetition tries.
  // A line defines only a few labels: a short list beats a hash table, and
  // its texts stand back to back in one buffer, so both keep their
  // capacity from line to line and a definition allocates nothing. The
  // buffer's first `local_used_` bytes are the entries' texts; the next
  // base text is built behind them.
  struct LocalEntry {
    std::size_t offset;
    std::size_t length;
    int next;
  };
  std::string local_text_;
  std::size_t local_used_ = 0;
  std::vector<LocalEntry> line_local_;
  // Looked up by string_view without building a string.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::unordered_map<std::string, int, Hash, std::equal_to<>> run_wide_;
  // A numbered repetition of the base text.
  std::string numbered_;
};

}  // namespace vexmor
