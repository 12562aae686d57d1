// The swarm's random ball as its four draws make it, so that tests expect what the draws give.
#pragma once

#include <gtest/gtest.h>

#include "ball.h"
#include "color.h"

// Four draws taken in the order a, b, c, d: the ball lies at (d % 1024, c % 768) and moves at
// (b % 200 - 100, a % 200 - 100) pixels per second.
struct drawn_ball {
  int x, y;
  float velx, vely;
};

inline drawn_ball ball_from_draws(const int* draws) {
  const int a = draws[0];
  const int b = draws[1];
  const int c = draws[2];
  const int d = draws[3];
  return {d % 1024, c % 768, static_cast<float>(b % 200 - 100), static_cast<float>(a % 200 - 100)};
}

// The ball is the one the four draws from `draws` on make, a new one: red.
inline void expect_random_ball(const ball& actual, const int* draws) {
  const drawn_ball expected = ball_from_draws(draws);
  EXPECT_EQ(actual.rect.x, expected.x);
  EXPECT_EQ(actual.rect.y, expected.y);
  EXPECT_FLOAT_EQ(actual.velx, expected.velx);
  EXPECT_FLOAT_EQ(actual.vely, expected.vely);
  EXPECT_EQ(actual.color, (SDL_Color{255, 0, 0, 255}));
}
