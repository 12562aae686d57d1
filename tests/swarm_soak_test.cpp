// A long seeded run of the swarm's rules: it grows to a hundred balls and stays there, and the
// invariants hold after every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "ek_game.h"
#include "support/captured_console.h"
#include "support/soak.h"

namespace {

// Red until its first update; then red stays 254 while green falls as blue rises.
bool on_drift_path(const SDL_Color& c) {
  if (c.a != 255) {
    return false;
  }
  if (c.r == 255 && c.g == 0 && c.b == 0) {
    return true;
  }
  return c.r == 254 && c.g >= 1 && c.b >= 1 && c.g + c.b == 255;
}

TEST(SwarmSoak, GrowsToAHundredAndItsInvariantsHoldEveryFrameAcrossTheDeltaRange) {
  captured_console out;
  const long frames = soak_frames();
  std::srand(20261222);
  std::mt19937 deltas(7);
  std::uniform_real_distribution<float> delta_time(0.016F, 0.05F);

  std::vector<ball> balls;
  fill_start_population(balls);
  const ball* const storage = balls.data();
  float fastest = 0;

  for (long frame = 0; frame < frames; ++frame) {
    frame_rules::update_pass(delta_time(deltas), balls);
    ASSERT_LE(balls.size(), max_balls) << "frame " << frame;
    ASSERT_EQ(balls.data(), storage) << "the list moved, frame " << frame;
    for (const ball& b : balls) {
      ASSERT_TRUE(on_drift_path(b.color)) << "frame " << frame;
      ASSERT_EQ(b.rect.w, 20);
      ASSERT_EQ(b.rect.h, 20);
      ASSERT_TRUE(std::isfinite(b.velx) && std::isfinite(b.vely)) << "frame " << frame;
      fastest = std::max({fastest, std::fabs(b.velx), std::fabs(b.vely)});
    }
  }
  EXPECT_EQ(balls.size(), max_balls);
  // Ten at the start and one for each spawn: nothing else made or let go a ball.
  EXPECT_EQ(out.lines_equal_to("Ball gelöscht"), 100);
  RecordProperty("frames", std::to_string(frames));
  RecordProperty("fastest", std::to_string(fastest));
}

}  // namespace
