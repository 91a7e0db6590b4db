// The build's * and / run in Stella: by every constant 0-255 on every byte,
// and by variables, each result folded into a checksum the test works out
// from the arithmetic itself (the product mod 256, the quotient rounded
// down, 255 for a division by 0).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "harness/stella_run.h"

namespace fs = std::filesystem;
using vexmor::emulator::run_program;
using vexmor::emulator::RunRequest;

namespace {

bool on_path(const std::string& tool) {
  const char* path = std::getenv("PATH");
  for (std::string rest = path ? path : ""; !rest.empty();) {
    const auto colon = rest.find(':');
    const fs::path dir = rest.substr(0, colon);
    if (fs::exists(dir / tool)) return true;
    rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
  }
  return false;
}

struct Checksum {
  int s = 0, t = 0;
  void add(int a) {
    s ^= a & 255;
    t = (t + s) & 255;
  }
};

// The checksum lines after a line that set a: the same fold in BASIC.
constexpr const char* kFold = " : s = s ^ a : t = t + s\n";

class Arithmetic : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!on_path("stella") || !on_path("dasm")) GTEST_SKIP() << "stella or dasm is not installed";
    // One folder a test and a process: two build trees may run the tests at once.
    dir_ = fs::temp_directory_path() /
           ("vexmor_arithmetic_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs `body` once for every x from 0 to 255, then checks u (the end was
  // reached) and the checksum s, t.
  void run(const std::string& name, const std::string& body, int frames, const Checksum& expected) {
    const std::string source = "   x = 0 : s = 0 : t = 0 : u = 0 : w = 0\n" + body +
                               "   u = 1\n99 drawscreen\n   goto 99\n";
    const fs::path file = dir_ / (name + ".bas");
    std::ofstream(file) << source;
    RunRequest request;
    request.source = file.string();
    request.frames = frames;
    request.work_dir = (dir_ / name).string();
    const auto result = run_program(request);
    ASSERT_TRUE(result.ok) << name << ": " << result.error << result.build_report;
    EXPECT_EQ(result.value("u"), 1) << name << ": the loops did not end";
    EXPECT_EQ(result.value("s"), expected.s) << name;
    EXPECT_EQ(result.value("t"), expected.t) << name;
  }

  fs::path dir_;
};

// Each constant on every byte, read where it lies (x) and computed first
// ((x ^ 0), kept in a temporary): the two ways a sequence finds its operand.
TEST_F(Arithmetic, EveryConstantOnEveryByte) {
  constexpr int kChunk = 64;
  for (const char op : {'*', '/'}) {
    for (int first = op == '/' ? 1 : 0; first < 256; first += kChunk) {
      std::string body = "10 rem\n";
      Checksum sum;
      for (int x = 0; x < 256; ++x) {
        for (int k = first; k < first + kChunk && k < 256; ++k) sum.add(op == '*' ? x * k : x / k);
      }
      for (int k = first; k < first + kChunk && k < 256; ++k) {
        const std::string left = k % 2 ? "x" : "(x ^ 0)";
        body += "   a = " + left + " " + op + " " + std::to_string(k) + kFold;
      }
      body += "   x = x + 1\n   if x <> 0 then 10\n";
      run(std::string(op == '*' ? "times_" : "by_") + std::to_string(first), body, 90, sum);
    }
  }
}

// The kernel's routines: every y with twenty values of x, 0 included.
TEST_F(Arithmetic, ByEveryVariable) {
  Checksum sum;
  for (int x = 0, n = 0; n < 20; ++n, x = (x + 13) & 255) {
    for (int y = 0; y < 256; ++y) {
      sum.add(x * y);
      sum.add(y == 0 ? 255 : x / y);
      sum.add((x + 1) * (y ^ 0));
    }
  }
  const std::string body =
      "10 y = 0\n"
      "20 a = x * y" + std::string(kFold) +
      "   a = x / y" + kFold +
      "   a = (x + 1) * (y ^ 0)" + kFold +
      "   y = y + 1\n   if y <> 0 then 20\n"
      "   x = x + 13 : w = w + 1\n   if w < 20 then 10\n";
  run("variables", body, 300, sum);
}

int apply(char op, int l, int r) {
  switch (op) {
    case '+': return (l + r) & 255;
    case '-': return (l - r) & 255;
    case '*': return (l * r) & 255;
    case '/': return r == 0 ? 255 : l / r;
    case '&': return l & r;
    case '|': return l | r;
    default: return l ^ r;
  }
}

