// Operand forms shared by the conditional and the assignment: indexed names
// written name[index] and bit access written name(d), and the lines that
// load and print them.
#pragma once

#include "context.h"
#include "emit.h"

namespace vexmor {

struct Operand {
  Token name;  // the token, cut at "[" when indexed
  bool indexed = false;
  Token index = name.first(0);  // between "[" and "]", without a line end
};

// Reads an operand token, indexed or not.
inline Operand take_index(Token token) {
  const std::size_t open = token.find('[');
  if (open == std::string_view::npos) return {token};
  Token inside = token.after(open + 1);
  const std::size_t close = inside.find(']');
  if (close != std::string_view::npos) inside = inside.first(close);
  return {token.first(open), true, inside.without_line_end()};
}

// A bit access name(d), as read from a token that holds a ")". The two
// statements that use it check it each in their own way.
struct BitAccess {
  Token name;              // before the first "(", or the whole token
  bool has_open = false;   // the token holds a "("
  char digit = '\0';       // the character before the first ")", if any
  bool two_digits = false;  // the character before that is a digit too
};

inline BitAccess read_bit_access(Token token) {
  const std::size_t close = token.find(')');
  const std::size_t open = token.find('(');
  BitAccess bit{open == std::string_view::npos ? token : token.first(open),
                open != std::string_view::npos};
  if (close != std::string_view::npos && close > 0) {
    bit.digit = token.at(close - 1);
    bit.two_digits = close >= 2 && is_digit(token.at(close - 2));
  }
  return bit;
}

// "\tLDX " and the index as an operand: a constant gets "#".
inline void put_index_load(Cursor& c, const Operand& op) { put_operand_line(c, "\tLDX ", op.index); }

// "name,x" and a line end: the indexed form never takes "#". The name goes
// out in whole pieces, in which the ",x" and the line end fall.
inline constexpr std::size_t kIndexedRoom = Token::kReadable + 3;
inline void put_indexed(Cursor& c, const Operand& op) {
  c.put(op.name);
  c.put(",x\n");
}

// The room of a line with an instruction of kInstruction characters
// ("\tLDA ") and an operand, plain or indexed.
inline constexpr std::size_t kValueLineRoom =
    operand_line_room(kInstruction) > kInstruction + kIndexedRoom ? operand_line_room(kInstruction)
                                                                   : kInstruction + kIndexedRoom;

}  // namespace vexmor
