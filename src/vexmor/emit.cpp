#include "emit.h"

#include <cstring>
#include <ostream>

namespace vexmor {

int printimmed(Context& ctx, char first) {
  if (static_cast<signed char>(first) <= '9') {
    ctx.out.put('#');
    return 1;
  }
  return 0;
}

int number(char c) { return static_cast<unsigned char>(c) - '0'; }

std::size_t removeCR(char* token) {
  std::size_t n = std::strlen(token);
  if (n > 0 && (token[n - 1] == '\n' || token[n - 1] == '\r')) {
    token[--n] = '\0';
  }
  return n;
}

void prerror(std::ostream& err, std::string_view message) {
  err << message << '\n';
}

void print_operand_line(Context& ctx, std::string_view text,
                        std::string_view operand) {
  ctx.out.put(text);
  printimmed(ctx, operand.empty() ? '\0' : operand[0]);
  ctx.out.put(operand);
  ctx.out.put('\n');
}

void print_slot_line(Context& ctx, std::string_view text, const char* slot) {
  ctx.out.put(text);
  printimmed(ctx, slot[0]);
  ctx.out.put_slot(slot);
  ctx.out.put('\n');
}

namespace {

struct BranchForms {
  const char* plain;     // mnemonic of the plain form
  const char* longform;  // mnemonic of the short branch in the long form
  const char* inverse;   // inverted branch over the jmp
};

// Indexed by Branch. The long form writes BNE and BEQ in capitals.
constexpr BranchForms kForms[] = {
    {"bmi", "bmi", "bpl"}, {"bpl", "bpl", "bmi"}, {"bne", "BNE", "beq"},
    {"beq", "BEQ", "bne"}, {"bcc", "bcc", "bcs"}, {"bcs", "bcs", "bcc"},
    {"bvc", "bvc", "bvs"}, {"bvs", "bvs", "bvc"},
};

}  // namespace

void branch(Context& ctx, Branch kind, char* text) {
  const std::string_view label(text, removeCR(text));
  const BranchForms& f = kForms[static_cast<int>(kind)];
  Output& o = ctx.out;
  if (ctx.smartbranching == 0) {
    o.put('\t');
    o.put(f.plain);
    o.put(" .");
    o.put(label);
    o.put('\n');
    return;
  }
  int n = ctx.branchtargetnumber;
  o.put(" if ((* - .");
  o.put(label);
  o.put(") < 128) && ((* - .");
  o.put(label);
  o.put(") > -128)\n\t");
  o.put(f.longform);
  o.put(" .");
  o.put(label);
  o.put("\n else\n\t");
  o.put(f.inverse);
  o.put(" .");
  o.put_number(n);
  o.put("skip");
  o.put(label);
  o.put("\n\tjmp .");
  o.put(label);
  o.put("\n.");
  o.put_number(n);
  o.put("skip");
  o.put(label);
  o.put('\n');
  ctx.branchtargetnumber = n + 1;
  o.put(" endif\n");
}

}  // namespace vexmor
