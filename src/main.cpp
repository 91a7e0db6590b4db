// vexmor: BASIC on standard input, DASM assembly on standard output.
#include <csignal>
#include <iostream>

#include "vexmor/compiler.h"

// The compiler is a pure filter: it takes no arguments and reads no
// environment, so the same input always gives the same output.
int main() {
  // A closed pipe must surface as a write error with a message, not as a
  // silent death by signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::ios::sync_with_stdio(false);
  return vexmor::compile(std::cin, std::cout, std::cerr);
}
