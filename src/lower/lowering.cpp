/*
 * Rewrites a BASIC program into the plainer dialect its compiler reads: constants become numbers,
 * computed expressions become asm blocks, and an if with an else becomes jumps. Lowering::run goes
 * through the lines once, from top to bottom. A line of statements is first tried as one flat line
 * followed by its asm blocks; only when that fails does structured split it into several. emit
 * notes the original line of each line it writes, and basic_place uses those notes to lead a
 * position in the result back to the source.
 */
#include "lowering.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "check/expression.h"
#include "check/program_checker.h"

namespace vexmor::lower {
namespace {

using check::ExprNode;
using check::Expression;
using check::Word;
using check::WordSpan;
using check::Words;
using check::is_label_part;
using check::joined;
using dialect::Statement;

// A statement (or several joined by ':') that fits on one dialect line,
// and the lines of the asm blocks it opens, in order.
struct Flat {
  std::string text;
  // The blocks stand in the order in which the text's "asm" statements read them, each closed by
  // its "end".
  std::vector<std::string> blocks;
};

bool is_comparison(std::string_view w) { return w == "=" || w == "<>" || w == "<" || w == ">" || w == ">=" || w == "<="; }


// True when the block statement of a line is its last statement (after
// the conditions that lead to it), so it reads the lines after the others'.
bool block_comes_last(WordSpan words) {
  const auto all = check::statements_of(words);
  if (all.empty()) return false;
  const WordSpan last = all.back();
  const auto* k = check::keyword_of(last);
  if (!k) return false;
  if (k->statement == Statement::if_) {
    // The minimum keeps the span valid when there is no then.
    const WordSpan rest = last.subspan(std::min(check::then_position(last) + 1, last.size()));
    return check::else_position(rest) == rest.size() && block_comes_last(rest);
  }
  return k->statement == Statement::data || k->statement == Statement::asm_ || k->statement == Statement::player0 ||
         k->statement == Statement::player1;
}

// An asm block of `code`: its lines and the closing "end".
std::vector<std::string> block_of(std::vector<std::string> code) {
  code.push_back("end");
  return code;
}

// One object lowers one program: constants, label numbers and output build up from line to line,
// so a second run would start with leftovers.
class Lowering {
 public:
  LoweredProgram run(std::string_view source) {
    std::size_t start = 0;
    while (start < source.size()) {
      auto end = source.find('\n', start);
      if (end == std::string_view::npos) end = source.size();
      // These are views into source, which has to outlive the run. A final newline does not add an
      // empty line.
      lines_.push_back(source.substr(start, end - start));
      start = end + 1;
    }
    int open_block = 0;  // the statement that opened the block we are in
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      line_ = static_cast<int>(i) + 1;
      const std::string_view text = lines_[i];
      if (open_block) {
        if (check::begins(text, "end")) {
          open_block = 0;
          keep(text);
          continue;
        }
        if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) {
          // Constants are replaced in data rows only; the lines of the other blocks pass through
          // as they are.
          keep(open_block == 1 ? data_line(text) : std::string(text));
          continue;
        }
        // A line that begins with a digit ends a block that had no "end", and is then lowered like
        // any other line.
        open_block = 0;
      }
      const Words words = check::split_words(text);
      // Only a blank counts as indentation here, so a line that begins with a tab would be taken
      // as labelled; tidy_source turns such tabs into blanks.
      const bool labelled = !text.empty() && text[0] != ' ';
      const WordSpan statements = labelled ? WordSpan(words).subspan(1) : WordSpan(words);
      if (const auto* block = check::opened_block(statements)) {
        open_block = block->statement == Statement::data ? 1 : 2;
        // The block's lines follow its line: blocks of our own may stand
        // between them only when they come first on the line.
        const auto flat = flat_statements(statements, true);
        const bool fits = flat && (flat->blocks.empty() || block_comes_last(statements));
        line_out(text, labelled ? words[0].text : "", fits ? &*flat : nullptr);
        continue;
      }
      lower_line(text, words, labelled);
    }
    LoweredProgram out;
    out.changed = changed_;
    out.origin = std::move(origin_);
    // An unchanged program is returned byte for byte. The rebuilt text would differ from it where
    // the last line has no newline, since emit ends each line with one.
    out.source = changed_ ? std::move(out_) : std::string(source);
    return out;
  }

