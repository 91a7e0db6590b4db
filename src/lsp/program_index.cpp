#include "program_index.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "build_forms.h"
#include "check/expression.h"
#include "check/program_checker.h"
#include "words/words.h"
#include "vexmor/dialect.h"

namespace vexmor::lsp {
namespace {

using check::Word;
using check::WordSpan;
using dialect::Statement;

bool name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

bool is_block(Statement s) {
  return s == Statement::data || s == Statement::asm_ || s == Statement::player0 || s == Statement::player1;
}

struct Mention {
  std::string text;
  Span span;
};

class Indexer {
 public:
  explicit Indexer(std::string_view source) {
    std::size_t start = 0;
    while (start <= source.size()) {
      auto end = source.find('\n', start);
      if (end == std::string_view::npos) end = source.size();
      index_.lines.emplace_back(source.substr(start, end - start));
      start = end + 1;
    }
  }

  ProgramIndex run() {
    for (std::size_t i = 0; i < index_.lines.size(); ++i) {
      line_ = static_cast<int>(i);
      const std::string& text = index_.lines[i];
      if (open_block_) {
        if (check::begins(text, "end")) {
          close_block(line_);
          continue;
        }
        if (text.empty() || !digit(text[0])) {
          if (data_table_index_ && index_.names[*data_table_index_].meaning.empty()) {
            if (const auto first = text.find_first_not_of(' '); first != std::string::npos) {
              index_.names[*data_table_index_].meaning = text.substr(first);
            }
          }
          block_lines_.push_back(line_);
          continue;
        }
        close_block(line_ - 1);  // a digit in the first column ends the block without its "end"
      }
      read_line(text);
    }
    if (open_block_) close_block(static_cast<int>(index_.lines.size()) - 1);
    close_bank(static_cast<int>(index_.lines.size()) - 1);
    resolve();
    return std::move(index_);
  }

 private:
  void read_line(const std::string& text) {
    const check::Words words = check::split_words(text);
    if (words.empty()) return;
    WordSpan statements(words);
    if (text[0] != ' ') {
      define(words[0], NameKind::label, "");
      statements = statements.subspan(1);
    }
    if (statements.size() >= 2 && statements[0].text == dialect::kBankWord && digit(statements[1].text[0])) {
      open_bank(statements[0], statements[1]);
      return;
    }
    if (check::is_playfield_block(statements)) {
      open_block_ = true;
      block_ = {std::string(kPlayfieldBlock), line_, line_, {line_, statements[0].column - 1, static_cast<int>(kPlayfieldBlock.size())}};
      return;
    }
    read_statements(statements);
  }

  void read_statements(WordSpan words) {
    for (const WordSpan s : check::statements_of(words)) read_statement(s);
  }

  void read_statement(WordSpan s) {
    const auto* k = check::keyword_of(s);
    if (!k) {
      if (s[0].text == kConstWord && s.size() >= 2) {
        define(s[1], NameKind::constant, s.size() > 3 ? const_meaning(s[1].text, s.subspan(3)) : "");
        mention_names(s.subspan(2));
        return;
      }
      mention_names(s);
      return;
    }
    const Span last = span_of(s.back());
    index_.statements.push_back({std::string(k->word), {line_, s[0].column - 1, last.column + last.length - (s[0].column - 1)}});
    switch (k->statement) {
      case Statement::rem:
        index_.remarks.push_back(span_of(s[0]));
        return;
      case Statement::goto_:
      case Statement::gosub:
        if (s.size() > 1) mention_label(s, 1);
        return;
      case Statement::on_goto:
        mention_names(s.subspan(1, std::min<std::size_t>(1, s.size() - 1)));
        for (std::size_t i = 3; i < s.size() && digit(s[i].text[0]); ++i) mention_label(s, i);
        return;
      case Statement::if_:
        read_if(s);
        return;
      case Statement::dim:
        if (s.size() > 1) define(s[1], NameKind::dim, s.size() > 3 ? check::joined(s.subspan(3)) : "");
        if (s.size() > 2) mention_names(s.subspan(2));
        return;
      default:
        break;
    }
    if (is_block(k->statement)) {
      open_block(s, *k);
      return;
    }
    mention_names(s.subspan(1));
  }

