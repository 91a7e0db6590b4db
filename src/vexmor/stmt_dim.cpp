// dim: variable aliases, written as assembler equates to the side file at
// the end of a successful run.
#include <cstdio>
#include <string>

#include "errors.h"
#include "generators.h"

namespace vexmor {

// dim alias = name
//   records "alias = name " (every token from slot 2 on, each followed by a
//   blank); prints nothing. The table grows as needed: no row or count limit.
void dim(Context& ctx, const Tokens& s) {
  std::string row;
  for (int i = 2; i < kSlots && !s[i].empty(); ++i) {
    row += s[i].text();
    row += ' ';
  }
  ctx.redefined_variables.push_back(std::move(row));
}

// The side file is created only at the end, so a failed run leaves an
// earlier one alone.
void header_write(Context& ctx) {
  constexpr const char* kHeading = "; This file contains variable mapping for the current project.\n\n";
  const auto& rows = ctx.redefined_variables;
  if (std::string* text = ctx.options.side_text) {
    *text = kHeading;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) *text += *row + '\n';
    return;
  }
  const std::string& path = ctx.options.side_file;
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) {
    fail(Message::side_file_open);
  }
  std::fputs(kHeading, f);
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    std::fputs(row->c_str(), f);
    std::fputc('\n', f);
  }
  bool written = std::ferror(f) == 0;
  if (std::fclose(f) != 0) written = false;
  if (!written) {
    fail(Message::side_file_write);
  }
}

}  // namespace vexmor
