// The one way a compilation ends early: a generator throws CompileError
// carrying the exact text for the error stream; compile() catches it,
// flushes the assembly written so far, writes the text and returns 1.
#pragma once

#include <string>
#include <string_view>

namespace vexmor {

struct CompileError {
  std::string message;  // written as is: it carries its own line ends
};

// Ends the compilation with `message` written exactly as given.
[[noreturn]] inline void fail(std::string message) {
  throw CompileError{std::move(message)};
}

// Ends the compilation the way prerror reports: the message and one line end.
[[noreturn]] inline void fail_prerror(std::string_view message) {
  std::string text(message);
  text += '\n';
  throw CompileError{std::move(text)};
}

}  // namespace vexmor