// A chain of values and operators without parentheses, worked out level by
// level (* / first, then + -, &, ^ and | last), each level left to right.
int chain_value(std::vector<int> values, std::string ops) {
  for (const std::string_view level : {"*/", "+-", "&", "^", "|"}) {
    for (std::size_t i = 0; i < ops.size();) {
      if (level.find(ops[i]) == std::string_view::npos) {
        ++i;
        continue;
      }
      values[i] = apply(ops[i], values[i], values[i + 1]);
      values.erase(values.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      ops.erase(i, 1);
    }
  }
  return values[0];
}

// A random expression of at most 8 operators, and its value worked out
// here: the code for every shape of operands (plain, computed, in
// temporaries, by the kernel's routines) against plain arithmetic. make()
// parenthesises every operation; chain() writes runs of operators of
// mixed precedence without parentheses, with parenthesised runs inside.
struct RandomExpression {
  std::mt19937& random;
  const int* values;  // of a to h
  int operators = 0;

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

  std::string atom(int& value, bool& constant) {
    if (pick(2) == 0) {
      value = pick(256);
      constant = true;
      return std::to_string(value);
    }
    const int v = pick(8);
    value = values[v];
    constant = false;
    return std::string(1, static_cast<char>('a' + v));
  }

  // Two to five operands; one in four is itself a chain, in parentheses.
  std::string chain(int depth, int& value, bool& constant) {
    std::vector<int> operands;
    std::string ops, text;
    constant = true;
    const int length = 2 + pick(4);
    for (int k = 0; k < length; ++k) {
      if (k > 0) {
        if (operators == 8) break;
        ++operators;
        ops += "+-*/&|^"[pick(7)];
        text += std::string(" ") + ops.back() + " ";
      }
      int v = 0;
      bool c = false;
      std::string operand;
      if (depth > 1 && operators < 7 && pick(4) == 0) {
        operand = "(" + chain(depth - 1, v, c) + ")";
      } else {
        operand = atom(v, c);
      }
      if (k > 0 && ops.back() == '/' && c && v == 0) {  // a constant 0 divisor is an error of the program
        operand = "1";
        v = 1;
      }
      text += operand;
      operands.push_back(v);
      constant = constant && c;
    }
    value = chain_value(operands, ops);
    return text;
  }

  // Text and value; `constant` says whether no variable stands in it.
  std::string make(int depth, int& value, bool& constant) {
    if (depth == 0 || operators == 8 || pick(3) == 0) return atom(value, constant);
    ++operators;
    const char op = "+-*/&|^"[pick(7)];
    int l = 0, r = 0;
    bool lc = false, rc = false;
    const std::string left = make(depth - 1, l, lc);
    std::string right = make(depth - 1, r, rc);
    const bool divides_by_zero = op == '/' && r == 0;
    if (divides_by_zero && rc) {  // a constant 0 divisor is an error of the program
      right = "1";
      r = 1;
    }
    value = apply(op, l, r);
    constant = lc && rc;
    return "(" + left + " " + op + " " + right + ")";
  }
};

// Eight programs of ten expressions each, made by `make` (text and value
// from a fresh generator), run together in Stella.
void run_random(const fs::path& dir, std::uint32_t seed, const std::string& name,
                const std::function<std::string(RandomExpression&, int&)>& make) {
  std::mt19937 random(seed);
  const int values[8] = {0, 1, 7, 128, 200, 255, 13, 64};
  for (int program = 0; program < 8; ++program) {
    std::string body = "   a = 0 : b = 1 : c = 7 : d = 128 : e = 200 : f = 255 : g = 13 : h = 64\n";
    std::vector<std::pair<char, int>> expected;
    for (char target = 'i'; target <= 'r'; ++target) {
      RandomExpression gen{random, values};
      int value = 0;
      const std::string text = make(gen, value);
      body += std::string("   ") + target + " = " + text + "\n";
      expected.emplace_back(target, value);
    }
    const fs::path file = dir / (name + std::to_string(program) + ".bas");
    std::ofstream(file) << body << "99 drawscreen\n   goto 99\n";
    RunRequest request;
    request.source = file.string();
    request.frames = 10;
    request.work_dir = (dir / (name + std::to_string(program))).string();
    const auto result = run_program(request);
    ASSERT_TRUE(result.ok) << result.error << result.build_report << body;
    for (const auto& [target, value] : expected) {
      EXPECT_EQ(result.value(std::string(1, target)), value) << target << " in\n" << body;
    }
  }
}

TEST_F(Arithmetic, RandomExpressions) {
  run_random(dir_, 2028, "random", [](RandomExpression& gen, int& value) {
    bool constant = false;
    return gen.make(4, value, constant);
  });
}

// Precedence and order: `a - b * c ^ d | e & f` and the like, unparenthesised.
TEST_F(Arithmetic, RandomMixedPrecedence) {
  run_random(dir_, 2029, "mixed", [](RandomExpression& gen, int& value) {
    bool constant = false;
    return gen.chain(3, value, constant);
  });
}

}  // namespace
