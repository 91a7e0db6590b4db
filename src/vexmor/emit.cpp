#include "emit.h"

#include <cstring>

#include "errors.h"

namespace vexmor {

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

// Labels are a token's text or a loop label made of two and a few
// letters, so this is far more than any needs.
constexpr std::size_t kMaxBranchLabel = 4 * kSlotSize;

// The long form writes the label six times and the branch number twice,
// each as a padded copy, and 84 characters of its own.
constexpr std::size_t kLongFormText = 84;
constexpr std::size_t long_form_room(std::size_t label, std::size_t number) {
  return 6 * (label + 16) + 2 * (number + 16) + kLongFormText;
}

}  // namespace

void branch(Context& ctx, Branch kind, std::string_view text) {
  text = removeCR(text);
  const std::size_t length = text.size();
  const BranchForms& f = kForms[static_cast<int>(kind)];
  // The label goes out several times, each in 16-byte pieces read where
  // it lies.
  if (length > kMaxBranchLabel) fail(Message::branch_label_too_long);
  const char* const label = text.data();
  Output& o = ctx.out;
  if (ctx.smartbranching == 0) {
    Cursor c = o.reserve(1 + 3 + 2 + length + 16 + 1);
    c.put('\t');
    c.put(mnemonic(f.plain));
    c.put(" .");
    c.put_padded(label, length);
    c.put('\n');
    o.commit(c);
    return;
  }
  auto n = static_cast<unsigned>(ctx.branchtargetnumber);
  const std::string_view number = ctx.branch_number.of(n);
  Cursor c = o.reserve(long_form_room(length, number.size()));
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
  o.commit(c);
  ctx.branchtargetnumber = static_cast<int>(n + 1);
}

}  // namespace vexmor
