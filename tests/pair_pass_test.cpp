// The pair program's part of the frame: its start, its keys and its update pass.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <vector>

#include "ek_game.h"
#include "support/color.h"
#include "support/pair_balls.h"

namespace {

TEST(PairPass, ACloseFrameReversesTwiceAndTheSecondBallMovesReversed) {
  // The balls stay within 50 px throughout the pass: 25 px apart once ball 0 has moved to 305, 20
  // px once ball 1 has moved to 325.
  std::vector<ball> list = pair_at(at(300, 300, 100, 0), at(330, 300, 100, 0));
  frame_rules::update_pass(0.05F, list);
  // Ball 0 moved right by 5 with +100, then the rule fired; ball 1 moved left by 5 with -100,
  // then the rule fired again and undid the reversal.
  EXPECT_EQ(list[0].rect.x, 305);
  // Two reversals cancel in the speeds below, so only this position, 325 rather than 335, shows
  // that the first came before ball 1 moved.
  EXPECT_EQ(list[1].rect.x, 325);
  EXPECT_FLOAT_EQ(list[0].velx, 100.0F);
  EXPECT_FLOAT_EQ(list[1].velx, 100.0F);
}

TEST(PairPass, StartsWithBallZeroDriftingDownAndBallOneRunningRight) {
  std::vector<ball> list;
  frame_rules::populate(list);
  const struct {
    int x, y;
    float vx, vy;
  } expected[] = {{500, 400, 0, 10}, {500, 500, 200, 0}};
  // Must stop the test on a mismatch: the loop indexes expected by the list's size, and a longer
  // list would read past its end.
  ASSERT_EQ(list.size(), std::size(expected));
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].rect.x, expected[i].x) << "ball " << i;
    EXPECT_EQ(list[i].rect.y, expected[i].y) << "ball " << i;
    EXPECT_FLOAT_EQ(list[i].velx, expected[i].vx) << "ball " << i;
    EXPECT_FLOAT_EQ(list[i].vely, expected[i].vy) << "ball " << i;
  }
}

TEST(PairPass, WithoutInputBallZeroStaysAndBallOneBouncesOffTheRight) {
  std::vector<ball> list;
  frame_rules::populate(list);
  ASSERT_EQ(list.size(), 2U);
  EXPECT_EQ(list[0].rect.y, 400);
  bool bounced = false;
  for (int frame = 0; frame < 400; ++frame) {
    // Ball 0 drifts 10 * 0.016 = 0.16 px a frame, which whole-pixel positions drop, so it stays at
    // 400. Ball 1 keeps at least 100 px away, so the proximity rule does not fire.
    frame_rules::update_pass(0.016F, list);
    ASSERT_EQ(list[0].rect.x, 500);
    ASSERT_EQ(list[0].rect.y, 400);
    ASSERT_EQ(list[1].rect.y, 500);
    ASSERT_EQ(list[0].color, list[1].color);
    bounced = bounced || list[1].velx < 0;
  }
  EXPECT_TRUE(bounced);
  // One bounce at 80 percent turns 200 into -160; a second would leave 128.
  EXPECT_FLOAT_EQ(list[1].velx, -160.0F);
}

TEST(PairKeys, EachHeldKeyActsOncePerFrameInTheTableOrder) {
  const struct {
    const char* name;
    std::vector<SDL_Scancode> held;
    // Changes to ball 0's speed, not final speeds; opposite keys held together add up to 0.
    float dvx, dvy;
    bool running;
  } cases[] = {
      {"None", {}, 0, 0, true},
      {"S", {SDL_SCANCODE_S}, 0, 10, true},
      {"W", {SDL_SCANCODE_W}, 0, -10, true},
      {"D", {SDL_SCANCODE_D}, 10, 0, true},
      {"A", {SDL_SCANCODE_A}, -10, 0, true},
      {"SAndW", {SDL_SCANCODE_S, SDL_SCANCODE_W}, 0, 0, true},
      {"DAndA", {SDL_SCANCODE_D, SDL_SCANCODE_A}, 0, 0, true},
      {"DAndS", {SDL_SCANCODE_D, SDL_SCANCODE_S}, 10, 10, true},
      {"Escape", {SDL_SCANCODE_ESCAPE}, 0, 0, false},
      {"EscapeAndD", {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_D}, 10, 0, false},
      {"Other", {SDL_SCANCODE_Q, SDL_SCANCODE_UP, SDL_SCANCODE_SPACE}, 0, 0, true},
  };
  for (const auto& c : cases) {
    std::array<Uint8, SDL_NUM_SCANCODES> keys{};
    for (const SDL_Scancode key : c.held) {
      keys[key] = 1;
    }
    // Ball 0 starts with nonzero speeds, so a rule that set them instead of adding to them would
    // fail.
    std::vector<ball> list = pair_at(at(500, 400, 0.5F, 10), at(500, 500, 200, 0));
    bool running = true;
    frame_rules::apply_key_rules(keys.data(), list, running);
    EXPECT_FLOAT_EQ(list[0].velx, 0.5F + c.dvx) << c.name;
    EXPECT_FLOAT_EQ(list[0].vely, 10.0F + c.dvy) << c.name;
    EXPECT_EQ(running, c.running) << c.name;
    EXPECT_FLOAT_EQ(list[1].velx, 200.0F) << c.name;  // only ball 0 is steered
  }
}

TEST(PairKeys, HoldingAccumulatesEveryFrame) {
  std::array<Uint8, SDL_NUM_SCANCODES> keys{};
  keys[SDL_SCANCODE_D] = 1;
  std::vector<ball> list = pair_at(at(500, 400, 0, 10), at(500, 500, 200, 0));
  bool running = true;
  for (int frame = 0; frame < 60; ++frame) {
    // No frame time is passed in, so steering depends on the number of frames: 60 calls at 10 each
    // give 600, with no cap on the way.
    frame_rules::apply_key_rules(keys.data(), list, running);
  }
  EXPECT_FLOAT_EQ(list[0].velx, 600.0F);
}

}  // namespace
