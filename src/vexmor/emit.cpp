#include "emit.h"

#include <cstring>
#include <ostream>

#include "errors.h"

namespace vexmor {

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

namespace {

struct BranchForms {
  const char* plain;     // mnemonic of the plain form
  const char* longform;  // mnemonic of the short branch in the long form
  const char* inverse;   // inverted branch over the jmp
};

// Every mnemonic has three letters.
std::string_view mnemonic(const char* text) { return {text, 3}; }

// Indexed by Branch. The long form writes BNE and BEQ in capitals.
constexpr BranchForms kForms[] = {
    {"bmi", "bmi", "bpl"}, {"bpl", "bpl", "bmi"}, {"bne", "BNE", "beq"},
    {"beq", "BEQ", "bne"}, {"bcc", "bcc", "bcs"}, {"bcs", "bcs", "bcc"},
    {"bvc", "bvc", "bvs"}, {"bvs", "bvs", "bvc"},
};

}  // namespace

void branch(Context& ctx, Branch kind, char* text) {
  const std::size_t length = removeCR(text);
  const BranchForms& f = kForms[static_cast<int>(kind)];
  // The label is written seven times: copied once into a padded buffer,
  // it goes out in 16-byte pieces. Labels are a slot's text or made of
  // two, so they always fit.
  constexpr std::size_t kPadded = 4 * kSlotSize;
  if (length > kPadded) fail("Error: branch label too long\n");
  char label[kPadded + 16];
  std::memcpy(label, text, length);
  Output& o = ctx.out;
  Cursor c{o.reserve(7 * (length + 16) + 256)};
  if (ctx.smartbranching == 0) {
    c.put('\t');
    c.put(mnemonic(f.plain));
    c.put(" .");
    c.put_padded(label, length);
    c.put('\n');
    o.commit(c.at);
    return;
  }
  auto n = static_cast<unsigned>(ctx.branchtargetnumber);
  const std::string_view number = ctx.branch_number.of(n);
  c.put(" if ((* - .");
  c.put_padded(label, length);
  c.put(") < 128) && ((* - .");
  c.put_padded(label, length);
  c.put(") > -128)\n\t");
  c.put(mnemonic(f.longform));
  c.put(" .");
  c.put_padded(label, length);
  c.put("\n else\n\t");
  c.put(mnemonic(f.inverse));
  c.put(" .");
  c.put_padded(number.data(), number.size());
  c.put("skip");
  c.put_padded(label, length);
  c.put("\n\tjmp .");
  c.put_padded(label, length);
  c.put("\n.");
  c.put_padded(number.data(), number.size());
  c.put("skip");
  c.put_padded(label, length);
  c.put("\n endif\n");
  o.commit(c.at);
  ctx.branchtargetnumber = static_cast<int>(n + 1);
}

}  // namespace vexmor
