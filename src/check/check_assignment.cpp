// Assignments and names:
//   [let] <target> = <value or expression>
//   dim <name> = <variable>
// No negative constants; registers the kernel owns are not the program's
// to write. An expression's own slips are check_const.cpp's.
#include <algorithm>
#include <cctype>

#include "checker.h"
#include "program_checker.h"

namespace vexmor::check {
namespace {

using dialect::RegisterUse;

// "&&" and "||" are listed although they join conditions, so that check_value gets past its
// unknown-operation error and gives them their own warning.
constexpr std::string_view kOperators[] = {"+", "-", "&", "|", "^", "&&", "||", "*", "/"};

// The match is exact in case, which check_name relies on: it looks a name up again in upper case
// to find a register written in lower case.
const dialect::Register* find_register(std::string_view name) {
  for (const auto& r : dialect::kRegisters) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

// A remark after a statement needs its own ':'.
std::string remark_fix(WordSpan remark) {
  return "a remark after a statement needs a ':' before it: write ': " + joined(remark) + "'";
}

// The variable a target or operand names: "a" of "a[i]" and of "a(3)".
std::string base_name(const std::string& operand) { return operand.substr(0, operand.find_first_of("[(")); }

// Numbers, with or without $ or %, and words that open with a parenthesis are not names, so
// check_name passes over them.
bool is_name(const std::string& word) {
  return !word.empty() && (std::isalpha(static_cast<unsigned char>(word[0])) || word[0] == '_');
}

}  // namespace

// The word's first character is taken to be its minus sign. The suggested byte is the two's
// complement: -1 gives 256 - 1 = 255, and the remainder turns -256 into 0. Anything past -256, or
// not in plain decimal digits, gets the message without a suggestion.
std::string negative_number_fix(const std::string& number) {
  const std::string digits = number.substr(1);
  std::string message = "there are no negative numbers: values are bytes from 0 to 255";
  if (!digits.empty() && digits.size() <= 3 && std::all_of(digits.begin(), digits.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      })) {
    const int value = std::stoi(digits);
    if (value <= 256) message += ", and " + quoted(std::to_string((256 - value) % 256)) + " is the byte for " + quoted(number);
  }
  return message + "; subtract instead ('a = a - 1')";
}

// Reads $ as hexadecimal, % as binary and the rest as decimal: $1F is 31 and %101 is 5. The result
// is -1 for a word that is no number, so callers can pass names too and must allow for that value.
long constant_value(std::string_view word) {
  int base = 10;
  if (!word.empty() && (word[0] == '$' || word[0] == '%')) {
    base = word[0] == '$' ? 16 : 2;
    word.remove_prefix(1);
  }
  if (word.empty() || word.size() > 12) return -1;
  long value = 0;
  for (const char c : word) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : std::isxdigit(static_cast<unsigned char>(c)) ? std::tolower(c) - 'a' + 10
                                                                      : 99;
    // The digit 99 stands for a character that fits no base; a hex letter in a decimal word fails
    // here as well, since 'a' is 10.
    if (digit >= base) return -1;
    value = value * base + digit;
  }
  return value;
}

namespace {

// The value of a text of octal digits, in decimal; a text too long for
// any number is only said to be too large.
std::string octal_value(const std::string& digits) {
  unsigned long value = 0;
  for (const char c : digits) {
    // The test comes before the next digit is added, so a long run of digits ends in words rather
    // than in a wrapped number. For "017" the value goes 0, 1, 15.
    if (value > 0xFFFFFFFFUL) return "far more than 255";
    value = value * 8 + static_cast<unsigned long>(c - '0');
  }
  return std::to_string(value);
}

}  // namespace

// A constant that does not fit a byte.
bool ProgramChecker::check_byte(const Word& w) {
  // A false result tells check_value to stop, so one bad number does not bring further messages
  // about the same statement.
  if (!check_number_form(w)) return false;
  // The assembler reads a number with a leading 0 as octal: 010 is 8, and 08 is no number.
  const std::string& text = w.text;
  // A single "0" is left alone; only a zero with more digits after it is read as octal.
  if (text.size() > 1 && text[0] == '0' &&
      std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    const bool octal = text.find_first_of("89") == std::string::npos;
    // All leading zeros go, but the last character is kept when there is nothing else: "007"
    // becomes "7" and "000" becomes "0".
    const std::string plain = text.substr(std::min(text.find_first_not_of('0'), text.size() - 1));
    report(octal ? Severity::warning : Severity::error, w.column,
           quoted(text) + " begins with 0, so it is read as an octal number (base 8)" +
               (octal ? ": it is " + octal_value(text) : ", which has no digits 8 and 9") +
               "; leave out the leading zero: " + quoted(plain));
    // A valid octal number is only a warning, so the caller goes on; one with an 8 or 9 stops it.
    return octal;
  }
  // A name gives -1 from constant_value and so passes here.
  if (constant_value(w.text) <= 255) return true;
  report(Severity::error, w.column,
         quoted(w.text) + " does not fit a byte: values are 0 to 255 ($00 to $FF)");
  return false;
}

