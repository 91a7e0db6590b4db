#include "operands.h"

#include <cstring>

#include "emit.h"

namespace vexmor {

Operand take_index_at(char* slot, char* open) {
  Operand op{slot, true, {}};
  const char* start = open + 1;
  std::size_t n = std::strcspn(start, "]");
  while (n > 0 && (start[n - 1] == '\n' || start[n - 1] == '\r')) --n;
  op.index = std::string_view(start, n);
  *open = '\0';
  return op;
}

void print_index_load(Context& ctx, const Operand& op) {
  print_operand_line(ctx, "\tLDX ", op.index);
}

void print_indexed(Context& ctx, const Operand& op) {
  ctx.out.put_slot(op.name);
  ctx.out.put(",x\n");
}

}  // namespace vexmor
