/*
 * Finds 6502 instruction sequences that multiply or divide a byte by a constant, and can both
 * simulate a sequence and print it as assembly. Products come from one shortest-path search over
 * the coefficients; quotients come from trying reciprocals and keeping those that a simulated run
 * over all 256 bytes confirms. multiply_by and divide_by each build a table on the first call and
 * answer later calls with a copy of an entry. cost_of, run_sequence and sequence_code describe the
 * same steps, so a change to a step has to be made in all three.
 */
#include "byte_math.h"

#include <array>
#include <queue>

namespace vexmor::lower {
namespace {

struct StepCost {
  int cycles;
  int bytes;
};

// Operands count as zero page: CLC and ADC take 2 + 3 cycles and 1 + 2 bytes, which gives {5, 3}.
StepCost cost_of(Step s) {
  switch (s) {
    case Step::asl:
    case Step::lsr:
    case Step::zero: return {2, s == Step::zero ? 2 : 1};
    case Step::store: return {3, 2};
    case Step::add_memory:
    case Step::sub_memory:
    case Step::add_stored:
    case Step::sub_stored:
    case Step::add_carry_halve: return {5, 3};
    case Step::compare_high: return {6, 5};
    case Step::memory_minus:
    case Step::add_halve: return {7, 5};
  }
  return {0, 0};
}

// Products: a shortest path over (coefficient in A, coefficient stored in
// t, or none), from A = x. One search gives every constant's sequence.
constexpr int kNone = 256;
// A state is coefficient * 257 + t, with t from 0 to 255 or kNone. The start, A = x with nothing
// stored, is 1 * 257 + 256 = 513.
constexpr int kStates = 256 * 257;

std::array<Sequence, 256> all_products() {
  // On the heap: the playground's WebAssembly stack is small.
  std::vector<long> distance(kStates, -1), best(kStates, -1);
  std::vector<int> from(kStates, -1);
  std::vector<Step> by(kStates, Step::zero);
  using Entry = std::pair<long, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  const int start = 1 * 257 + kNone;
  best[start] = 0;
  queue.push({0, start});
  while (!queue.empty()) {
    const auto [d, state] = queue.top();
    queue.pop();
    // A dearer entry stays in the queue when a cheaper one for the same state is pushed. The
    // cheapest is popped first, and the rest are skipped here.
    if (distance[state] >= 0) continue;
    distance[state] = d;
    const int c = state / 257, t = state % 257;
    auto relax = [&, d = d, state = state](Step step, int nc, int nt) {
      const StepCost cost = cost_of(step);
      const int next = (nc & 255) * 257 + nt;
      // A cycle weighs as much as sixteen bytes, so speed counts before size. ASL costs 2 * 16 + 1
      // = 33 and adding x costs 5 * 16 + 3 = 83, so tripling as ASL and ADC x costs 116, against
      // 166 for two additions.
      const long nd = d + cost.cycles * 16 + cost.bytes;
      if (distance[next] >= 0 || (best[next] >= 0 && best[next] <= nd)) return;
      best[next] = nd;
      from[next] = state;
      by[next] = step;
      queue.push({nd, next});
    };
    // Coefficients count modulo 256: c + 255 stands for c - 1, and 1 + 256 - c for x - c * x.
    // relax masks them back to a byte.
    relax(Step::asl, c * 2, t);
    relax(Step::add_memory, c + 1, t);
    relax(Step::sub_memory, c + 255, t);
    relax(Step::memory_minus, 1 + 256 - c, t);
    relax(Step::store, c, c);
    if (t != kNone) {
      relax(Step::add_stored, c + t, t);
      relax(Step::sub_stored, c + 256 - t, t);
    }
  }
  std::array<Sequence, 256> out;
  for (int k = 0; k < 256; ++k) {
    out[static_cast<std::size_t>(k)].k = k;
    if (k == 0) {
      out[0].steps = {Step::zero};
      continue;
    }
    // The byte left in t does not matter to the product, so the cheapest state with this
    // coefficient wins. For k = 1 that is the start itself, and the sequence is empty.
    int goal = -1;
    for (int t = 0; t <= kNone; ++t) {
      const int s = k * 257 + t;
      if (distance[s] >= 0 && (goal < 0 || distance[s] < distance[goal])) goal = s;
    }
    std::vector<Step> steps;
    for (int s = goal; s != start; s = from[s]) steps.insert(steps.begin(), by[s]);
    out[static_cast<std::size_t>(k)].steps = std::move(steps);
  }
  return out;
}

// k must not be 0. Since this tries all 256 bytes, shortest_quotient can propose candidates
// without proving them first.
bool divides_exactly(const Sequence& s, int k) {
  for (int x = 0; x < 256; ++x) {
    if (run_sequence(s, x) != x / k) return false;
  }
  return true;
}

// floor(x * m / 2^p), one bit of m a step from the lowest: a set bit adds x
// and halves (nine bits wide, through the carry), a clear one halves.
Sequence reciprocal_chain(long m, int p) {
  Sequence s;
  // Halving a sum of 0 leaves 0, so the clear bits below the lowest set one need no step.
  int bit = 0;
  while (bit < p && !(m >> bit & 1)) ++bit;
  if (bit == p) return s;
  s.steps.push_back(Step::lsr);  // the lowest set bit: (0 + x) / 2
  // Each halving drops a bit, but the final floor stays right because only whole numbers are added
  // afterwards.
  for (++bit; bit < p; ++bit) s.steps.push_back(m >> bit & 1 ? Step::add_halve : Step::lsr);
  return s;
}

Sequence shortest_quotient(int k) {
  Sequence best;
  best.k = k;
  if (k <= 1) return best;
  bool found = false;
  for (int p = 1; p <= 16; ++p) {
    // m is 2^p / k rounded up. For k = 4, p = 1 gives m = 1 and a single LSR, which fails; p = 2
    // gives m = 7 / 4 = 1 and two LSRs, which pass.
    const long m = ((1L << p) + k - 1) / k;
    Sequence s = reciprocal_chain(m, p);
    s.k = k;
    if (s.steps.empty() || !divides_exactly(s, k)) continue;
    // Where the carry the last shift left happens to keep the result exact,
    // the CLC goes.
    for (auto& step : s.steps) {
      if (step != Step::add_halve) continue;
      // Tried from left to right with the earlier replacements in place, since each step works on
      // what the ones before it left.
      step = Step::add_carry_halve;
      if (!divides_exactly(s, k)) step = Step::add_halve;
    }
    if (!found || s.cycles() < best.cycles()) {
      best = s;
      found = true;
    }
  }
  // From 128 on the quotient can only be 0 or 1, so one comparison yields it.
  if (k >= 128) {
    Sequence compare{{Step::compare_high}, k};
    if (!found || compare.cycles() < best.cycles()) best = compare;
  }
  return best;
}

}  // namespace

bool Sequence::needs_memory() const {
  for (const Step s : steps) {
    if (s == Step::add_memory || s == Step::sub_memory || s == Step::memory_minus || s == Step::add_halve ||
        s == Step::add_carry_halve) {
      return true;
    }
  }
  return false;
}

// Looking for the store is enough: the product search offers add_stored and sub_stored only after
// one.
bool Sequence::needs_stored() const {
  for (const Step s : steps) {
    if (s == Step::store) return true;
  }
  return false;
}

int Sequence::cycles() const {
  int total = 0;
  for (const Step s : steps) total += cost_of(s).cycles;
  return total;
}

Sequence multiply_by(int k) {
  static const std::array<Sequence, 256> products = all_products();
  return products[static_cast<std::size_t>(k & 255)];
}

// Entry 0 has no steps, so a caller has to handle division by 0 itself, as ExpressionCode::product
// does.
Sequence divide_by(int k) {
  static const std::array<Sequence, 256> quotients = [] {
    std::array<Sequence, 256> all;
    for (int d = 1; d < 256; ++d) all[static_cast<std::size_t>(d)] = shortest_quotient(d);
    return all;
  }();
  return quotients[static_cast<std::size_t>(k & 255)];
}

int run_sequence(const Sequence& s, int x) {
  int a = x, carry = 0, t = 0;
  auto add = [&](int value, int in) {
    const int sum = a + value + in;
    a = sum & 255;
    carry = sum >> 8;
  };
  for (const Step step : s.steps) {
    switch (step) {
      case Step::asl:
        carry = a >> 7;
        a = (a << 1) & 255;
        break;
      case Step::lsr:
        carry = a & 1;
        a >>= 1;
        break;
      case Step::add_memory: add(x, 0); break;
      // Subtracting adds the complement with the carry set: 7 - 3 is 7 + 252 + 1 = 260, which
      // leaves 4 and a carry of 1, meaning no borrow.
      case Step::sub_memory: add(255 - x, 1); break;
      case Step::store: t = a; break;
      case Step::add_stored: add(t, 0); break;
      case Step::sub_stored: add(255 - t, 1); break;
      case Step::memory_minus:
        a ^= 255;
        add(x, 1);
        break;
      case Step::add_halve:
      case Step::add_carry_halve: {
        // The sum may need nine bits: 200 + 100 = 300 halves to 150, where the low byte alone, 44,
        // would give 22.
        const int sum = a + x + (step == Step::add_halve ? 0 : carry);
        carry = sum & 1;
        a = (sum >> 1) & 255;
        break;
      }
      case Step::compare_high:
        carry = a >= s.k ? 1 : 0;
        a = carry;
        break;
      case Step::zero: a = 0; break;
    }
  }
  return a;
}

// The lines have to stay together: add_carry_halve has no CLC, so anything placed between them
// that alters the carry would change the result.
std::vector<std::string> sequence_code(const Sequence& s, const std::string& memory, const std::string& stored) {
  std::vector<std::string> code;
  for (const Step step : s.steps) {
    switch (step) {
      case Step::asl: code.push_back("\tASL"); break;
      case Step::lsr: code.push_back("\tLSR"); break;
      case Step::add_memory: code.insert(code.end(), {"\tCLC", "\tADC " + memory}); break;
      case Step::sub_memory: code.insert(code.end(), {"\tSEC", "\tSBC " + memory}); break;
      case Step::store: code.push_back("\tSTA " + stored); break;
      case Step::add_stored: code.insert(code.end(), {"\tCLC", "\tADC " + stored}); break;
      case Step::sub_stored: code.insert(code.end(), {"\tSEC", "\tSBC " + stored}); break;
      case Step::memory_minus: code.insert(code.end(), {"\tEOR #$FF", "\tSEC", "\tADC " + memory}); break;
      case Step::add_halve: code.insert(code.end(), {"\tCLC", "\tADC " + memory, "\tROR"}); break;
      case Step::add_carry_halve: code.insert(code.end(), {"\tADC " + memory, "\tROR"}); break;
      case Step::compare_high:
        code.insert(code.end(), {"\tCMP #" + std::to_string(s.k), "\tLDA #0", "\tROL"});
        break;
      case Step::zero: code.push_back("\tLDA #0"); break;
    }
  }
  return code;
}

}  // namespace vexmor::lower