// target is the index of the target word in s, so a statement that begins with 'let' can be
// checked without cutting the word off first.
void ProgramChecker::check_assignment(WordSpan s, std::size_t target) {
  if (target + 1 >= s.size() || s[target + 1].text != "=") {
    // When the target is the last word there is nothing after it to point at, so the message takes
    // the column of the target itself.
    const std::size_t at = std::min(target + 1, s.size() - 1);
    if (target + 1 < s.size() && s[target + 1].text == "==") {
      report(Severity::error, s[at].column, "an assignment takes a single '=': " + quoted(s[target].text + " = ..."));
    } else {
      report(Severity::error, s[at].column, "an assignment needs '=' after its target: 'let a = 1'");
    }
    return;
  }
  const Word& to = s[target];
  if (to.text[0] == '(') {
    report(Severity::error, to.column, "parentheses do not group here; leave them out");
    return;
  }
  check_register_write(to);
  check_name(to);
  // The first span begins at the target, so its second word is the '=', which gives check_value a
  // column when the value is empty. The test for '=' above makes target + 2 at most the size of s.
  check_value(s.subspan(target), s.subspan(target + 2));
}

// Registers the kernel writes itself: a write is lost or breaks the frame.
void ProgramChecker::check_register_write(const Word& target) {
  const std::string name = base_name(target.text);
  const auto* r = find_register(name);
  // A dim of the same name takes precedence: the word then means the program's variable, not the
  // register. The base name is looked up, so an index or a bit number on the target makes no
  // difference.
  if (!r || dim_names_.count(name)) return;
  // WSYNC is handled before the switch because its message differs from those for the other
  // registers, whatever its entry in the table says.
  if (name == "WSYNC") {
    report(Severity::warning, target.column,
           "'WSYNC' belongs to the kernel: a write only halts the program until the next line, which wastes "
           "76 cycles of its time and does nothing else; remove it");
    return;
  }
  switch (r->use) {
    case RegisterUse::lost:
      report(Severity::warning, target.column,
             quoted(name) + " belongs to the kernel, which rewrites it while it draws the screen: this write is "
                            "lost (at most a stray line shows); use the kernel's variables and statements instead "
                            "(player0x, missile0height, pfpixel)");
      break;
    case RegisterUse::breaks_frame:
      report(Severity::error, target.column,
             quoted(name) + " belongs to the kernel, which makes the frame with it: this write breaks the "
                            "picture (it rolls, goes black or shows stray lines); remove it");
      break;
    case RegisterUse::read_only:
      report(Severity::error, target.column,
             quoted(name) + " can only be read: a write to its address changes another register; remove it");
      break;
    default: break;
  }
}

