#include "Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>

#include "support/canvas.h"

namespace {

using paddle_game::step;

// The whole state a step works on, set to a running game with the ball mid-field and heading down
// and left. A test overwrites just the members it cares about, then calls run and reads the
// results from the same members.
struct frame {
  Vector2 paddle{10.0F, 384.0F};
  Vector2 ball{512.0F, 384.0F};
  Vector2 velocity{-200.0F, 235.0F};
  bool running = true;

  // Direction is -1 for up, 1 for down and 0 for no input. The state carries over, so repeated
  // calls play consecutive frames.
  void run(float delta_time, int direction = 0) {
    step(delta_time, direction, paddle, ball, velocity, running);
  }
};

// At 0.05 s a move is 300 * 0.05 = 15 px. The stops are 65 (15 px of wall plus half the paddle's
// 100) and 703 (768 - 15 - 50). From 70 upwards the move gives 55, which is brought back to 65.
TEST(PaddleGame, PaddleMovesAtThreeHundredAndStopsAtTheWalls) {
  const struct {
    float start;
    int direction;
    float expected;
  } cases[] = {
      {384, -1, 369},
      {384, 1, 399},
      {70, -1, 65},
      {66, -1, 65},
      {700, 1, 703},
      {702, 1, 703},
      // Arriving exactly at a stop, within a pixel short of it, a pixel past it.
      {80, -1, 65},
      {80.5, -1, 65.5},
      {79, -1, 65},
      {688, 1, 703},
      {687.5, 1, 702.5},
      {689, 1, 703},
      {384, 0, 384},
      // Without input the clamp is not even looked at.
      {30, 0, 30},
      {750, 0, 750},
  };
  for (const auto& c : cases) {
    frame f;
    f.paddle.y = c.start;
    f.run(0.05F, c.direction);
    EXPECT_FLOAT_EQ(f.paddle.y, c.expected) << c.start << " dir " << c.direction;
  }
}

TEST(PaddleGame, BallReflectsOffThePaddleOnlyInsideItsFivePixelWindow) {
  const struct {
    const char* name = "";
    float x = 0, vx = 0, y = 0, delta_time = 0;
    bool reflected = false;
    bool running = true;
    // Where the paddle's centre starts and where it moves in the frame: the contact is with
    // the paddle where its move took it.
    float paddle_y = 384;
    int direction = 0;
  } cases[] = {
      {"ArrivesAt25", 30, -200, 384, 0.025F, true, true},
      {"ArrivesAt20", 30, -200, 384, 0.05F, true, true},
      {"ArrivesAt24", 29, -200, 384, 0.025F, true, true},
      {"ArrivesAt21", 31, -200, 384, 0.05F, true, true},
      {"ArrivesAt26", 31, -200, 384, 0.025F, false, true},
      {"ArrivesAt19", 24, -200, 384, 0.025F, false, true},
      // A long step over the whole window, in line (the next test has the long steps).
      {"StepsOverTheWindow", 26, -200, 384, 0.05F, true, true},  // from 26 to 16
      {"FastFrameStepsOver", 30, -300, 384, 0.05F, true, true},  // from 30 to 15
      {"EdgeOfThePaddle", 30, -200, 434, 0.05F, true, true},     // 50 px from the centre
      {"FiftyOnePixelsOff", 30, -200, 435, 0.05F, false, true},
      {"MovingAway", 20, 100, 384, 0.02F, false, true},
      {"ReachesZero", 10, -200, 384, 0.05F, false, false},
      {"StopsAPixelShortOfZero", 11, -200, 384, 0.05F, false, true},
      {"PastTheLeftEdge", 5, -200, 600, 0.05F, false, false},
      // The paddle moves 15 px in the frame, from 60 px off to 45 or from 40 px off to 55.
      {"PaddleMovesUpIntoLine", 30, -200, 384, 0.05F, true, true, 444, -1},
      {"PaddleMovesDownIntoLine", 30, -200, 384, 0.05F, true, true, 324, 1},
      {"PaddleMovesUpOutOfLine", 30, -200, 384, 0.05F, false, true, 344, -1},
      {"PaddleMovesDownOutOfLine", 30, -200, 384, 0.05F, false, true, 424, 1},
  };
  for (const auto& c : cases) {
    frame f;
    f.paddle.y = c.paddle_y;
    f.ball = {c.x, c.y};
    f.velocity = {c.vx, 0.0F};
    f.run(c.delta_time, c.direction);
    EXPECT_FLOAT_EQ(f.velocity.x, c.reflected ? -c.vx : c.vx) << c.name;
    EXPECT_EQ(f.running, c.running) << c.name;
  }
}

// A frame longer than 25 ms moves the ball more than the window's 5 px, and can carry it from right
// of x 25 to left of x 20: it is returned if it was within 50 px of the paddle's centre anywhere
// on its way through the window, and stays where the step took it.
TEST(PaddleGame, ABallThatALongStepCarriesOverTheWindowIsReturnedIfItWasInLine) {
  const struct {
    const char* name = "";
    Vector2 from{}, velocity{};
    float delta_time = 0;
    float paddle_y = 0;
    bool returned = false;
    bool running = true;
  } cases[] = {
      // Straight left from x 25.1: inside the window at the end of a step up to 25.5 ms long,
      // over it from 26 ms on; in line up to 50 px off the paddle's centre either way.
      {"Ends21.9InLine", {25.1F, 384}, {-200, 0}, 0.016F, 434, true},
      {"Ends21.9JustOutOfLine", {25.1F, 384}, {-200, 0}, 0.016F, 434.5F, false},
      {"Ends20.1InLine", {25.1F, 384}, {-200, 0}, 0.025F, 334, true},
      {"Ends20.1JustOutOfLine", {25.1F, 384}, {-200, 0}, 0.025F, 333.5F, false},
      {"Crosses26msInLine", {25.1F, 384}, {-200, 0}, 0.026F, 434, true},
      {"Crosses26msJustOutOfLine", {25.1F, 384}, {-200, 0}, 0.026F, 434.5F, false},
      {"Crosses30msInLine", {25.1F, 384}, {-200, 0}, 0.03F, 334, true},
      {"Crosses30msJustOutOfLine", {25.1F, 384}, {-200, 0}, 0.03F, 333.5F, false},
      {"Crosses40msInLine", {25.1F, 384}, {-200, 0}, 0.04F, 384, true},
      {"Crosses50msInLine", {25.1F, 384}, {-200, 0}, 0.05F, 434, true},
      {"Crosses50msJustOutOfLine", {25.1F, 384}, {-200, 0}, 0.05F, 434.5F, false},
      // From x 30 a step of 20 ms ends short of the window, one of 25 ms on its face.
      {"Short20msInLine", {30, 384}, {-200, 0}, 0.02F, 384, false},
      {"EndsOnTheFace25ms", {30, 384}, {-200, 0}, 0.025F, 384, true},
      // Down and to the left, from (29, 300) to (19, 310) in 50 ms: through the window's side at
      // x 25 at y 304 and its other side at x 20 at y 309.
      {"InLineOnlyWhereItLeftTheWindow", {29, 300}, {-200, 200}, 0.05F, 358.5F, true},
      {"InLineOnlyWhereItCameIn", {29, 300}, {-200, 200}, 0.05F, 254.5F, true},
      {"InLineOnlyAfterTheWindow", {29, 300}, {-200, 200}, 0.05F, 359.5F, false},
      {"InLineOnlyBeforeTheWindow", {29, 300}, {-200, 200}, 0.05F, 253.5F, false},
      // Only a ball moving left that came from right of the window is looked at.
      {"MovingRightAcross", {18, 384}, {200, 0}, 0.05F, 384, false},
      {"StartsInsideTheWindow", {22, 384}, {-200, 0}, 0.05F, 384, false},
      // A step so long that it ends past the left edge: the paddle comes first.
      {"InLineAndPastTheLeftEdge", {26, 384}, {-600, 0}, 0.05F, 384, true},
      {"OutOfLineAndPastTheLeftEdge", {26, 384}, {-600, 0}, 0.05F, 500, false, false},
  };
  for (const auto& c : cases) {
    frame f;
    f.paddle.y = c.paddle_y;
    f.ball = c.from;
    f.velocity = c.velocity;
    f.run(c.delta_time);
    EXPECT_FLOAT_EQ(f.velocity.x, c.returned ? -c.velocity.x : c.velocity.x) << c.name;
    EXPECT_FLOAT_EQ(f.velocity.y, c.velocity.y) << c.name;
    EXPECT_FLOAT_EQ(f.ball.x, c.from.x + c.velocity.x * c.delta_time) << c.name;
    EXPECT_FLOAT_EQ(f.ball.y, c.from.y + c.velocity.y * c.delta_time) << c.name;
    EXPECT_EQ(f.running, c.running) << c.name;
  }
}

// The game's step as it was before long steps were looked at, from the game's own numbers: the
// paddle at 300 px/s between 65 and 703, the ball returned only where it ends a step in x 20 to
// 25 within 50 px of the paddle's centre, the left edge at 0, the walls at 1009, 15 and 753.
struct window_only_game {
  Vector2 paddle{10.0F, 384.0F};
  Vector2 ball{512.0F, 384.0F};
  Vector2 velocity{-200.0F, 235.0F};
  bool running = true;

