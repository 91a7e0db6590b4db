#include "build/front/bank_layout.h"

#include <map>
#include <set>
#include <vector>

#include <algorithm>
#include <cctype>

#include "build/front/cartridge_front.h"
#include "build/front/source_map.h"
#include "vexmor/dialect.h"

namespace vexmor::tools {
namespace {

constexpr std::string_view kRunOn = "; the lines run on in bank ";

constexpr std::string_view kSpriteGuard = " if (<*) > (<(*+";
constexpr std::string_view kClosingEcho = "bytes of ROM space left\")";
// Names the kernel reads in every bank (see kernel/banked_start.asm).
constexpr std::string_view kRowColours = "pfcolors";
constexpr std::string_view kHook = dialect::kFrameHook;

std::string bank_name(int bank) { return std::to_string(bank); }

bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A routine of the kernel a bank's code may call: the dialect's routines and
// tests, and the kernel's own routines the build's code calls (vx_multiply).
bool is_kernel_routine(std::string_view name) {
  auto in = [&](const auto& table) { return std::find(std::begin(table), std::end(table), name) != std::end(table); };
  const bool own = name.starts_with("vx_") && std::any_of(std::begin(dialect::kKernelParts), std::end(dialect::kKernelParts),
                                                           [&](const dialect::KernelPart& p) { return p.word == name; });
  return name != "scoretable" && (in(dialect::kKernelRoutines) || in(dialect::kKernelTests) || own);
}

// The kernel lives in bank 1 alone: another bank calls a routine through its
// stub (kernel/banked_start.asm), "jsr NAME" becoming "jsr vx_far_NAME".
std::string through_stub(const std::string& line) {
  std::size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  if (line.size() < at + 4 || (line.compare(at, 3, "jsr") != 0 && line.compare(at, 3, "JSR") != 0)) return line;
  std::size_t name = at + 3;
  if (line[name] != ' ' && line[name] != '\t') return line;
  while (name < line.size() && (line[name] == ' ' || line[name] == '\t')) ++name;
  std::size_t end = name;
  while (end < line.size() && is_name_char(line[end])) ++end;
  if (!is_kernel_routine(std::string_view(line).substr(name, end - name))) return line;
  return line.substr(0, name) + "vx_far_" + line.substr(name);
}

// Pushes `address` - 1 for an rts, high byte first.
void push_return_address(std::string& out, const std::string& address) {
  out += "\tlda #>(" + address + "-1)\n\tpha\n\tlda #<(" + address + "-1)\n\tpha\n";
}

void far_jump(std::string& out, const std::string& target, int bank) {
  push_return_address(out, target);
  out += "\tjmp vx_bank_" + bank_name(bank) + "\n";
}

// The start of a bank, with the scope of its local labels.
std::string begin(int bank) { return "\tVX_BANK_BEGIN " + bank_name(bank) + "\n\tSUBROUTINE\n"; }

// A bank without lines: the kernel and the top of the bank.
std::string empty_bank(int bank) { return begin(bank) + "\tVX_BANK_END " + bank_name(bank) + "\n"; }

// The line ends of a text that only grows, counted as it grows.
class LineCount {
 public:
  int lines_of(const std::string& text) {
    lines_ += static_cast<int>(std::count(text.begin() + static_cast<long>(counted_), text.end(), '\n'));
    counted_ = text.size();
    return lines_;
  }