  // The then-part and an else-part are each a label to jump to, or
  // statements (check::is_label_part).
  void read_if(WordSpan s) {
    const std::size_t then = check::then_position(s);
    mention_names(s.subspan(1, then - 1));
    if (then + 1 >= s.size()) return;
    WordSpan t = s.subspan(then + 1);
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i].text != kElseWord) continue;
      read_branch(t.subspan(0, i));
      t = t.subspan(i + 1);
      break;
    }
    read_branch(t);
  }

  void read_branch(WordSpan t) {
    if (t.empty()) return;
    if (!check::is_label_part(t)) {
      read_statements(t);
      return;
    }
    mention_label(t, 0);
    // A remark after the label ("then 30 : rem back").
    const std::size_t remark = check::label_word_count(t) + 1;
    if (check::label_stands_alone(t) && remark < t.size()) read_statements(t.subspan(remark));
  }

  // "(LIVES + 1) * 8 = 32": a const's expression, and its value when the
  // build can work it out from numbers and the constants before it.
  std::string const_meaning(const std::string& name, WordSpan value) {
    std::string meaning = check::joined(value);
    check::ExpressionNames names;
    names.constants = &constants_;
    names.const_value = true;
    const auto parsed = check::parse_expression(value, names);
    if (parsed.problem) return meaning;
    const auto exact = check::exact_value(parsed.expression, parsed.expression.root);
    if (!exact || *exact < 0 || *exact > 255) return meaning;
    constants_.emplace(name, static_cast<long>(*exact));
    const std::string number = std::to_string(*exact);
    return meaning == number ? meaning : meaning + " = " + number;
  }

  // The label at words[at], and the bank suffix after it.
  void mention_label(WordSpan words, std::size_t at) {
    label_mentions_.push_back({words[at].text, span_of(words[at])});
    if (at + 1 < words.size() && check::is_bank_suffix(words[at + 1].text)) {
      label_mentions_.push_back({words[at + 1].text, span_of(words[at + 1])});
    }
  }

  // Every name inside the words: "a[i]" mentions a and i.
  void mention_names(WordSpan words) {
    for (const Word& w : words) {
      const std::string& t = w.text;
      for (std::size_t i = 0; i < t.size();) {
        if (!name_char(t[i])) {
          ++i;
          continue;
        }
        std::size_t end = i;
        while (end < t.size() && name_char(t[end])) ++end;
        const bool starts_name = !digit(t[i]) && (i == 0 || (t[i - 1] != '$' && t[i - 1] != '%'));
        if (starts_name) {
          name_mentions_.push_back({t.substr(i, end - i), {line_, w.column - 1 + static_cast<int>(i), static_cast<int>(end - i)}});
        }
        i = end;
      }
    }
  }

  Span span_of(const Word& w) const { return {line_, w.column - 1, static_cast<int>(w.text.size())}; }

  void define(const Word& w, NameKind kind, std::string meaning) {
    index_.names.push_back({w.text, kind, span_of(w), std::move(meaning), {}});
  }

  // A block opens: named by its keyword ("player0:", "asm"), a data table
  // by its name too ("data pfcolors"), which it defines.
  void open_block(WordSpan s, const dialect::StatementKeyword& k) {
    std::string title(k.word);
    if (k.statement == Statement::data && s.size() > 1) {
      title += " " + s[1].text;
      define(s[1], NameKind::data_table, "");
      data_table_index_ = index_.names.size() - 1;
    }
    open_block_ = true;
    block_ = {title, line_, line_, span_of(s[0])};
  }

  void close_block(int last) {
    block_.last_line = std::max(last, block_.first_line);
    index_.blocks.push_back(block_);
    open_block_ = false;
    data_table_index_.reset();
  }

  void open_bank(const Word& bank, const Word& number) {
    if (index_.banks.empty() && line_ > 0) {
      index_.banks.push_back({"bank 1", 0, line_ - 1, {0, 0, 0}});
    }
    close_bank(line_ - 1);
    const int length = number.column - bank.column + static_cast<int>(number.text.size());
    index_.banks.push_back({"bank " + number.text, line_, line_, {line_, bank.column - 1, length}});
    bank_open_ = true;
    index_.names.push_back({std::string(dialect::kBankWord) + number.text, NameKind::bank,
                            {line_, bank.column - 1, length}, "", {}});
  }

  void close_bank(int last) {
    if (!bank_open_) return;
    index_.banks.back().last_line = std::max(last, index_.banks.back().first_line);
    bank_open_ = false;
  }

  // Each mention goes to the first definition of its name: jumps to labels
  // and banks, other words to dim names, constants and data tables.
  void resolve() {
    std::map<std::string_view, std::size_t> targets, names;
    for (std::size_t i = 0; i < index_.names.size(); ++i) {
      const Name& n = index_.names[i];
      const bool jump_target = n.kind == NameKind::label || n.kind == NameKind::bank;
      (jump_target ? targets : names).emplace(n.text, i);
    }
    auto add_uses = [&](const std::vector<Mention>& mentions, const std::map<std::string_view, std::size_t>& table) {
      for (const auto& m : mentions) {
        if (const auto it = table.find(m.text); it != table.end()) index_.names[it->second].uses.push_back(m.span);
      }
    };
    add_uses(label_mentions_, targets);
    add_uses(name_mentions_, names);
    index_.block_lines = std::move(block_lines_);
  }

  ProgramIndex index_;
  int line_ = 0;
  bool open_block_ = false;
  bool bank_open_ = false;
  Region block_;
  std::optional<std::size_t> data_table_index_;
  std::vector<int> block_lines_;
  std::map<std::string, long, std::less<>> constants_;  // the values of the constants read so far
  std::vector<Mention> label_mentions_;
  std::vector<Mention> name_mentions_;
};

}  // namespace

