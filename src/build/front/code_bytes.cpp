#include "build/front/code_bytes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace vexmor::tools {
namespace {

constexpr std::array<std::string_view, 56> kMnemonics = {
    "adc", "and", "asl", "bcc", "bcs", "beq", "bit", "bmi", "bne", "bpl", "brk", "bvc", "bvs", "clc",
    "cld", "cli", "clv", "cmp", "cpx", "cpy", "dec", "dex", "dey", "eor", "inc", "inx", "iny", "jmp",
    "jsr", "lda", "ldx", "ldy", "lsr", "nop", "ora", "pha", "php", "pla", "plp", "rol", "ror", "rti",
    "rts", "sbc", "sec", "sed", "sei", "sta", "stx", "sty", "tax", "tay", "tsx", "txa", "txs", "tya"};

// The instruction word of a line (after its label, if it has one), lower
// case, without DASM's '.' or '#' before it or an extension after it
// ("LDA.w" -> "lda", ".IF" -> "if"); "" for a line without one.
std::string instruction_word(std::string_view line) {
  std::size_t start = 0;
  if (!line.empty() && line[0] != ' ' && line[0] != '\t') start = line.find_first_of(" \t");  // a label
  start = start == std::string_view::npos ? start : line.find_first_not_of(" \t", start);
  if (start == std::string_view::npos) return "";
  const auto end = line.find_first_of(" \t;", start);
  std::string word(line.substr(start, end == std::string_view::npos ? end : end - start));
  word.erase(0, word.find_first_not_of(".#"));
  if (const auto dot = word.find('.'); dot != std::string::npos) word.erase(dot);
  for (auto& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

}  // namespace

std::size_t certain_code_bytes(std::string_view program) {
  std::size_t bytes = 0;
  int depth = 0;  // open conditional, macro and repeat blocks
  for (std::size_t start = 0; start < program.size();) {
    const auto end = std::min(program.find('\n', start), program.size());
    const std::string word = instruction_word(program.substr(start, end - start));
    start = end + 1;
    if (word.empty()) continue;
    if (word == "if" || word == "ifconst" || word == "ifnconst" || word == "repeat") {
      ++depth;
    } else if (word == "endif" || word == "eif" || word == "repend") {
      depth = std::max(0, depth - 1);
    } else if (word == "org" || word == "rorg" || word == "seg" || word == "mac" || word == "macro" ||
               word == "end") {
      return 0;  // code elsewhere, or a macro that may take an instruction's name
    } else if (depth == 0 && std::find(kMnemonics.begin(), kMnemonics.end(), word) != kMnemonics.end()) {
      ++bytes;
    }
  }
  return bytes;
}

}  // namespace vexmor::tools