// Checks run from the whole statement down to single words. Simple values (one word, one
// operation, or anything given to the score or a bit) are checked here word by word; the rest goes
// to check_expression. Most errors return at once, so that a statement is not reported twice for
// one slip.
void ProgramChecker::check_value(WordSpan target_and_value, WordSpan value) {
  const Word& target = target_and_value[0];
  // This has to come first, since the steps below read value[0].
  if (value.empty()) {
    report(Severity::error, target_and_value[1].column, "nothing after '=': write the value, 'a = 5'");
    return;
  }
  if (constants_.count(base_name(target.text))) {
    report(Severity::error, target.column,
           quoted(base_name(target.text)) + " is a constant: it stands for a number and holds nothing; assign a "
                                            "variable instead");
    return;
  }
  for (const Word& w : value) {
    if (is_negative_number(w.text)) {
      report(Severity::error, w.column, negative_number_fix(w.text));
      return;
    }
  }
  if (value[0].text == "-" || value[0].text == "+") {
    report(Severity::error, value[0].column, "a value begins with a number or a name, not " + quoted(value[0].text));
    return;
  }
  // A remark after the value needs its ':'; after an operation the compiler ignores it.
  for (std::size_t i = 1; i < value.size(); ++i) {
    // In 'a = 5 rem x' the remark is the second word, where an operation belongs, so it is an
    // error. In 'a = b + 1 rem x' it is a warning, and the value is cut to 'b + 1' so that the
    // remark's words are not checked as code.
    if (!begins(value[i].text, "rem")) continue;
    if (i == 1) {
      report(Severity::error, value[1].column, remark_fix(value.subspan(1)));
      return;
    }
    report(Severity::warning, value[i].column, "the remark is ignored, but " + remark_fix(value.subspan(i)));
    value = value.first(i);
    break;
  }
  const bool score = base_name(target.text) == "score";  // six decimal digits
  // A target such as a(3) sets one bit, and like the score it takes the simple path however long
  // its value is.
  const bool bit = target.text.find('(') != std::string::npos;
  // A word of an expression: a parenthesis on it, or a table read cut by an operator.
  auto part_of_expression = [](const Word& w) {
    const bool opens = w.text.find('(') != std::string::npos;
    // A bit read such as a(3) opens and closes its own parenthesis and is not counted, while "(b"
    // and "b)" are. "x[i" has a bracket without its partner, so it is a piece of a longer index.
    return w.text[0] == '(' || (w.text.back() == ')' && !opens) ||
           (w.text.find('[') != std::string::npos) != (w.text.find(']') != std::string::npos);
  };
  // * and / by anything but 2 are the build's own: they need the expression's checks.
  const bool one_operation = value.size() == 3 && !part_of_expression(value[0]) && !part_of_expression(value[2]) &&
                             ((value[1].text != "*" && value[1].text != "/") || value[2].text == "2");
  // A value of two words comes here too, so that 'a = b c' and 'a = b +' get their messages from
  // the operation checks below.
  if (score || bit || (value.size() < 3 && !part_of_expression(value[0])) || one_operation) {
    for (const Word& w : value) {
      if (w.text[0] == '(' || (w.text.back() == ')' && w.text.find('(') == std::string::npos)) {
        report(Severity::error, w.column,
               "parentheses do not group a value here; leave them out");
        return;
      }
    }
    // With an operation, the number that matters is the one after it: in 'score = score + 1234567'
    // the third word is checked.
    if (score) check_score_digits(value.size() > 2 ? value[2] : value[0]);
    // The score holds six digits, so the byte limit does not apply to it, neither here nor for the
    // second operand.
    if (!score && !check_byte(value[0])) return;
    check_rand(value[0]);
    if (value.size() == 1) check_sound_value(target, value[0]);
    if (!check_bit_read(value[0])) return;
    check_name(value[0]);
    check_read(value[0]);
    if (value.size() == 1) return;
    const std::string& op = value[1].text;
    // At least two words are left here, because a single one returned above.
    if (std::find(std::begin(kOperators), std::end(kOperators), op) == std::end(kOperators)) {
      report(Severity::error, value[1].column,
             op == ";" ? "';' does not begin a remark: a remark is 'rem' after a ':'; write ': rem " +
                             source_text(value.subspan(2)) + "'"
                       : quoted(op) + " is not an operation; a value takes + - & | ^ * / between its parts");
      return;
    }
    // The operation is known to be valid by now, so the message can repeat it in its example.
    if (value.size() == 2) {
      report(Severity::error, value[1].column, "nothing after " + quoted(op) + ": 'a = b " + op + " 1'");
      return;
    }
    if (op == "&&" || op == "||") {
      // Dropping the first character turns "&&" into "&" and "||" into "|". This is only a
      // warning, so the second operand is still checked.
      const std::string bitwise = op.substr(1);
      report(Severity::warning, value[1].column,
             quoted(op) + " joins conditions; in an assignment it acts as " + quoted(bitwise) + " (" +
                 quoted(value[0].text + " " + bitwise + " " + value[2].text) + "): write " + quoted(bitwise));
    }
    if (!score && !check_byte(value[2])) return;
    if (!check_bit_read(value[2])) return;
    // Only 'score = score ...' is an addition to the score, and a constant is left out because its
    // name stands for a number.
    if (score && value[0].text == "score" && !constants_.count(value[2].text)) check_score_addend(value[1], value[2]);
    check_name(value[2]);
    check_read(value[2]);
    // In 'score = score + 10 + 5' the words from the fourth on, '+ 5', are named as ignored.
    if (score && value.size() > 3) {
      report(Severity::warning, value[3].column,
             "the score takes one addition or subtraction: " + quoted(source_text(value.subspan(3))) + " is ignored");
    }
    return;
  }
  // The names inside are looked at only once the expression itself has passed.
  if (!check_expression(value)) return;
  for (const Word& w : value) {
    std::string_view name = w.text;
    while (!name.empty() && name.front() == '(') name.remove_prefix(1);
    while (!name.empty() && name.back() == ')') name.remove_suffix(1);
    // A word that was only parentheses is empty after the trimming, and operators have no name to
    // check.
    if (name.empty() || is_operator(name)) continue;
    // The column moves past the trimmed parentheses, so the message points at the name: "((b" at
    // column 7 reports column 9.
    const Word plain{std::string(name), w.column + static_cast<int>(w.text.find(name))};
    check_name(plain);
    check_read(plain);
  }
}

