// Undefined behaviour on purpose, built with the fuzz target's sanitizer
// flags: scripts/fuzz.sh runs it first and fails unless the report ends the
// program, so a recoverable sanitizer can never let a fuzz run pass.
#include <climits>

int main(int argc, char**) {
  int value = INT_MAX - 1 + argc;  // argc is 1: INT_MAX, unknown to the compiler
  value += argc;                   // signed overflow
  return value == 0 ? 2 : 0;
}
