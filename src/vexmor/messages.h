// Every message the compiler writes, in one table. A message either goes
// out the way prerror writes it (its text and one line end more) or
// exactly as its text stands, with the line ends the text carries; the
// table says which. Texts name the line by its label: "<label>" stands for
// it and "<detail>" for the word the message is about.
#pragma once

#include <string>
#include <string_view>

namespace vexmor {

enum class Message : unsigned char {
  // Statements
  cannot_parse_line,       // no statement matches (with a line end)
  cannot_parse_collision,  // an unknown collision pair (no line end)
  cannot_parse_operator,   // an unknown operator of an assignment (no line end)
  too_many_tokens,
  token_too_long,
  // Conditions
  bit_variable,
  bit_not_of_a_byte,
  bit_without_parenthesis,
  condition_missing,
  comparison_after,
  comparison_where,
  // Assignments
  bit_one_digit,
  bit_value,
  score_index,
  score_number,
  // Jumps and loops
  gosubs_nested,
  return_without_gosub,
  loops_nested,
  next_without_for,
  // Blocks
  data_without_end,
  asm_without_end,
  player_without_end,
  // Playfield
  pfscroll_direction,
  // Generated labels
  branch_label_too_long,
  label_text_too_long,
  // The run
  side_file_open,
  side_file_write,
  input_read,
  output_write,
  complete,
};

// The message's text, with its label and detail in place and its line
// ends, as the error stream receives it.
std::string message_text(Message id, std::string_view label = {}, std::string_view detail = {});

}  // namespace vexmor
