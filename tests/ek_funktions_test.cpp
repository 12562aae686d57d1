/*
 * Checks small integer, character and console functions at their edges as well as at ordinary
 * values. Printed text goes to a captured_console that is alive around the calls and is compared
 * whole, line ends included; other results are compared as return values or through the variable
 * they change. No test shares state with another, so order does not matter.
 */
#include "ek_funktions.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/captured_console.h"

namespace {

struct clamp_case {
  int v, lo, hi, expected;
};

TEST(ClampInt, LowerBoundFirstThenUpper) {
  // In the case 5 with bounds 10 and 0 the value breaks both: testing the upper bound first would
  // give 0 instead of 10.
  const clamp_case cases[] = {
      {255, 1, 254, 254},
      {0, 1, 254, 1},
      {17, 1, 254, 17},
      {1, 1, 254, 1},
      {254, 1, 254, 254},
      {-5, -3, 3, -3},
      {INT_MIN, 0, 9, 0},
      {INT_MAX, 0, 9, 9},
      // An empty range shows the order of the tests: the lower bound wins.
      {5, 10, 0, 10},
      {-1, 10, 0, 10},
  };
  for (const clamp_case& c : cases) {
    EXPECT_EQ(ek::clamp_int(c.v, c.lo, c.hi), c.expected)
        << "clamp_int(" << c.v << ", " << c.lo << ", " << c.hi << ")";
  }
}

TEST(PrintNumber, WritesTheNumberAndItsDouble) {
  const struct {
    int x;
    const char* text;
  } cases[] = {
      {21, "Die Zahl ist: 21\nDas doppelte der Zahl ist: 42\n"},
      {-7, "Die Zahl ist: -7\nDas doppelte der Zahl ist: -14\n"},
      // The doubling wraps like two's complement instead of being undefined.
      {INT_MAX, "Die Zahl ist: 2147483647\nDas doppelte der Zahl ist: -2\n"},
      {INT_MIN, "Die Zahl ist: -2147483648\nDas doppelte der Zahl ist: 0\n"},
  };
  for (const auto& c : cases) {
    captured_console out;
    ek::print_number(c.x);
    EXPECT_EQ(out.str(), c.text);
  }
}

TEST(PrintChar, WritesOneCharacterWithoutLineEnd) {
  captured_console out;
  ek::print_char('x');
  ek::print_char('\0');
  // The length 2 is needed: built from the literal alone, the string would end at the NUL and hold
  // only "x".
  EXPECT_EQ(out.str(), std::string("x\0", 2));
}

TEST(Sqrt, IsTheSquareWrappingOnOverflow) {
  // 46341 is the first value whose square overflows: 2147488281 - 2^32 = -2147479015. The squares
  // of 65536 and INT_MIN are multiples of 2^32, which leaves 0.
  const struct {
    int x, expected;
  } cases[] = {{-3, 9}, {0, 0}, {12, 144}, {46341, -2147479015}, {INT_MIN, 0}, {65536, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ek::sqrt(c.x), c.expected) << "sqrt(" << c.x << ")";
  }
}

TEST(Shift, StepsTheByteDownAndWrapsAtZero) {
  EXPECT_EQ(ek::shift('b'), 'a');
  EXPECT_EQ(ek::shift('\x01'), '\0');
  // The cast makes the expected byte the same whether char is signed or not.
  EXPECT_EQ(static_cast<unsigned char>(ek::shift('\0')), 255);
  EXPECT_EQ(static_cast<unsigned char>(ek::shift('\x80')), 127);
}

TEST(FnCtUp, IncrementsAndReturnsOne) {
  const struct { int before, after; } cases[] = {{0, 1}, {-1, 0}, {41, 42}, {INT_MAX, INT_MIN}};
  for (const auto& c : cases) {
    int a = c.before;
    EXPECT_EQ(ek::fn_CtUp(a), 1);
    EXPECT_EQ(a, c.after);
  }
}

TEST(TypeName, NamesTheFiveTypes) {
  EXPECT_EQ(ek::type_name<int>(), "Integer");
  EXPECT_EQ(ek::type_name<char>(), "Char");
  EXPECT_EQ(ek::type_name<float>(), "Float");
  EXPECT_EQ(ek::type_name<double>(), "Double");
  EXPECT_EQ(ek::type_name<bool>(), "Bool");
}

}  // namespace
