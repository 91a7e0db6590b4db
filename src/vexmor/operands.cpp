#include "operands.h"

#include "emit.h"

namespace vexmor {

void print_index_load(Context& ctx, const Operand& op) {
  print_operand_line(ctx, "\tLDX ", op.index);
}

void print_indexed(Context& ctx, const Operand& op) {
  Cursor c = ctx.out.reserve(Token::kReadable + 3);
  c.put(op.name);
  c.put(",x\n");
  ctx.out.commit(c);
}

}  // namespace vexmor
