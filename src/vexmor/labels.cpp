#include "labels.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "decimal_text.h"
#include "errors.h"

namespace vexmor {

namespace {

// Reads "<base>_<k>" with k >= 1 written without leading zeros, the shape of
// a numbered repetition. The base is everything before the last "_".
bool split_repetition(std::string_view text, std::string_view& base, int& k) {
  std::size_t at = text.rfind('_');
  if (at == std::string_view::npos || at + 1 == text.size()) return false;
  std::string_view digits = text.substr(at + 1);
  if (digits[0] == '0') return false;
  const char* end = digits.data() + digits.size();
  auto [stop, ec] = std::from_chars(digits.data(), end, k);
  if (ec != std::errc() || stop != end) return false;
  base = text.substr(0, at);
  return true;
}

}  // namespace

void LabelRegistry::grow_local_text() {
  local_text_.resize(std::max(2 * local_text_.size(), local_used_ + kMaxBaseLength));
}

int* LabelRegistry::find(bool line_local, std::string_view text) {
  if (line_local) {
    for (LocalEntry& entry : line_local_) {
      if (std::string_view(local_text_.data() + entry.offset, entry.length) == text) {
        return &entry.next;
      }
    }
    return nullptr;
  }
  if (run_wide_.empty()) return nullptr;  // the usual case: no then-parts yet
  auto it = run_wide_.find(text);
  return it == run_wide_.end() ? nullptr : &it->second;
}

bool LabelRegistry::taken(std::string_view text) {
  // Nothing defined yet on this line nor for the run: nothing is taken.
  if (line_local_.empty() && run_wide_.empty()) return false;
  if (find(true, text) != nullptr || find(false, text) != nullptr) return true;
  std::string_view base;
  int k = 0;
  if (!split_repetition(text, base, k)) return false;
  for (bool line_local : {true, false}) {
    const int* next = find(line_local, base);
    if (next != nullptr && k < *next) return true;
  }
  return false;
}

std::string_view LabelRegistry::define_base(std::string_view owner, std::string_view base) {
  bool line_local = is_line_name(owner);
  // The usual case: the line's first label, and nothing defined for the
  // run that it could meet.
  if (line_local && line_local_.empty() && run_wide_.empty()) {
    add_line_local(base);
    return base;
  }
  int* next = find(line_local, base);
  if (next == nullptr) {
    bool busy = taken(base);
    if (line_local) {
      next = add_line_local(base);
    } else {
      next = &run_wide_.emplace(std::string(base), 1).first->second;
    }
    if (!busy) return base;
  }
  char digits[kMaxDecimalLength];
  for (;;) {
    numbered_.assign(base).append(1, '_').append(digits, format_decimal(digits, *next));
    bool busy = taken(numbered_);
    ++*next;
    if (!busy) return numbered_;
  }
}

}  // namespace vexmor
