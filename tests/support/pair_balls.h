// Pair balls placed and moving as a case needs them, alone or as the pair's list.
#pragma once

#include <vector>

#include "ball.h"

inline ball at(int x, int y, float vx, float vy) {
  ball b(x, y);
  b.velx = vx;
  b.vely = vy;
  return b;
}

// The pair's list with two balls; only their places and speeds matter here.
inline std::vector<ball> pair_at(ball first, ball second) {
  return {first, second};
}
