// A long run of the pair's rules under random steering, checking the invariants every frame.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "ek_game.h"
#include "support/soak.h"

namespace {

// The four phases of the cycle after the first frame, plus the red a new ball starts with.
bool on_cycle(const SDL_Color& c) {
  // Full opacity is part of the rule, so a colour that fits a phase but has lost alpha still
  // fails.
  if (c.a != 255) {
    return false;
  }
  const bool start = c.r == 255 && c.g == 0 && c.b == 0;
  // Two channels trade places while the third stays put. For example (200, 254, 55) sums to 255
  // and lies between yellow (254, 254, 1) and cyan (1, 254, 254).
  const bool yellow_to_cyan = c.g == 254 && c.r + c.b == 255;
  const bool cyan_to_blue = c.r == 1 && c.b == 254;
  const bool blue_to_red = c.g == 1 && c.r + c.b == 255;
  const bool red_to_yellow = c.r == 254 && c.b == 1;
  return start || yellow_to_cyan || cyan_to_blue || blue_to_red || red_to_yellow;
}

TEST(PairSoak, InvariantsHoldUnderRandomSteering) {
  const long frames = soak_frames();
  // The fixed seed makes a failing frame number reproducible.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> delta_time(0.016F, 0.05F);
  std::bernoulli_distribution held(0.2);
  const SDL_Scancode steering[] = {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D};

  std::vector<ball> balls;
  frame_rules::populate(balls);
  // Zeroed once, so every key outside the four steering ones stays released for the whole run.
  std::array<Uint8, SDL_NUM_SCANCODES> keys{};
  for (long frame = 0; frame < frames; ++frame) {
    for (const SDL_Scancode key : steering) {
      keys[key] = held(random) ? 1 : 0;
    }
    bool running = true;
    frame_rules::apply_key_rules(keys.data(), balls, running);
    ASSERT_TRUE(running);
    frame_rules::update_pass(delta_time(random), balls);

    // The count comes first because the checks below index both balls.
    ASSERT_EQ(balls.size(), 2U);
    ASSERT_TRUE(on_cycle(balls[0].color)) << "frame " << frame;
    // Equal channels extend the phase check on the first ball to the second.
    ASSERT_EQ(balls[0].color.r, balls[1].color.r);
    ASSERT_EQ(balls[0].color.g, balls[1].color.g);
    ASSERT_EQ(balls[0].color.b, balls[1].color.b);
    for (const ball& b : balls) {
      ASSERT_EQ(b.rect.w, 20);
      ASSERT_EQ(b.rect.h, 20);
      ASSERT_TRUE(std::isfinite(b.velx) && std::isfinite(b.vely)) << "frame " << frame;
    }
  }
}

}  // namespace
