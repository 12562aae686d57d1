#include "ball_steps.h"

#include <gtest/gtest.h>

#include "support/canvas.h"

namespace {

// Where a ball lies after its move, and which edges that is beyond.
TEST(BallSteps, BeyondAnEdgeOnlyPastTheLastPlaceFullyInside) {
  const struct {
    const char* name;
    int x, y;
    bool side, top_or_bottom;
  } cases[] = {
      {"Right", 1025, 300, true, false},
      {"Left", -15, 300, true, false},
      {"Bottom", 500, 765, false, true},
      {"Top", 500, -15, false, true},
      // On the bounds themselves nothing counts as a hit, nor a pixel inside; a pixel beyond does.
      {"OnRightAndBottomBound", 1004, 748, false, false},
      {"OnLeftAndTopBound", 0, 0, false, false},
      {"PixelInsideRightAndBottom", 1003, 747, false, false},
      {"PixelInsideLeftAndTop", 1, 1, false, false},
      {"PixelBeyondRightAndBottom", 1005, 749, true, true},
      {"PixelBeyondLeftAndTop", -1, -1, true, true},
  };
  for (const auto& c : cases) {
    const SDL_Rect rect{c.x, c.y, 20, 20};
    EXPECT_EQ(ek::beyond_side(rect), c.side) << c.name;
    EXPECT_EQ(ek::beyond_top_or_bottom(rect), c.top_or_bottom) << c.name;
  }
}

// Moves in whole pixels: each coordinate truncates toward zero after the float step.
TEST(BallSteps, MoveTruncatesEachCoordinateTowardZero) {
  const struct {
    int from;
    float velocity;
    int to;
  } cases[] = {
      {100, 10, 100},               // 100.16: lost
      {100, -10, 99},               // 99.84: one whole pixel
      {0, 10, 0},     {0, -10, 0},  // at 0 both are lost
      {-5, 10, -4},                 // -4.84: one whole pixel
      {-5, -10, -5},                // -5.16: lost
      {100, 70, 101},               // 101.12
  };
  for (const auto& c : cases) {
    SDL_Rect along_x{c.from, 300, 20, 20};
    ek::move_truncated(along_x, c.velocity, 0, 0.016F);
    EXPECT_EQ(along_x.x, c.to) << "x " << c.from << " velx " << c.velocity;
    EXPECT_EQ(along_x.y, 300);
    SDL_Rect along_y{300, c.from, 20, 20};
    ek::move_truncated(along_y, 0, c.velocity, 0.016F);
    EXPECT_EQ(along_y.y, c.to) << "y " << c.from << " vely " << c.velocity;
    EXPECT_EQ(along_y.x, 300);
  }
}

TEST(BallSteps, FillSquareDrawsTheRectInItsColourClippedByTheWindow) {
  const SDL_Color red{255, 0, 0, 255};
  const struct {
    SDL_Rect rect;
    SDL_Color color;
    SDL_Rect visible;
  } cases[] = {
      {{100, 200, 20, 20}, red, {100, 200, 20, 20}},
      {{0, 0, 20, 20}, red, {0, 0, 20, 20}},
      {{-5, -15, 20, 20}, red, {0, 0, 15, 5}},
      {{1014, 758, 20, 20}, red, {1014, 758, 10, 10}},
      {{2000, -300, 20, 20}, red, {0, 0, 0, 0}},  // wholly outside: nothing drawn, no crash
      {{40, 50, 30, 10}, red, {40, 50, 30, 10}},  // the rect's own size
      // Every channel different, so that no two can trade places unseen.
      {{300, 300, 20, 20}, {200, 100, 50, 255}, {300, 300, 20, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "rect at " << c.rect.x << "," << c.rect.y);
    expect_draws_only([&](SDL_Renderer* r) { ek::fill_square(r, c.rect, c.color); }, c.visible,
                      c.color);
  }
}

}  // namespace
