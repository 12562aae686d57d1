// Lets tests compare and print SDL colours.
#pragma once

#include <SDL.h>

#include <ostream>

inline bool operator==(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Streams print Uint8 as a character: without int{}, a channel of 65 would show as A.
inline std::ostream& operator<<(std::ostream& out, const SDL_Color& c) {
  return out << '(' << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ')';
}