 private:
  std::size_t counted_ = 0;
  int lines_ = 0;
};

class Layout {
 public:
  Layout(const BankPlan& plan, std::string_view assembly, const std::vector<LineMark>& marks, int image_banks)
      : plan_(plan), lines_(split_lines(assembly)), marks_(marks), image_banks_(image_banks) {
    if (plan.label_bank.count(std::string(kHook))) targets_.emplace(kHook, "vx_vblank");
    for (const auto& mark : marks) {
      if (!mark.label.empty()) label_at_.emplace(mark.output_line - 1, mark.label);
    }
    // Each bank begins with the label line of its `bank N` line.
    for (const auto& [bank, line] : plan.first_line) {
      for (const auto& mark : marks) {
        if (!mark.label.empty() && mark.source_line >= line) {
          bank_at_[mark.output_line - 1] = bank;
          break;
        }
      }
    }
    for (std::size_t f = 0; f < plan.far.size(); ++f) {
      const auto& far = plan.far[f];
      if (!targets_.count(far.label)) targets_.emplace(far.label, "vx_to_" + std::to_string(targets_.size()));
      if (far.call) calls_by_stub_.emplace("\tJMP ." + far.stub, f);
    }
  }

  BankedSources run() {
    std::string shared, tables, body;
    LineCount body_lines;
    std::vector<int> moved_to(lines_.size(), 0);  // line of the body each line went to; 0: none
    int bank = 1;
    body += begin(1);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const std::string& line = lines_[i];
      if (const auto next = bank_at_.find(i); next != bank_at_.end()) {
        end_bank(body, bank, next->second);
        for (int empty = bank + 1; empty < next->second; ++empty) body += empty_bank(empty);
        bank = next->second;
        body += begin(bank);
      }
      if (line.rfind(kSpriteGuard, 0) == 0) {
        i = move_sprite(i, tables);
        continue;
      }
      if (line.find(kClosingEcho) != std::string::npos) continue;
      if (line == kRowColours) {
        i = move_row_colours(i, tables);
        continue;
      }
      if (const auto call = calls_by_stub_.find(line); call != calls_by_stub_.end()) {
        body += far_call(call->second, shared);
        continue;
      }
      if (const auto label = label_at_.find(i); label != label_at_.end()) {
        const auto target = targets_.find(label->second);
        if (target != targets_.end()) body += target->second + "\n";
      }
      moved_to[i] = body_lines.lines_of(body) + 1;
      body += (bank == 1 ? line : through_stub(line)) + '\n';
    }
    end_bank(body, bank, 0);
    for (int empty = bank + 1; empty <= image_banks_; ++empty) body += empty_bank(empty);
    BankedSources out;
    out.program = "; in every bank at the same address: the ways back from far gosubs\n"
                  "\tMAC VX_SHARED\n" + shared + "\tENDM\n\n"
                  "; in bank 1 only, where drawscreen runs: sprite tables, the pfcolors table\n"
                  "\tMAC VX_TABLES\n" + tables + "\tENDM\n\n";
    const int before_body = LineCount().lines_of(out.program);
    out.program += body;
    for (LineMark mark : marks_) {
      const auto at = static_cast<std::size_t>(mark.output_line - 1);
      if (at >= moved_to.size() || moved_to[at] == 0) continue;
      mark.output_line = before_body + moved_to[at];
      out.marks.push_back(std::move(mark));
    }
    out.wrapper = "VX_BANKS = " + std::to_string(image_banks_) + "\n";
    if (const auto hook = plan_.label_bank.find(std::string(kHook)); hook != plan_.label_bank.end()) {
      out.wrapper += "VX_HOOK_BANK = " + std::to_string(hook->second) + "\n";
    }
    if (has_row_colours_) out.wrapper += "VX_PFCOLORS = 1\n";
    out.wrapper += "\tinclude \"banked_start.asm\"\n\tinclude \"" + std::string(kProgramFile) + "\"\n";
    return out;
  }

 private:
  // A sprite table (read by drawscreen, in bank 1) from its page guard up to
  // the jump label after it; returns
  // the index of its last line.
  std::size_t move_sprite(std::size_t guard, std::string& sprites) const {
    std::size_t i = guard;
    for (; i < lines_.size(); ++i) {
      const auto& line = lines_[i];
      if (i > guard && line.size() > 1 && line[0] == '.' && line.find("jump") != std::string::npos) break;
      sprites += line + '\n';
    }
    return i - 1;
  }

