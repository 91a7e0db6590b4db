#include "labels.h"

namespace vexmor {

void LabelRegistry::begin_line() {
  line_names_.clear();
  line_local_.clear();
}

void LabelRegistry::add_line_name(std::string_view name) {
  line_names_.emplace_back(name);
}

bool LabelRegistry::is_line_name(std::string_view owner) const {
  for (const std::string& name : line_names_) {
    if (name == owner) return true;
  }
  return false;
}

std::string LabelRegistry::define(std::string_view owner,
                                  std::string_view base) {
  std::string text(base);
  int* seen = nullptr;
  if (is_line_name(owner)) {
    for (auto& [name, count] : line_local_) {
      if (name == base) seen = &count;
    }
    if (seen == nullptr) seen = &line_local_.emplace_back(text, 0).second;
  } else {
    seen = &run_wide_[text];
  }
  if ((*seen)++ == 0) return text;
  return text + "_" + std::to_string(*seen - 1);
}

}  // namespace vexmor
