/*
 * Drives the paddle game one frame at a time with chosen positions, velocities and frame times,
 * then checks what each step left behind; the key and drawing functions are tested apart from it.
 * The expected numbers follow from the 1024 x 768 field, its 15 px walls, a paddle 100 px high and
 * a ball 15 px wide, both placed by their centre except for the paddle's x, which is its left
 * edge. Tables put values just before, on and just past each limit, so a changed comparison shows
 * up as a failed case.
 */
#include "Game.h"

#include <gtest/gtest.h>

#include <array>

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

// The ball moves first and its new x is tested: 20 to 25 reflects, both ends included. From 30 at
// -200 a frame of 0.025 s ends at 25 and reflects; from 31 it ends at 26 and does not. A ball that
// jumps from one side of the window to the other within a frame passes through.
TEST(PaddleGame, BallReflectsOffThePaddleOnlyInsideItsFivePixelWindow) {
  const struct {
    const char* name = "";
    float x = 0, vx = 0, y = 0, delta_time = 0;
    bool reflected = false;
    bool running = true;
    // Where the paddle's centre starts and where it moves in the frame: the contact is with
    // the paddle where its move took it.
    float paddle_y = 384;
    // The last two members have defaults, so most rows leave them out and play against a resting
    // paddle at 384.
    int direction = 0;
  } cases[] = {
      {"ArrivesAt25", 30, -200, 384, 0.025F, true, true},
      {"ArrivesAt20", 30, -200, 384, 0.05F, true, true},
      {"ArrivesAt24", 29, -200, 384, 0.025F, true, true},
      {"ArrivesAt21", 31, -200, 384, 0.05F, true, true},
      {"ArrivesAt26", 31, -200, 384, 0.025F, false, true},
      {"ArrivesAt19", 29, -200, 384, 0.05F, false, true},
      {"StepsOverTheWindow", 26, -200, 384, 0.05F, false, true},  // from 26 to 16
      {"FastFrameStepsOver", 30, -300, 384, 0.05F, false, true},  // from 30 to 15
      {"EdgeOfThePaddle", 30, -200, 434, 0.05F, true, true},      // 50 px from the centre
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
    // No vertical speed, so the y from the table is still the ball's height when contact is
    // tested.
    f.velocity = {c.vx, 0.0F};
    f.run(c.delta_time, c.direction);
    EXPECT_FLOAT_EQ(f.velocity.x, c.reflected ? -c.vx : c.vx) << c.name;
    EXPECT_EQ(f.running, c.running) << c.name;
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