  void run(float delta_time, int direction) {
    if (direction != 0) {
      paddle.y =
          std::clamp(paddle.y + 300.0F * static_cast<float>(direction) * delta_time, 65.0F, 703.0F);
    }
    ball.x += velocity.x * delta_time;
    ball.y += velocity.y * delta_time;
    // First match only, so two branches may act alike; the order is the rule.
    // NOLINTNEXTLINE(bugprone-branch-clone)
    if (velocity.x < 0 && ball.x >= 20 && ball.x <= 25 && std::fabs(paddle.y - ball.y) <= 50) {
      velocity.x = -velocity.x;
    } else if (ball.x <= 0) {
      running = false;
    } else if (velocity.x > 0 && ball.x >= 1009) {
      velocity.x = -velocity.x;
    }
    if ((velocity.y < 0 && ball.y <= 15) || (velocity.y > 0 && ball.y >= 753)) {
      velocity.y = -velocity.y;
    }
  }
};

bool same(const Vector2& a, const Vector2& b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Where no step is longer than 25 ms none can cross the window, and every frame of a long game is
// today's to the bit: a player who mostly follows the ball, and whom a fixed seed makes miss now
// and then, so that returns and losses both come often.
TEST(PaddleGame, StepsUpTo25MsPlayAsTheWindowAloneDid) {
  for (const float delta_time : {0.016F, 0.02F, 0.025F}) {
    std::mt19937 player(36);
    frame f;
    window_only_game before;
    int returns = 0;
    int losses = 0;
    for (int i = 0; i < 200000; ++i) {
      int direction = f.ball.y < f.paddle.y ? -1 : 1;
      if (player() % 4 == 0) {
        direction = static_cast<int>(player() % 3) - 1;
      }
      const float vx = f.velocity.x;
      f.run(delta_time, direction);
      before.run(delta_time, direction);
      ASSERT_TRUE(same(f.paddle, before.paddle) && same(f.ball, before.ball) &&
                  same(f.velocity, before.velocity) && f.running == before.running)
          << "step " << i << " at " << delta_time << " s: ball (" << f.ball.x << ", " << f.ball.y
          << "), before (" << before.ball.x << ", " << before.ball.y << ")";
      returns += vx < 0 && f.velocity.x > 0 && f.ball.x < 100 ? 1 : 0;
      if (!f.running) {
        ++losses;
        f = frame{};
        before = window_only_game{};
      }
    }
    EXPECT_GT(returns, 200) << delta_time;
    EXPECT_GT(losses, 20) << delta_time;
  }
}

// The first approach at a steady frame rate, the frames' phase against the ball's way random
// (a fixed seed), the paddle still and centred on the line the ball comes in on: the window
// alone loses the share of approaches whose step, 200 px/s long, jumps its 5 px; now none.
TEST(PaddleGame, AnInLineBallIsReturnedOnItsFirstApproachAtEveryFrameRate) {
  for (const float rate : {20.0F, 24.0F, 30.0F, 62.5F}) {
    const float delta_time = 1.0F / rate;
    std::mt19937 phases(2000);
    std::uniform_real_distribution<float> unit(0.0F, 1.0F);
    int lost_before = 0;
    int lost_now = 0;
    const int approaches = 2000;
    for (int i = 0; i < approaches; ++i) {
      // Comes in at 200 px/s left and 235 up or down, meeting x 22.5 at y `meets` between the
      // walls, from 200 to 200 + a step right of it.
      const float meets = 250.0F + 270.0F * unit(phases);
      const float vy = phases() % 2 == 0 ? 235.0F : -235.0F;
      const float x = 200.0F + 200.0F * delta_time * unit(phases);
      const Vector2 start{x, meets - (x - 22.5F) * vy / 200.0F};
      frame f;
      f.paddle.y = meets;
      f.ball = start;
      f.velocity = {-200.0F, vy};
      window_only_game before;
      before.paddle.y = meets;
      before.ball = start;
      before.velocity = f.velocity;
      while (f.running && f.velocity.x < 0) {
        f.run(delta_time);
      }
      while (before.running && before.velocity.x < 0) {
        before.run(delta_time, 0);
      }
      lost_now += f.running ? 0 : 1;
      lost_before += before.running ? 0 : 1;
    }
    const double share_before = static_cast<double>(lost_before) / approaches;
    EXPECT_EQ(lost_now, 0) << rate << " frames/s";
    // The reference shows the fault where the steps are longer than the window.
    EXPECT_NEAR(share_before, std::max(0.0, 1.0 - 5.0 / (200.0 * delta_time)), 0.04)
        << rate << " frames/s";
    std::printf(
        "%.1f frames/s: %.1f %% of first approaches lost by the window alone, %.1f %% now\n",
        static_cast<double>(rate), 100.0 * share_before, 100.0 * lost_now / approaches);
  }
}

// A frame of 0.05 s turns 200 into 10 px and 20 into 1 px. The ball's centre is tested after the
// move against 1009, 15 and 753, the inner faces of the walls. RightMovingAway ends at 1011, still
// in the wall, and must keep its velocity: reflecting there would send it back in. Corner meets
// two walls in one frame and turns both components.
TEST(PaddleGame, WallsReflectOnlyABallMovingIntoThem) {
  const struct {
    const char* name;
    Vector2 ball, velocity, expected;
  } cases[] = {
      {"Right", {1000, 400}, {200, 0}, {-200, 0}},
      {"RightMovingAway", {1012, 400}, {-20, 0}, {-20, 0}},
      {"Top", {500, 20}, {0, -200}, {0, 200}},
      {"TopMovingAway", {500, 10}, {0, 20}, {0, 20}},
      {"Bottom", {500, 750}, {0, 200}, {0, -200}},
      {"BottomMovingAway", {500, 765}, {0, -20}, {0, -20}},
      {"Corner", {1005, 10}, {200, -200}, {-200, 200}},
      // Moving 1 px a frame: arriving on a wall reflects, a pixel short does not, a pixel into it
      // does.
      {"ArrivesOnRight", {1008, 400}, {20, 0}, {-20, 0}},
      {"PixelShortOfRight", {1007, 400}, {20, 0}, {20, 0}},
      {"PixelIntoRight", {1009, 400}, {20, 0}, {-20, 0}},
      {"ArrivesOnTop", {500, 16}, {0, -20}, {0, 20}},
      {"PixelShortOfTop", {500, 17}, {0, -20}, {0, -20}},
      {"PixelIntoTop", {500, 15}, {0, -20}, {0, 20}},
      {"ArrivesOnBottom", {500, 752}, {0, 20}, {0, -20}},
      {"PixelShortOfBottom", {500, 751}, {0, 20}, {0, 20}},
      {"PixelIntoBottom", {500, 753}, {0, 20}, {0, -20}},
  };
  for (const auto& c : cases) {
    frame f;
    f.ball = c.ball;
    f.velocity = c.velocity;
    f.run(0.05F);
    EXPECT_FLOAT_EQ(f.velocity.x, c.expected.x) << c.name;
    EXPECT_FLOAT_EQ(f.velocity.y, c.expected.y) << c.name;
    EXPECT_TRUE(f.running) << c.name;
  }
}

// Down from 384 to 753 is 369 px; at 235 * 0.016 = 3.76 px a frame that takes 99 frames, about
// 1.58 s. The left edge is 512 px away at 3.2 px a frame, so 160 frames or 2.56 s. By then the
// ball is on its way up but still well below the resting paddle.
TEST(PaddleGame, WithoutInputTheBallBouncesOnceAndEndsTheGameAfterAbout256Seconds) {
  frame f;
  const float delta_time = 0.016F;
  int frames = 0;
  int bottom_bounces = 0;
  float first_bounce_at = 0;
  // The frame limit ends the loop even if a change keeps the game from ever finishing; the check
  // on running then fails instead of the test hanging.
  while (f.running && frames < 10000) {
    // Taken before the step, because a bounce shows only as a change of sign across it: from down
    // (positive) to up (negative) is the bottom wall.
    const float vy = f.velocity.y;
    f.run(delta_time);
    ++frames;
    if (vy > 0 && f.velocity.y < 0) {
      ++bottom_bounces;
      first_bounce_at = static_cast<float>(frames) * delta_time;
    }
  }
  EXPECT_FALSE(f.running);
  EXPECT_EQ(bottom_bounces, 1);
  EXPECT_NEAR(first_bounce_at, 1.6, 0.05);
  // The tolerance of 0.02 s leaves room for one frame of 0.016 s more or less, which float
  // rounding at the edge may cost.
  EXPECT_NEAR(static_cast<float>(frames) * delta_time, 2.56, 0.02);
  EXPECT_FLOAT_EQ(f.velocity.x, -200.0F);  // never met the paddle
}

// Opposite keys cancel out, Escape does not stop steering in the same frame, and the arrow keys do
// nothing.
TEST(PaddleGame, KeysSteerThePaddleAndEscapeQuits) {
  const struct {
    std::array<SDL_Scancode, 2> held;
    int direction;
    bool quits;
  } cases[] = {
      {{SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN}, 0, false},
      {{SDL_SCANCODE_W, SDL_SCANCODE_UNKNOWN}, -1, false},
      {{SDL_SCANCODE_S, SDL_SCANCODE_UNKNOWN}, 1, false},
      {{SDL_SCANCODE_W, SDL_SCANCODE_S}, 0, false},
      {{SDL_SCANCODE_ESCAPE, SDL_SCANCODE_S}, 1, true},
      {{SDL_SCANCODE_UP, SDL_SCANCODE_DOWN}, 0, false},
  };
  for (const auto& c : cases) {
    std::array<Uint8, SDL_NUM_SCANCODES> keys{};
    for (const SDL_Scancode key : c.held) {
      // SDL_SCANCODE_UNKNOWN only fills the unused places of a row; its entry stays 0 so that it
      // does not count as a pressed key.
      keys[key] = key == SDL_SCANCODE_UNKNOWN ? 0 : 1;
    }
    EXPECT_EQ(paddle_game::paddle_direction(keys.data()), c.direction);
    EXPECT_EQ(paddle_game::quit_requested(keys.data()), c.quits);
  }
}

// White pixels within a rectangle of the canvas.
int white_in(canvas& screen, SDL_Rect r) {
  int count = 0;
  // The right and bottom ends are excluded, so a rectangle of w by h counts at most w * h pixels,
  // and a full count means it is entirely white.
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      count += screen.pixel(x, y) == SDL_Color{255, 255, 255, 255} ? 1 : 0;
    }
  }
  return count;
}

