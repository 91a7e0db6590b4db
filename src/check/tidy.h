// Whitespace tidying before a build: editors leave trailing blanks, tabs
// and byte-order marks that the compiler would read as part of a line.
#pragma once

#include <string>
#include <string_view>

namespace vexmor::check {

// The same program with trailing blanks and tabs removed (lines of only
// blanks made empty), a leading UTF-8 byte-order mark dropped, and every
// tab that indents a line or follows its label turned into a blank. Line
// ends become "\n"; the number of lines stays the same, so line numbers
// and columns in messages are those of the original file. What follows a
// NUL on its line, or a Ctrl-Z anywhere, is dropped: the compiler reads
// no further.
std::string tidy_source(std::string_view source);

}  // namespace vexmor::check