// The console's display and sound registers are write-only: reading one's
// address gives an input or collision latch instead.
void ProgramChecker::check_read(const Word& w) {
  // The index check runs for each word given here, before the return that lets everything but
  // registers go.
  check_data_index(w);
  const std::string name = base_name(w.text);
  const auto* r = find_register(name);
  // These can be read back: registers marked as read-only or copied, and by name the switches and
  // timers. A dim of the same name again hides the register.
  if (!r || dim_names_.count(name) || r->use == RegisterUse::read_only || r->use == RegisterUse::copied ||
      name.rfind("SW", 0) == 0 ||
      name.rfind("TIM", 0) == 0 || name == "T1024T") {
    return;
  }
  report(Severity::warning, w.column,
         quoted(name) + " cannot be read back: the console's registers are write-only, and reading its address "
                        "gives an input or collision latch; keep the value in a variable ('c = $84 : " +
             name + " = c')");
}

// Register names are upper case; a lower-case one is an unknown name.
void ProgramChecker::check_name(const Word& w) {
  const std::string name = base_name(w.text);
  // Names that are already known end here. An unknown name that matches no register in upper case
  // is not reported by this method either.
  if (!is_name(name) || dim_names_.count(name) || labels_.count(name) || is_register(name)) return;
  const std::string up = upper(name);
  // 'colubk' is reported because COLUBK is a register. A name already in upper case has nothing to
  // correct.
  if (up != name && find_register(up)) {
    report(Severity::error, w.column, quoted(name) + ": register names are upper case; write " + quoted(up));
  }
}

// dim <name> = <variable>
void ProgramChecker::check_dim(WordSpan s) {
  if (s.size() < 4 || s[2].text != "=") {
    report(Severity::error, s[0].column, "write a dim as 'dim speed = s': a new name, '=' and a variable");
    return;
  }
  const Word& name = s[1];
  check_new_name(name, "dim");
  check_score_name(name);
  // emplace keeps the first entry, so the message can name the line of the earlier dim. Finding
  // the same line number again is no conflict, and a duplicate does not stop the checks below.
  const auto [it, added] = dims_.emplace(name.text, line_);
  if (!added && it->second != line_) {
    report(Severity::error, name.column,
           quoted(name.text) + " is already given by the dim on line " + std::to_string(it->second) +
               "; choose another name");
  }
  // A variable's name gives -1 and goes on to check_name, as does an address from 128 up.
  if (const long at = constant_value(s[3].text); at >= 0 && at < 128) {  // below $80: a console register
    report(Severity::warning, s[3].column,
           quoted(name.text) + " names the console register at address " + s[3].text + ", not the number " + s[3].text +
               ": a dim gives a variable a second name; write 'dim " + name.text + " = s' and then " +
               quoted(name.text + " = " + s[3].text));
    return;
  }
  check_name(s[3]);
}

// statement is the word the message uses for what defines the name, "dim" for example. The
// spelling is checked first, and only a well-formed name is compared with the kernel's.
void ProgramChecker::check_new_name(const Word& name, std::string_view statement) {
  const std::string& text = name.text;
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
  // The first character must be a letter or '_'; the later ones may also be digits or dots.
  if (!letter(text[0]) || !std::all_of(text.begin(), text.end(), [&](char c) {
        return letter(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '.';
      })) {
    const bool number_like = std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '$' || text[0] == '%';
    report(Severity::error, name.column,
           quoted(text) + " cannot be a name: a name begins with a letter and holds letters, digits and '_'" +
               (number_like ? " (a word that begins like a number is read as one)" : ""));
    return;
  }
  if (!is_kernel_name(name.text)) return;
  const bool variable = name.text.size() == 1 && name.text[0] >= 'a' && name.text[0] <= 'z';
  // The register test comes first, so a name that is a register is described as one even if
  // another case fits too.
  std::string what = is_register(name.text) ? "a console register"
                     : variable ? "one of the program's own variables (a to z are RAM bytes of the program)"
                                : "a name of the kernel";
  report(Severity::error, name.column,
         quoted(name.text) + " is already " + what + ", so " + std::string(statement) +
             " cannot define it; choose another name, e.g. " + quoted("my" + name.text));
}

// The score is six decimal digits, taken from the first six characters of
// a number: a longer one loses its last digits.
void ProgramChecker::check_score_digits(const Word& w) {
  const std::string& text = w.text;
  // Names, and numbers with $ or %, contain other characters and return here. 1234567 goes on and
  // is reported as counting as 123456.
  if (text.size() <= 6 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return;
  }
  report(Severity::warning, w.column,
         "the score has six digits: " + quoted(text) + " counts as " + quoted(text.substr(0, 6)) +
             ", its first six; the largest score is 999999");
}

}  // namespace vexmor::check
