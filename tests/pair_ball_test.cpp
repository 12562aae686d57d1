#include "ball.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <vector>

#include "support/canvas.h"
#include "support/pair_balls.h"

namespace {

TEST(PairBall, ConstructorsStartRedWithTheirPlaceAndSpeed) {
  const ball standard;
  EXPECT_EQ(standard.rect.x, 20);
  EXPECT_EQ(standard.rect.y, 20);
  EXPECT_FLOAT_EQ(standard.velx, 200.0F);
  EXPECT_FLOAT_EQ(standard.vely, 200.0F);
  const ball placed(-3, 700);
  EXPECT_EQ(placed.GetXPos(), -3);
  EXPECT_EQ(placed.GetYPos(), 700);
  EXPECT_FLOAT_EQ(placed.velx, 200.0F);
  const ball moving(5, 6, -7, 8);
  EXPECT_EQ(moving.rect.w, 20);
  EXPECT_EQ(moving.rect.h, 20);
  EXPECT_FLOAT_EQ(moving.velx, -7.0F);
  EXPECT_FLOAT_EQ(moving.vely, 8.0F);
  // The braces build a temporary list of copies, which lives until the loop ends.
  for (const ball& b : {standard, placed, moving}) {
    EXPECT_EQ(b.color, (SDL_Color{255, 0, 0, 255}));
  }
}

TEST(PairBall, DrawsItsOwnSquareInItsOwnColour) {
  ball b(300, 400, 0, 0);
  b.color = {200, 100, 50, 255};
  // The helper wants 20 * 20 = 400 pixels of this colour within a 20 by 20 box, which only a solid
  // square can give.
  expect_draws_only([&](SDL_Renderer* r) { b.Draw(r); }, {300, 400, 20, 20}, {200, 100, 50, 255});
}

TEST(PairBall, ColourRunsItsCycleOneStepPerUpdateWhateverTheDelta) {
  // Frame 1 jumps from red to yellow; from there each of the four phases takes 253 steps, as one
  // channel runs between 254 and 1. The cycle therefore repeats after 4 * 253 = 1012 frames: 1013
  // equals 1, and 1014 equals 2.
  const struct {
    int frames;
    SDL_Color color;
  } cases[] = {
      {1, {254, 254, 1, 255}},                                 // yellow
      {2, {253, 254, 2, 255}},    {254, {1, 254, 254, 255}},   // cyan
      {255, {1, 253, 254, 255}},  {507, {1, 1, 254, 255}},     // blue
      {508, {2, 1, 253, 255}},    {760, {254, 1, 1, 255}},     // red
      {761, {254, 2, 1, 255}},    {1013, {254, 254, 1, 255}},  // yellow again
      {1014, {253, 254, 2, 255}}, {1266, {1, 254, 254, 255}},
  };
  for (const float delta_time : {0.016F, 0.05F}) {
    for (const auto& c : cases) {
      // A fresh list per case, since the colour carries over between updates. The balls rest 400
      // pixels apart, out of reach of the proximity rule.
      std::vector<ball> list = pair_at(at(300, 300, 0, 0), at(700, 300, 0, 0));
      for (int i = 0; i < c.frames; ++i) {
        list[0].Update(delta_time, list);
      }
      EXPECT_EQ(list[0].color, c.color) << "after " << c.frames << " frames at " << delta_time;
    }
  }
}

TEST(PairBall, EdgesReverseAtEightyPercentAndBounceAgainWhileStillBeyond) {
  // A 20-pixel ball in a 1024 by 768 window has its last inside place at x = 1004, y = 748.
  // "Right" goes 1000 + 200 * 0.05 = 1010, which is beyond, so 200 becomes -160. "StillBeyond"
  // goes 1010 - 2.56 = 1007.44, stored as 1007 and still beyond, so -160 becomes 128. The place
  // itself is not pulled back to the bound.
  const struct {
    const char* name = "";
    ball start;
    float delta_time = 0;
    int x = 0, y = 0;
    float vx = 0, vy = 0;
  } cases[] = {
      {"Right", at(1000, 300, 200, 0), 0.05F, 1010, 300, -160, 0},
      {"Left", at(2, 300, -200, 0), 0.05F, -8, 300, 160, 0},
      {"Bottom", at(300, 740, 0, 300), 0.05F, 300, 755, 0, -240},
      {"Top", at(300, 3, 0, -300), 0.05F, 300, -12, 0, 240},
      {"Corner", at(1000, 740, 200, 300), 0.05F, 1010, 755, -160, -240},
      // Stepped back less than it overshot: bounced again, to 128.
      {"StillBeyond", at(1010, 300, -160, 0), 0.016F, 1007, 300, 128, 0},
      // Inside: moved, not bounced.
      {"Inside", at(500, 300, 200, 300), 0.05F, 510, 315, 200, 300},
      // On the bounds the shared rule sees no hit; the pair must not add one of its own. Slow
      // speeds keep the ball where it is.
      {"OnTheBound", at(1004, 748, 10, 10), 0.016F, 1004, 748, 10, 10},
      {"OnLeftAndTopBound", at(0, 0, -10, -10), 0.016F, 0, 0, -10, -10},
  };
  for (const auto& c : cases) {
    // The second ball is parked well over 50 pixels from every case's path, so a sign change can
    // come only from an edge.
    std::vector<ball> list = pair_at(c.start, at(500, 100, 0, 0));
    list[0].Update(c.delta_time, list);
    EXPECT_EQ(list[0].rect.x, c.x) << c.name;
    EXPECT_EQ(list[0].rect.y, c.y) << c.name;
    EXPECT_FLOAT_EQ(list[0].velx, c.vx) << c.name;
    EXPECT_FLOAT_EQ(list[0].vely, c.vy) << c.name;
  }
}

TEST(PairBall, ProximityReversesBothBallsAtFiftyPixelsOrLess) {
  // The limit is inclusive and compares true distance: 35,35 gives 2450, within 50 squared = 2500,
  // while 36,36 gives 2592 and is outside.
  const struct {
    int dx = 0, dy = 0;
    bool reverses = false;
    float edge = 1;  // what an edge bounce of the second ball makes of its x velocity
  } cases[] = {{50, 0, true},
               {30, 40, true},
               {0, -50, true},
               {0, 0, true},
               {51, 0, false},
               {36, 36, false},
               {35, 35, true},
               // In int arithmetic 65536 squared wraps to 0, which would read as touching.
               // ... and the second ball lies beyond the right edge: bounced, not reversed.
               {65536, 0, false, -0.8F}};
  for (const auto& c : cases) {
    // Four different speeds would expose a swap in place of a reversal. All are too slow to cover
    // a pixel in 0.016 s, so the tested offset is still exact when the rule runs.
    std::vector<ball> list = pair_at(at(300, 300, 1, 2), at(300 + c.dx, 300 + c.dy, 3, 4));
    list[1].Update(0.016F, list);  // whichever ball updates, the rule acts on elements 0 and 1
    const float sign = c.reverses ? -1.0F : 1.0F;
    EXPECT_FLOAT_EQ(list[0].velx, sign * 1) << c.dx << "," << c.dy;
    EXPECT_FLOAT_EQ(list[0].vely, sign * 2) << c.dx << "," << c.dy;
    // In the 65536 case the sign stays +1 and the edge alone acts: 3 * -0.8 = -2.4.
    EXPECT_FLOAT_EQ(list[1].velx, sign * 3 * c.edge) << c.dx << "," << c.dy;
    EXPECT_FLOAT_EQ(list[1].vely, sign * 4) << c.dx << "," << c.dy;
  }
}

}  // namespace