 private:
  // Used for block lines. Comparing with the original keeps a data row without constants from
  // marking the program as changed.
  void keep(std::string_view text) {
    if (text != lines_[static_cast<std::size_t>(line_ - 1)]) changed_ = true;
    emit(std::string(text));
  }

  // text has to be a single line: origin_ gets one entry per call, and basic_place looks it up by
  // output line number.
  void emit(std::string text) {
    out_ += text;
    out_ += '\n';
    origin_.push_back(line_);
  }

  // The line itself when lowering left it as it was, else its lowered text.
  void line_out(std::string_view text, const std::string& label, const Flat* flat) {
    const std::string lowered = flat ? (label.empty() ? " " : label + " ") + flat->text : "";
    // Lowering puts its own spacing between words, so the comparison goes by words. A line that
    // differs in spacing alone is written as it stood and keeps its columns.
    if (!flat || same_words(text, lowered)) {
      emit(std::string(text));
      return;
    }
    changed_ = true;
    emit(lowered);
    for (const auto& line : flat->blocks) emit(line);
  }

  static bool same_words(std::string_view a, std::string_view b) {
    const Words x = check::split_words(a), y = check::split_words(b);
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
      if (x[i].text != y[i].text) return false;
    }
    // The words alone cannot tell a label from an indented first statement, so the first column
    // has to agree too.
    return (a.empty() || a[0] == ' ') == (b.empty() || b[0] == ' ');
  }

  void lower_line(std::string_view text, const Words& words, bool labelled) {
    const WordSpan statements = labelled ? WordSpan(words).subspan(1) : WordSpan(words);
    const std::string label = labelled ? words[0].text : "";
    if (!statements.empty() && statements[0].text == "const") {
      // The constant holds from this line on; lines above it have already been written. The line
      // itself turns into a rem, so a label on it remains.
      define_constant(statements);
      changed_ = true;
      emit((label.empty() ? " " : label) + " rem " + joined(statements));
      return;
    }
    // The flat functions build a result and alter no member, so a failed attempt can simply be
    // dropped.
    if (const auto flat = flat_statements(statements, true)) {
      line_out(text, label, &*flat);
      return;
    }
    changed_ = true;
    pending_label_ = label;
    structured(statements);
    // The first line that structured writes takes the label along. If it wrote none, the label
    // gets a line of its own.
    if (!pending_label_.empty()) emit(pending_label_);
    pending_label_.clear();
  }

  // The value may use constants defined above it. One that does not parse or lies outside 0 to 255
  // defines nothing, and a name defined again takes the new value.
  void define_constant(WordSpan s) {
    if (s.size() < 4 || s[2].text != "=") return;
    check::ExpressionNames names;
    names.constants = &constants_;
    names.const_value = true;
    const auto parsed = check::parse_expression(s.subspan(3), names);
    if (parsed.problem) return;
    const auto value = check::exact_value(parsed.expression, parsed.expression.root);
    if (value && *value >= 0 && *value <= 255) constants_[s[1].text] = static_cast<long>(*value);
  }

  // --- constants in place ---

  std::optional<long> constant(std::string_view name) const {
    const auto it = constants_.find(name);
    if (it == constants_.end()) return std::nullopt;
    return it->second;
  }

  // A word with the constants it names replaced by their values: the whole
  // word, or the index of a table read.
  std::string substituted(const std::string& word) const {
    // With size = 3, "size" becomes "3" and "t[size]" becomes "t[3]"; an index that is itself an
    // expression stays as it is.
    if (const auto v = constant(word)) return std::to_string(*v);
    const auto open = word.find('[');
    if (open != std::string::npos && word.back() == ']') {
      const std::string index = word.substr(open + 1, word.size() - open - 2);
      if (const auto v = constant(index)) return word.substr(0, open + 1) + std::to_string(*v) + "]";
    }
    return word;
  }

  // Words before `from` are copied untouched, which keeps a statement's keyword out of the
  // replacement.
  std::string substituted_words(WordSpan words, std::size_t from) const {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (!text.empty()) text += ' ';
      text += i >= from ? substituted(words[i].text) : words[i].text;
    }
    return text;
  }

  // Data rows: a constant's name between the commas becomes its value.
  std::string data_line(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
      const char c = text[i];
      const bool starts = std::isalpha(static_cast<unsigned char>(c)) || c == '_';
      // Letters inside a number are not names. With a constant called ff, both letters of $ff are
      // copied: the first follows "$", the second follows a letter.
      const bool after_number = i > 0 && (std::isalnum(static_cast<unsigned char>(text[i - 1])) ||
                                          text[i - 1] == '$' || text[i - 1] == '%' || text[i - 1] == '_');
      if (!starts || after_number) {
        out += c;
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
      const std::string_view name = text.substr(i, end - i);
      const auto v = constant(name);
      out += v ? std::to_string(*v) : std::string(name);
      i = end;
    }
    return out;
  }

  // --- flat lowering: everything on the statement's own line ---

  std::optional<Flat> flat_statements(WordSpan words, bool allow_blocks) {
    Flat out;
    for (const WordSpan s : check::statements_of(words)) {
      auto f = flat_statement(s);
      if (!f) return std::nullopt;
      if (!allow_blocks && !f->blocks.empty()) return std::nullopt;
      if (!out.text.empty()) out.text += " : ";
      out.text += f->text;
      // Blocks are appended in statement order, because the compiler hands the lines below to the
      // asm statements in that order.
      out.blocks.insert(out.blocks.end(), f->blocks.begin(), f->blocks.end());
    }
    return out;
  }

  std::optional<Flat> flat_statement(WordSpan s) {
    const auto* k = check::keyword_of(s);
    if (k) {
      switch (k->statement) {
        case Statement::if_: return flat_if(s);
        // These statements keep their words: a label, a remark or a declared name may be spelled
        // like a constant without meaning its value.
        case Statement::rem:
        case Statement::goto_:
        case Statement::gosub:
        case Statement::on_goto:
        case Statement::dim:
        case Statement::data: return Flat{joined(s), {}};
        default: return Flat{substituted_words(s, 1), {}};
      }
    }
    if (s.size() > 1 && s[1].text == "=") return flat_assignment(s, 0);
    if (check::begins(s[0].text, "let") && s.size() > 2 && s[2].text == "=") return flat_assignment(s, 1);
    return Flat{joined(s), {}};
  }

  std::optional<Flat> flat_assignment(WordSpan s, std::size_t target_at) {
    const std::string& target = s[target_at].text;
    // target_at is 1 after "let" and 0 without it; the value begins two words on, past the "=".
    const WordSpan value = s.subspan(target_at + 2);
    const std::string prefix = joined(s.first(target_at + 2)) + " ";
    // Such a target is not computed in A. The statement stays in the dialect with its constants
    // replaced.
    const bool special = check::begins(target, "score") || target.find('(') != std::string::npos;
    if (special || value.empty() || is_dialect_value(value)) return Flat{prefix + substituted_words(value, 0), {}};
    const auto parsed = parse(value);
    // A value that does not parse leaves the whole statement as written.
    if (!parsed) return Flat{joined(s), {}};
    std::vector<std::string> code;
    ExpressionCode gen(*parsed, code);
    gen.load();
    for (auto& line : store_code(substituted(target))) code.push_back(std::move(line));
    // "a = b * 5" ends up as "asm" with the block LDA b, ASL, ASL, CLC, ADC b, STA a, end.
    return Flat{"asm", block_of(std::move(code))};
  }

  std::optional<Expression> parse(WordSpan words) const {
    check::ExpressionNames names;
    names.constants = &constants_;
    auto parsed = check::parse_expression(words, names);
    if (parsed.problem) return std::nullopt;
    return std::move(parsed.expression);
  }

  // What the dialect compiles as written: one value, or two joined by one
  // of + - & | ^ (* and / only by 2), with the constants replaced.
  bool is_dialect_value(WordSpan value) const {
    auto plain = [&](const Word& w, bool first) {
      // Constants are replaced before the test, so with two = 2 the value "a * two" counts as a
      // doubling and stays in the dialect.
      const std::string t = substituted(w.text);
      if (t.empty() || t[0] == '(' || t.back() == ')') return false;
      // rand passes only as the first operand; in second place it sends the value to
      // ExpressionCode.
      if (t == "rand") return first;
      if (check::is_number(t)) return check::number_value(t) >= 0 && check::number_value(t) <= 255;
      return std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_';
    };
    if (value.size() == 1) return plain(value[0], true);
    if (value.size() != 3 || !plain(value[0], true) || !plain(value[2], false)) return false;
    const std::string& op = value[1].text;
    if (op == "*" || op == "/") return substituted(value[2].text) == "2";
    return op == "+" || op == "-" || op == "&" || op == "|" || op == "^" || op == "&&" || op == "||";
  }

  // --- conditions ---

  struct Condition {
    std::string text;
    std::vector<std::string> code;  // computed before the if, when not empty
    bool joined = false;            // by && or ||
    bool joined_by_or = false;
  };

  Condition lower_condition(WordSpan c) {
    Condition out;
    std::size_t start = 0;
    // Shared by the comparisons of one condition: the temporaries all have to last until the if
    // reads them, so no two sides may use the same byte.
    int temps = 0;
    // Running one past the last word closes the last comparison, which has no joining word after
    // it.
    for (std::size_t i = 0; i <= c.size(); ++i) {
      if (i < c.size() && c[i].text != "&&" && c[i].text != "||") continue;
      if (!out.text.empty()) out.text += " ";
      out.text += lower_comparison(c.subspan(start, i - start), out.code, temps);
      if (i < c.size()) {
        out.joined = true;
        out.joined_by_or = c[i].text == "||";
        out.text += " " + c[i].text;
      }
      start = i + 1;
    }
    return out;
  }

  // One comparison as the dialect reads it: the left side a variable, '>='
  // as the dialect's '>', '<=' turned round, a value on the left moved to
  // the right, and a computed side kept in a temporary byte.
  std::string lower_comparison(WordSpan c, std::vector<std::string>& code, int& temps) {
    std::size_t op_at = c.size();
    for (std::size_t i = 0; i < c.size(); ++i) {
      if (is_comparison(c[i].text)) {
        op_at = i;
        break;
      }
    }
    // Without an operator, or with nothing on one side of it, there is no comparison to rearrange,
    // and only constants are replaced.
    if (op_at == c.size() || op_at == 0 || op_at + 1 == c.size()) return substituted_words(c, 0);
    // A copy, because the "!" is cut from it while the fallback below still needs the words as
    // written.
    Words left(c.begin(), c.begin() + static_cast<long>(op_at));
    if (!left[0].text.empty() && left[0].text[0] == '!' && left[0].text.size() > 1) {
      left[0].text.erase(0, 1);  // no effect before a comparison
      ++left[0].column;
    }
    const auto l = parse(left);
    const auto r = parse(c.subspan(op_at + 1));
    if (!l || !r) return substituted_words(c, 0);
    // A side of one word keeps its text; a computed one is stored first,
    // the right side before the left.
    auto side = [&](const Expression& e, WordSpan words) {
      const std::string& w = words[0].text;
      if (words.size() == 1 && w != "rand" && w[0] != '(' && w.back() != ')') return substituted(w);
      // The code is added behind that of earlier sides, and temps carries the next free byte from
      // one side to the next.
      ExpressionCode gen(e, code, temps);
      std::string text = gen.operand_for_comparison();
      temps = gen.temps_used();
      return text;
    };
    const std::string right = side(*r, c.subspan(op_at + 1));
    const std::string left_text = side(*l, left);
    return comparison_text(left_text, c[op_at].text, right);
  }

  static std::string comparison_text(const std::string& l, const std::string& op, const std::string& r) {
    const long lv = check::is_number(l) ? check::number_value(l) : -1;
    const long rv = check::is_number(r) ? check::number_value(r) : -1;
    const std::string any = lv < 0 ? l : rv < 0 ? r : "vx_expr0";
    // A byte is never below 0, and the dialect's > means greater or equal, so these have a fixed
    // outcome whatever the variable holds.
    const std::string always = any + " > 0", never = any + " < 0";
    if (lv >= 0 && rv >= 0) {
      // > shares the last case with >=, in line with how the dialect reads it.
      bool holds = op == "=" ? lv == rv : op == "<>" ? lv != rv : op == "<" ? lv < rv : op == "<=" ? lv <= rv : lv >= rv;
      return holds ? always : never;
    }
    if (lv >= 0) {  // a value on the left: compare the right side with it
      if (op == "=" || op == "<>") return r + " " + op + " " + l;
      // "5 < a" means a is at least 6, written "a > 6", and "5 >= a" becomes "a < 6" below. For
      // 255 the next number would not fit a byte, so the outcome is fixed instead.
      if (op == "<") return lv == 255 ? never : r + " > " + std::to_string(lv + 1);
      if (op == "<=") return r + " > " + l;
      return lv == 255 ? always : r + " < " + std::to_string(lv + 1);  // >=, and > (greater or equal)
    }
    if (op == ">=") return l + " > " + r;
    // "a <= 5" becomes "a < 6"; "a <= b" becomes "b > a", which the dialect reads as b >= a.
    if (op == "<=") {
      if (rv >= 0) return rv == 255 ? always : l + " < " + std::to_string(rv + 1);
      return r + " > " + l;
    }
    return l + " " + op + " " + r;
  }

  // if <condition> then <part>, without an else at this level or below.
  std::optional<Flat> flat_if(WordSpan s) {
    const std::size_t then = check::then_position(s);
    // then < 2 means that no condition stands between if and then; such a statement is left as
    // written.
    if (then >= s.size() || s[then].text != "then" || then < 2) return Flat{joined(s), {}};
    const WordSpan rest = s.subspan(then + 1);
    if (check::else_position(rest) < rest.size()) return std::nullopt;
    Condition c = lower_condition(s.subspan(1, then - 1));
    // The compiler joins two conditions only in an if that begins its line:
    // the code computing them then goes on a line of its own.
    if (!c.code.empty() && c.joined) return std::nullopt;
    Flat out;
    if (!c.code.empty()) {
      // The block stands before the if on the same line, so the temporary is filled by the time
      // the if reads it.
      out.text = "asm : ";
      out.blocks = block_of(std::move(c.code));
    }
    out.text += "if " + c.text + " then ";
    // A jump target is a label, so it is not looked up among the constants.
    if (is_label_part(rest) || rest.empty()) {
      out.text += joined(rest);
      return out;
    }
    auto part = flat_statements(rest, true);
    // An inner if that cannot be flat makes the outer one fail too, and the whole line goes to
    // structured.
    if (!part) return std::nullopt;
    out.text += part->text;
    // The compiler copies the then-part of an || behind each condition:
    // each copy reads its own blocks.
    for (int copy = 0; copy < (c.joined_by_or ? 2 : 1); ++copy) {
      out.blocks.insert(out.blocks.end(), part->blocks.begin(), part->blocks.end());
    }
    return out;
  }

  // --- structured lowering: statements on lines of their own ---

  void statement_line(const std::string& text) {
    // The waiting label goes to the first line written, so a jump to it also runs what lowering
    // has put in front of the statement.
    emit((pending_label_.empty() ? " " : pending_label_ + " ") + text);
    pending_label_.clear();
  }

  void label_line(const std::string& name) {
    if (!pending_label_.empty()) emit(pending_label_);
    pending_label_.clear();
    emit(name);
  }

  void part(WordSpan words) {
    if (auto f = flat_statements(words, true)) {
      statement_line(f->text);
      for (const auto& line : f->blocks) emit(line);
      return;
    }
    // Only an if can fail to be flat, and structured passes such an if to structured_if with
    // shorter parts, so the recursion ends.
    structured(words);
  }

  void structured(WordSpan words) {
    for (const WordSpan s : check::statements_of(words)) {
      const auto* k = check::keyword_of(s);
      // flat_if serves as a test here and its result is dropped; part builds it again for the
      // statements that pass.
      if (k && k->statement == Statement::if_ && !flat_if(s)) {
        structured_if(s);
        continue;
      }
      part(s);
    }
  }

  // if C then T else E: the jump to T when C holds, E, a jump over T, T.
  void structured_if(WordSpan s) {
    const std::size_t then = check::then_position(s);
    const WordSpan rest = s.subspan(then + 1);
    const std::size_t else_at = check::else_position(rest);
    const WordSpan then_part = rest.first(std::min(else_at, rest.size()));
    const WordSpan else_part = else_at < rest.size() ? rest.subspan(else_at + 1) : WordSpan{};
    Condition c = lower_condition(s.subspan(1, then - 1));
    if (!c.code.empty()) {
      // Computing the condition on a line of its own leaves the joined if at the start of the next
      // line, where the compiler accepts it.
      statement_line("asm");
      for (const auto& line : block_of(std::move(c.code))) emit(line);
    }
    // The counter runs through the whole program, so nested and later ifs get label names of their
    // own.
    const int n = next_label_++;
    const std::string then_label = "vx_then_" + std::to_string(n), end_label = "vx_end_" + std::to_string(n);
    const bool jump = is_label_part(then_part);
    if (else_part.empty() && !jump) {
      // With no else and a flat then-part, one if line is enough and no labels are written.
      if (auto f = flat_statements(then_part, true)) {  // a computed condition, joined
        statement_line("if " + c.text + " then " + f->text);
        for (int copy = 0; copy < (c.joined_by_or ? 2 : 1); ++copy) {
          for (const auto& line : f->blocks) emit(line);
        }
        return;
      }
    }
    // "if c then T else E" as the first such if gives: if c then vx_then_0, E, goto vx_end_0,
    // vx_then_0, T, vx_end_0. When T is itself a label, the if jumps straight to it.
    statement_line("if " + c.text + " then " + (jump ? joined(then_part) : then_label));
    if (!else_part.empty()) {
      if (is_label_part(else_part)) {
        statement_line("goto " + joined(else_part));
      } else {
        part(else_part);
      }
    }
    // The else-part then runs on into the following line, so there is nothing to jump over and no
    // end label is needed.
    if (jump) return;
    statement_line("goto " + end_label);
    label_line(then_label);
    part(then_part);
    label_line(end_label);
  }

  std::vector<std::string_view> lines_;
  // std::less<> allows a lookup by string_view without building a string.
  std::map<std::string, long, std::less<>> constants_;
  std::string out_;
  // Entry n - 1 holds the original line number of output line n.
  std::vector<int> origin_;
  // The label of the line being split, until a written line has taken it.
  std::string pending_label_;
  // Counts from 1 and has to be set before emit or keep is called, as both use it.
  int line_ = 0;
  int next_label_ = 0;
  bool changed_ = false;
};

}  // namespace

