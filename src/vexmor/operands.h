// Operand forms shared by the conditional and the assignment: indexed names
// written name[index], and the lines that load and print them.
#pragma once

#include <string_view>

#include "context.h"

namespace vexmor {

struct Operand {
  char* name;         // the slot, cut at "[" when indexed
  bool indexed = false;
  std::string_view index;  // text between "[" and "]" in the slot, without
                           // a line end
};

// Takes the index off `slot` in place when it holds a "[". Most operands
// have none, which is decided inline.
Operand take_index_at(char* slot, char* open);
inline Operand take_index(char* slot) {
  char* open = find_in_slot(slot, '[');
  return open == nullptr ? Operand{slot, false, {}} : take_index_at(slot, open);
}

// "\tLDX " and the index as an operand: a constant gets "#".
void print_index_load(Context& ctx, const Operand& op);

// "name,x" and a line end: the indexed form never takes "#".
void print_indexed(Context& ctx, const Operand& op);

}  // namespace vexmor