TEST(PaddleGame, DrawsWallsPaddleAndBallInWhiteOnBlue) {
  canvas screen;
  // An assertion, not an expectation: without a working canvas there is nothing to draw on or read
  // from, so the test stops here with SDL's reason.
  ASSERT_TRUE(screen.ready()) << SDL_GetError();
  paddle_game::draw(screen.renderer(), {10.0F, 384.0F}, {512.0F, 384.0F});

  EXPECT_EQ(white_in(screen, {0, 0, 1024, 15}), 1024 * 15);             // top wall
  EXPECT_EQ(white_in(screen, {0, 753, 1024, 15}), 1024 * 15);           // bottom wall
  EXPECT_EQ(white_in(screen, {1009, 0, 15, 768}), 15 * 768);            // right wall
  EXPECT_EQ(white_in(screen, {10, 334, 15, 100}), 15 * 100);            // paddle
  EXPECT_EQ(white_in(screen, {505, 377, 15, 15}), 15 * 15);             // ball, 512 - 7
  // The area between the walls holds 1500 white pixels of paddle and 225 of ball; a stray or
  // misplaced shape would change the sum.
  EXPECT_EQ(white_in(screen, {0, 15, 1009, 738}), 15 * 100 + 15 * 15);  // nothing else
  EXPECT_EQ(screen.pixel(300, 200), (SDL_Color{0, 0, 255, 255}));
}

TEST(PaddleGame, DrawingTruncatesAfterTheFloatOffset) {
  canvas screen;
  ASSERT_TRUE(screen.ready()) << SDL_GetError();
  // Ball centre x 6.5: 6.5 - 7 = -0.5 truncates to 0, so all 15 columns show (not 14 from -1).
  // Paddle centre 384.9: its top 334.9 truncates to 334.
  paddle_game::draw(screen.renderer(), {40.0F, 384.9F}, {6.5F, 200.0F});
  // The paddle stands at x 40 here, outside the 30 columns counted for the ball.
  EXPECT_EQ(white_in(screen, {0, 193, 30, 15}), 15 * 15);
  EXPECT_EQ(screen.pixel(14, 193), (SDL_Color{255, 255, 255, 255}));
  // The rectangle reaches past the paddle above and below, so a paddle of the wrong height changes
  // the count; the two pixels at 334 and 333 then fix its top row.
  EXPECT_EQ(white_in(screen, {40, 330, 15, 110}), 15 * 100);
  EXPECT_EQ(screen.pixel(40, 334), (SDL_Color{255, 255, 255, 255}));
  EXPECT_EQ(screen.pixel(40, 333), (SDL_Color{0, 0, 255, 255}));
}

}  // namespace