LoweredProgram lower_program(std::string_view source) { return Lowering().run(source); }

// basic has to be the text that lower_program was given. A column of 0 in the answer means that
// only the line is known.
Place basic_place(const LoweredProgram& lowered, std::string_view basic, int line, int column) {
  // An unchanged program has the same places as its source, and a line outside the record cannot
  // be traced, so both come back as given.
  if (!lowered.changed || line < 1 || line > static_cast<int>(lowered.origin.size())) return {line, column};
  const int basic_line = lowered.origin[static_cast<std::size_t>(line - 1)];
  if (column <= 0) return {basic_line, 0};
  auto nth_line = [](std::string_view text, int n) {
    std::size_t start = 0;
    for (int i = 1; i < n && start != std::string_view::npos; ++i) {
      start = text.find('\n', start);
      if (start != std::string_view::npos) ++start;
    }
    if (start == std::string_view::npos || start > text.size()) return std::string_view{};
    // On the last line find may return npos; the length is then too large, and substr cuts it at
    // the end of the text.
    return text.substr(start, text.find('\n', start) - start);
  };
  const std::string_view written = nth_line(lowered.source, line);
  const std::string_view original = nth_line(basic, basic_line);
  // A line copied unchanged has its words in the same columns.
  if (written == original) return {basic_line, column};
  for (const Word& w : check::split_words(written)) {
    if (w.column != column) continue;
    for (const Word& b : check::split_words(original)) {
      // The first equal word wins, so a name that stands twice on the original line is reported at
      // its first place.
      if (b.text == w.text) return {basic_line, b.column};
    }
  }
  // A word that lowering made, such as vx_then_0, is usually not on the original line, so the
  // answer names the line alone.
  return {basic_line, 0};
}

}  // namespace vexmor::lower
