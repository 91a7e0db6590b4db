// The one way a compilation ends early: a generator throws CompileError
// carrying the text for the error stream (from the message table) and the
// label of the line it names; compile() catches it, flushes the assembly
// written so far, writes the text and returns 1.
#pragma once

#include <string>
#include <string_view>

#include "messages.h"
#include "statement.h"

namespace vexmor {

struct CompileError {
  Message id;
  std::string message;  // written as is: it carries its own line ends
  std::string label;    // the line's label when the message names one
};

// Ends the compilation with a message that names no line.
[[noreturn]] inline void fail(Message id) { throw CompileError{id, message_text(id), {}}; }

// Ends the compilation with a message about the line labelled `label`.
[[noreturn]] inline void fail(Message id, Token label, std::string_view detail = {}) {
  throw CompileError{id, message_text(id, label.text(), detail),
                     std::string(label.without_line_end().text())};
}

}  // namespace vexmor
