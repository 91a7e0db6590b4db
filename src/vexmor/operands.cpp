/*
 * Prints the index load and the indexed operand straight to the context's output.
 */
#include "operands.h"

#include "emit.h"

namespace vexmor {

void print_index_load(Context& ctx, const Operand& op) {
  print_operand_line(ctx, "\tLDX ", op.index);
}

// Writes the operand only; the instruction before it is the caller's to print.
void print_indexed(Context& ctx, const Operand& op) {
  Cursor c = ctx.out.reserve(kIndexedRoom);
  put_indexed(c, op);
  ctx.out.commit(c);
}

}  // namespace vexmor
