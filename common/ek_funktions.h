// Small console and arithmetic helpers shared by the three programs; only clamp_int is used by
// the rules.
#pragma once

#include <string>

namespace ek {

// lo if v < lo, otherwise hi if v > hi, otherwise v.
int clamp_int(int v, int lo, int hi);

// Writes x and its double (wrapping like two's complement) on two flushed lines.
void print_number(int x);

// Writes the single character, no line end.
void print_char(char x);

// Despite its name: the square of x, wrapping like two's complement.
int sqrt(int x);

// The byte value of x minus one: 'b' gives 'a', the byte 0 gives the byte 255.
char shift(char x);

// Increments a (wrapping) and returns 1.
int fn_CtUp(int& a);

// The type's name; defined only for int, char, float, double and bool.
template <typename T>
std::string type_name();

template <>
inline std::string type_name<int>() {
  return "Integer";
}
template <>
inline std::string type_name<char>() {
  return "Char";
}
template <>
inline std::string type_name<float>() {
  return "Float";
}
template <>
inline std::string type_name<double>() {
  return "Double";
}
template <>
inline std::string type_name<bool>() {
  return "Bool";
}

}  // namespace ek
