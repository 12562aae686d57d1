// Where kippelfeld's paddle and ball are drawn in a captured frame.
#pragma once

#include <chrono>
#include <optional>

#include "x_harness.h"

namespace e2e {

inline constexpr rgb white{255, 255, 255};

struct point {
  int x = -1;
  int y = -1;
};

// The top-left corner of the ball as drawn (7 pixels up and left of its centre): the first white
// pixel between the walls, right of the paddle's column.
inline std::optional<point> ball_corner(const image& shot) {
  for (int y = 15; y < 753; ++y) {
    for (int x = 25; x < 1009; ++x) {
      if (shot.at(x, y) == white) {
        return point{x, y};
      }
    }
  }
  return std::nullopt;
}

// The top row of the paddle, in its column x 10..24 between the walls; -1 if none is drawn.
inline int paddle_top(const image& shot) {
  for (int y = 15; y < 753; ++y) {
    if (shot.at(17, y) == white) {
      return y;
    }
  }
  return -1;
}

// How long the game has left at least, from where the ball is drawn: it runs left at 200 px/s
// and the game ends when its centre reaches x 0. Two frames' moves (at most 10 px each) are
// taken off, for frames drawn since the shot.
inline std::optional<std::chrono::milliseconds> time_left(const image& shot) {
  const auto ball = ball_corner(shot);
  if (!ball) {
    return std::nullopt;
  }
  return std::chrono::milliseconds((ball->x + 7 - 20) * 1000 / 200);
}

}  // namespace e2e
