#include "operands.h"

#include "emit.h"

namespace vexmor {

void print_index_load(Context& ctx, const Operand& op) {
  print_operand_line(ctx, "\tLDX ", op.index.text());
}

void print_indexed(Context& ctx, const Operand& op) {
  ctx.out.put(op.name);
  ctx.out.put(",x\n");
}

}  // namespace vexmor
