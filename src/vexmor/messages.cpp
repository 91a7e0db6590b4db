/*
 * Builds a message's text from a table of templates indexed by the numeric value of its Message. A
 * compile-time check ties the table's order and size to the enum, so message_text finds an entry
 * without a search. It copies the template, puts the caller's label and detail where the markers
 * stand, and adds a line end when the entry asks for one. Nothing is written to a stream here, and
 * no state is kept between calls.
 */
#include "messages.h"

#include <iterator>

namespace vexmor {

namespace {

// The two add up: a text that ends in its own line end and is marked prerror, such as
// data_without_end, goes out with two.
enum class Ending : bool {
  as_written,  // the text carries its own line ends
  prerror,     // one line end follows the text
};

struct Form {
  // Repeats the entry's position in the table, which lets in_order compare the two.
  Message id;
  const char* text;
  Ending ending;
};

// In the order of Message.
constexpr Form kMessages[] = {
    {Message::cannot_parse_line, "Error: cannot parse line <label>", Ending::prerror},
    {Message::cannot_parse_collision, "Error: cannot parse line <label>", Ending::as_written},
    {Message::cannot_parse_operator, "Error: cannot parse line <label>", Ending::as_written},
    {Message::too_many_tokens, "Error: more than 50 tokens in line <label>", Ending::prerror},
    {Message::token_too_long, "Error: token longer than 49 characters in line <label>",
     Ending::prerror},
    {Message::bit_variable, "Error: variables in bit access not supported\n", Ending::as_written},
    {Message::bit_not_of_a_byte,
     "Error: bit number <detail> is not a bit of a byte (0 to 7) in line <label>",
     Ending::prerror},
    {Message::bit_without_parenthesis,
     "Error: bit access without \"(\" after the variable name in line <label>", Ending::prerror},
    {Message::condition_missing, "Error: condition missing in line <label>", Ending::prerror},
    {Message::comparison_after,
     "Error: comparison needs =, <>, < or > after \"<detail>\" in line <label>",
     Ending::prerror},
    {Message::comparison_where,
     "Error: comparison needs =, <>, < or > where \"<detail>\" stands in line <label>",
     Ending::prerror},
    {Message::bit_one_digit, "Error: a bit number is one digit from 0 to 7 in line <label>",
     Ending::prerror},
    {Message::bit_value, "Error: can only assign immediate 0 or 1 to a bit\n",
     Ending::as_written},
    {Message::score_index, "Error: the score takes no index in line <label>", Ending::prerror},
    {Message::score_number, "Error: the score can only be set to a number in line <label>",
     Ending::prerror},
    {Message::gosubs_nested, "Max. nested gosubs exceeded in line <label>\n",
     Ending::as_written},
    {Message::return_without_gosub, "return without gosub in line <label>\n",
     Ending::as_written},
    {Message::loops_nested, "Error: loops nested deeper than <detail> in line <label>",
     Ending::prerror},
    {Message::next_without_for, "next without for in line <label>\n", Ending::as_written},
    {Message::data_without_end, "Error: Missing \"end\" keyword at end of data\n",
     Ending::prerror},
    {Message::asm_without_end, "Error: Missing \"end\" keyword at end of inline asm\n",
     Ending::prerror},
    {Message::player_without_end,
     "Error: Missing \"end\" keyword at end of player declaration\n", Ending::prerror},
    {Message::pfscroll_direction, "pfscroll direction unknown\n", Ending::as_written},
    {Message::branch_label_too_long, "Error: branch label too long\n", Ending::as_written},
    {Message::label_text_too_long, "Error: label text too long\n", Ending::as_written},
    {Message::side_file_open, "Cannot open vexmor_variable_redefs.h for writing\n",
     Ending::as_written},
    {Message::side_file_write, "Cannot write vexmor_variable_redefs.h completely\n",
     Ending::as_written},
    {Message::input_read, "Error: cannot read the program\n", Ending::as_written},
    {Message::output_write, "Error: cannot write the assembly output\n", Ending::as_written},
    {Message::complete, "Vexmor compilation complete.\n", Ending::prerror},
};

// Two swapped entries, or one left out in the middle, put a wrong id at some index; one left out
// at the end shows only in the size. The size is compared with the value of complete plus one, so
// complete must stay the last enumerator.
constexpr bool in_order() {
  for (std::size_t i = 0; i < std::size(kMessages); ++i) {
    if (static_cast<std::size_t>(kMessages[i].id) != i) return false;
  }
  return std::size(kMessages) == static_cast<std::size_t>(Message::complete) + 1;
}
static_assert(in_order(), "kMessages lists every Message in order");

}  // namespace

std::string message_text(Message id, std::string_view label, std::string_view detail) {
  const Form& form = kMessages[static_cast<std::size_t>(id)];
  std::string text;
  // Inserted words go to the result and never back into rest, so a marker inside a label or detail
  // is not expanded.
  for (std::string_view rest = form.text; !rest.empty();) {
    std::size_t at = rest.find('<');
    // With no "<" left, at is npos, and substr would throw for it; 0 stands in, and the test then
    // fails because rest holds no "<".
    if (rest.substr(at == std::string_view::npos ? 0 : at).starts_with("<label>")) {
      text.append(rest.substr(0, at)).append(label);
      rest.remove_prefix(at + 7);
    } else if (rest.substr(at == std::string_view::npos ? 0 : at).starts_with("<detail>")) {
      text.append(rest.substr(0, at)).append(detail);
      rest.remove_prefix(at + 8);
    } else {
      // A "<" that starts no marker is copied with the text before it, and the search resumes
      // behind it: of "=, <>, < or >" one turn takes "=, <" and the next ">, <". Without the + 1
      // the same "<" would be found again and the loop would not end.
      std::size_t n = at == std::string_view::npos ? rest.size() : at + 1;
      text.append(rest.substr(0, n));
      rest.remove_prefix(n);
    }
  }
  if (form.ending == Ending::prerror) text += '\n';
  return text;
}

}  // namespace vexmor
