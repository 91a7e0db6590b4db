// Writes a deterministic BASIC program of about N lines to standard output:
// a realistic mix of every statement kind, with blocks, compound conditions
// and colons. Every line compiles, every branch target exists, gosubs stay
// balanced, so the output also assembles.
//
//   gen_program N
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// One unit of the program; `u` numbers it so its labels are unique.
int write_unit(long u, bool last) {
  long label = 10 * (u + 1);
  long next = last ? label : label + 10;
  int lines = 0;
  auto line = [&](const char* fmt, auto... args) {
    std::printf(fmt, args...);
    std::putchar('\n');
    ++lines;
  };
  line("%ld rem unit %ld", label, u);
  line(" a = a + 1 : b = b - 1");
  line(" c = d & 15");
  line(" e[i] = f[j] + 3");
  line(" if a < 10 then %ld", next);
  line(" if a = 1 && b <> 2 then c = 3");
  line(" if joy0up || joy0fire then d = d + 1");
  line(" if collision(player0,playfield) then e = 0 : f = 1");
  line(" if g(3) then h = 1");
  line(" if !switchreset then %ld", label);
  line(" for i = 1 to 10");
  line("   h = h + i");
  line(" next");
  line(" for j = 10 to 1 step -1 : k = k ^ j : next");
  line(" for l = 0 to 200 step 5 : m = m | l : next");
  line(" score = score + 10");
  line(" n = rand & 7");
  line(" o(2) = 1 : p = q * 2");
  line(" pfpixel 3 4 on");
  line(" pfhline 1 2 10 flip");
  line(" pfvline 5 1 8 off");
  line(" if r > 3 then pfscroll left");
  line(" on s goto %ld %ld", label, next);
  line(" gosub %lds", label);
  line(" goto %lde", label);
  line("%lds t = t + 1 : return", label);
  line("%lde drawscreen", label);
  line(" data t%ld", u);
  line("   1, 2, 3, 4");
  line("   $ff, %%1010");
  line("end");
  if (u % 8 == 0) {
    line(" player0:");
    for (int k = 0; k < 8; ++k) line("   %%%s", k % 2 ? "00111100" : "01000010");
    line("end");
  }
  if (u % 16 == 0) {
    line(" asm");
    line("   lda #0");
    line("   sta u");
    line("end");
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_program LINES\n");
    return 2;
  }
  long target = std::atol(argv[1]);
  std::printf(" rem smartbranching on\n");
  long written = 1;
  for (long u = 0; written < target; ++u) {
    written += write_unit(u, written + 40 >= target);
  }
  return 0;
}