const Name* ProgramIndex::name_at(int line, int column) const {
  auto covers = [&](const Span& s) { return s.line == line && column >= s.column && column <= s.column + s.length; };
  for (const auto& n : names) {
    if (covers(n.definition)) return &n;
    if (std::any_of(n.uses.begin(), n.uses.end(), covers)) return &n;
  }
  return nullptr;
}

const StatementSpan* ProgramIndex::statement_at(int line, int column) const {
  const StatementSpan* inner = nullptr;
  for (const auto& s : statements) {
    const Span& at = s.span;
    if (at.line == line && column >= at.column && column <= at.column + at.length && (!inner || at.column > inner->span.column)) {
      inner = &s;
    }
  }
  return inner;
}

bool ProgramIndex::in_block(int line) const { return std::binary_search(block_lines.begin(), block_lines.end(), line); }

bool ProgramIndex::in_text(int line, int column) const {
  return in_block(line) || std::any_of(remarks.begin(), remarks.end(), [&](const Span& r) {
           return r.line == line && column > r.column + r.length;
         });
}

ProgramIndex index_program(std::string_view tidied_source) { return Indexer(tidied_source).run(); }

Span word_at(std::string_view line, int line_number, int column) {
  const auto at = static_cast<std::size_t>(std::max(column, 0));
  std::size_t begin = std::min(at, line.size());
  if (begin + 1 < line.size() && (line[begin] == '$' || line[begin] == '%')) ++begin;  // on a number's sign
  while (begin > 0 && name_char(line[begin - 1])) --begin;
  std::size_t end = begin;
  while (end < line.size() && name_char(line[end])) ++end;
  if (begin == end) return {line_number, column, 0};
  if (begin > 0 && (line[begin - 1] == '$' || line[begin - 1] == '%')) --begin;
  if (end < line.size() && line[end] == ':' && line.substr(begin, end - begin).starts_with("player")) ++end;
  return {line_number, static_cast<int>(begin), static_cast<int>(end - begin)};
}

}  // namespace vexmor::lsp
