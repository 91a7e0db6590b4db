// Multiplying and dividing a byte by a constant with shifts and additions:
// the shortest sequences, found when a program asks for them, and a model
// of what they compute so tests can run every one on every byte.
#pragma once

#include <string>
#include <vector>

namespace vexmor::lower {

// One step on A. `memory` is the multiplicand x (or dividend) kept in
// memory; `stored` is a second byte the sequence writes itself.
enum class Step {
  asl,             // A = 2A
  lsr,             // A = A / 2
  add_memory,      // CLC, ADC x
  sub_memory,      // SEC, SBC x
  store,           // STA t
  add_stored,      // CLC, ADC t
  sub_stored,      // SEC, SBC t
  memory_minus,    // EOR #$FF, SEC, ADC x: A = x - A
  add_halve,       // CLC, ADC x, ROR: A = (A + x) / 2, nine bits wide
  add_carry_halve, // ADC x, ROR: the same with the carry the last shift left
  compare_high,    // CMP #k, LDA #0, ROL: A = 1 when A >= k (k from 128)
  zero,            // LDA #0
};

struct Sequence {
  std::vector<Step> steps;
  int k = 0;             // the constant (compare_high's operand)
  bool needs_memory() const;
  bool needs_stored() const;
  int cycles() const;    // x and t in zero page
};

// A * k mod 256 (k from 0 to 255).
Sequence multiply_by(int k);
// A / k rounded down (k from 1 to 255).
Sequence divide_by(int k);

// What a sequence leaves in A for x.
int run_sequence(const Sequence& s, int x);

// The sequence as assembly lines ("\tASL"), with `memory` and `stored` the
// operands of the two bytes.
std::vector<std::string> sequence_code(const Sequence& s, const std::string& memory, const std::string& stored);

}  // namespace vexmor::lower
