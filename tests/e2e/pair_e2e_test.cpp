// ballpair in a real window: where its balls are, steering, Escape.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "checks.h"
#include "expected.h"
#include "x_harness.h"

namespace {

using namespace e2e;

TEST(Pair, BallZeroStaysStillAndBallOneRunsOnItsRowInTheSameColour) {
  windowed_run run(BALLPAIR_PATH, "Ersted Fenster");
  ASSERT_TRUE(run.ready()) << run.app().err();
  for (int sample = 0; sample < 5; ++sample) {
    const auto shot = capture(run.display(), run.window());
    ASSERT_TRUE(shot);
    const block zero = non_blue_in_rows(*shot, 0, 499);
    const block one = non_blue_in_rows(*shot, 500, 767);
    EXPECT_EQ(zero.count, 400);
    EXPECT_EQ(zero.left, 500);
    EXPECT_EQ(zero.top, 400);
    EXPECT_TRUE(zero.uniform);
    EXPECT_GT(one.count, 0);
    EXPECT_EQ(one.top, 500);
    EXPECT_EQ(non_blue_in_rows(*shot, 520, 767).count, 0) << "ball one left its row";
    EXPECT_TRUE(one.uniform);
    EXPECT_EQ(zero.colour, one.colour) << "the colours run out of step";
  }
}

TEST(Pair, HoldingDMovesBallZeroRight) {
  windowed_run run(BALLPAIR_PATH, "Ersted Fenster");
  ASSERT_TRUE(run.ready()) << run.app().err();
  const auto left_of_ball_zero = [&] {
    const auto shot = capture(run.display(), run.window());
    return shot ? non_blue_in_rows(*shot, 0, 499).left : -1;
  };
  ASSERT_EQ(left_of_ball_zero(), 500);
  ASSERT_TRUE(run.hold_key_until(
      XK_d, [&] { return left_of_ball_zero() > 500; }, 10s))
      << "ball zero did not move";
  // The speed it gained stays after the key is up.
  const int released_at = left_of_ball_zero();
  EXPECT_TRUE(wait_until([&] { return left_of_ball_zero() > released_at; }, 10s));
}

// The list's order is the drawing order: where balls overlap, the later one covers.
TEST(Pair, EveryFrameDrawsBallZeroThenBallOne) {
  const sdl_spy spy;
  windowed_run run(BALLPAIR_PATH, "Ersted Fenster", {}, 30s, spy.environment());
  ASSERT_TRUE(run.ready()) << run.app().err();
  ASSERT_TRUE(wait_until([&] { return frames(spy.calls()).size() >= 10; }, 10s));
  for (const frame& f : frames(spy.calls())) {
    ASSERT_EQ(f.fills.size(), 2U);
    EXPECT_EQ(f.fills[0], (rect{500, 400, 20, 20}));
    EXPECT_EQ(f.fills[1].y, 500);
  }
}

// The frame in which Escape is seen still moves ball one and is drawn; then the run ends.
TEST(Pair, HoldingEscapeEndsWithJustZeroAfterThatFrame) {
  const sdl_spy spy;
  windowed_run run(BALLPAIR_PATH, "Ersted Fenster", {}, 30s, spy.environment());
  ASSERT_TRUE(run.ready()) << run.app().err();
  const auto status = run.end_with_escape(10s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_EQ(run.app().out(), "0\n");

  const std::vector<call> calls = spy.calls();
  const auto asked = first_escape_held(calls);
  ASSERT_TRUE(asked);
  EXPECT_TRUE(last_frame_updated_then_released(calls, *asked, 1));  // ball one's fill
}

}  // namespace