  // The pfcolors table from its label up to the skip label after it, kept
  // within one page (the kernel's timed read of it crosses a page on purpose
  // and must not cross two); returns the index of its last line.
  std::size_t move_row_colours(std::size_t label, std::string& shared) {
    has_row_colours_ = true;
    shared += " if (<*) > (<(*+VX_PF_ROWS))\n\trepeat ($100-<*)\n\t.byte 0\n\trepend\n\tendif\n";
    std::size_t i = label;
    for (; i < lines_.size() && lines_[i].rfind(".skip", 0) != 0; ++i) shared += lines_[i] + '\n';
    return i - 1;
  }

  // One far gosub where the compiler wrote its goto: a jump to a stub of its
  // own (the || form compiles a then-part twice), and the place to come back
  // to. The stub pushes the way back, a switch entry in every bank that
  // selects the calling bank and jumps back here: the callee's plain return
  // goes through it, and the call takes 2 bytes of stack, as a near one.
  std::string far_call(std::size_t f, std::string& shared) {
    const FarJump& far = plan_.far[f];
    const std::string name = "vx_call_" + std::to_string(calls_++);
    std::string& stubs = bank_stubs_[far.from_bank];
    stubs += "." + name + "\t; gosub " + far.label + " bank" + bank_name(far.to_bank) + "\n";
    push_return_address(stubs, name + "_back");
    far_jump(stubs, targets_.at(far.label), far.to_bank);
    shared += name + "_back\n\tlda VX_HOTSPOT0+" + std::to_string(far.from_bank - 1) + "\n\tjmp " + name + "_ret\n";
    return "\tJMP ." + name + "\n" + name + "_ret\n";
  }

  // The end of a bank's lines: on into the next bank with lines, then the
  // bank's stubs and its top.
  void end_bank(std::string& out, int bank, int next) {
    if (next) {
      out += std::string(kRunOn) + bank_name(next) + "\n";
      far_jump(out, "vx_bank" + bank_name(next) + "_program", next);
    }
    for (const auto& far : plan_.far) {
      if (far.from_bank != bank || far.call) continue;
      out += "." + far.stub + "\t; goto " + far.label + " bank" + bank_name(far.to_bank) + "\n";
      far_jump(out, targets_.at(far.label), far.to_bank);
    }
    out += bank_stubs_[bank];
    out += std::string(kBankEnd) + bank_name(bank) + "\n";
  }

  const BankPlan& plan_;
  std::vector<std::string> lines_;
  const std::vector<LineMark>& marks_;
  int image_banks_;
  std::map<std::size_t, std::string> label_at_;  // assembly line index -> the label of its label line
  std::map<std::size_t, int> bank_at_;          // assembly line index -> bank it starts
  std::map<std::string, std::string> targets_;  // label -> its global name
  bool has_row_colours_ = false;
  std::map<std::string, std::size_t> calls_by_stub_;  // the compiler's jump to a gosub's stub -> its plan entry
  std::map<int, std::string> bank_stubs_;       // bank -> its far gosubs' stubs
  int calls_ = 0;
};

}  // namespace

const char* bank_scheme(int image_banks) { return image_banks == 2 ? "F8" : image_banks == 4 ? "F6" : "F4"; }

bool begins_bank_tail(std::string_view line) {
  // The tail opens with the jump on, or with a bank's first stub: ".vx_far_0\t; goto ..."
  if (line.starts_with(kRunOn)) return true;
  if (!line.starts_with(".vx_far_") && !line.starts_with(".vx_call_")) return false;
  const auto tab = line.find('\t');
  return tab != std::string_view::npos && line.substr(tab).starts_with("\t; go");
}

int image_banks_for(int banks) { return banks <= 2 ? 2 : banks <= 4 ? 4 : 8; }

BankedSources banked_sources(const BankPlan& plan, std::string_view assembly, const std::vector<LineMark>& marks,
                             int image_banks) {
  return Layout(plan, assembly, marks, image_banks).run();
}

}  // namespace vexmor::tools
