/*
 * Prints through the console helpers and does integer arithmetic that wraps by going through
 * unsigned.
 */
#include "ek_funktions.h"

#include <string>

#include "standard_streams.h"

namespace ek {

int clamp_int(int v, int lo, int hi) {
  if (v < lo) {
    return lo;
  }
  if (v > hi) {
    return hi;
  }
  return v;
}

// Signed overflow is undefined in C++; unsigned arithmetic gives the two's-complement wrap.
static int wrapping_multiply(int a, int b) {
  // Doubling 2147483647 gives 4294967294 unsigned, which converts to -2.
  return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b));
}

void print_number(int x) {
  write_line("Die Zahl ist: " + std::to_string(x));
  write_line("Das doppelte der Zahl ist: " + std::to_string(wrapping_multiply(2, x)));
}

void print_char(char x) {
  // The explicit length of 1 replaces a terminator, so a zero byte is written too.
  write_text(std::string_view(&x, 1));
}

int sqrt(int x) {
  return wrapping_multiply(x, x);
}

char shift(char x) {
  return static_cast<char>(static_cast<unsigned char>(x) - 1);
}

int fn_CtUp(int& a) {
  a = static_cast<int>(static_cast<unsigned>(a) + 1U);
  return 1;
}

}  // namespace ek
