// ballpair in a real window on X11: where its balls are, frame by frame under a fixed clock,
// steering, and the order it draws them in. Its endings are the shared table's.
#include <gtest/gtest.h>

#include "cases.h"
#include "programs.h"
#include "spy_log.h"
#include "x_harness.h"

namespace {

using namespace e2e;

TEST(Pair, BallZeroStaysStillAndBallOneRunsOnItsRowInTheSameColour) {
  check_pair_start<windowed_run>();
}

TEST(Pair, WasdSteersBallZeroAndItsSpeedStays) {
  check_pair_steering<windowed_run>();
}

// Under the spy's clock every frame steps 17 ms. Ball one, 200 px/s to the right, makes 3.4 px a
// frame, truncated to 3, from x 500: 500 + 3k in frame k, until it is beyond the right bound at
// frame 169 (x 1007) and turns to -160 px/s, -2.72 px a frame: x 1004 in frame 170 and 3 less in
// each frame after, down to 2 in frame 504. Ball zero gains 10 px/s to the right in each frame
// whose keyboard held D, before it moves, and moves by its speed times 17 ms, truncated; its 10
// px/s downwards is lost every frame. The balls stay 100 px apart, too far to turn each other.
TEST(Pair, UnderAFixedClockEachFrameMovesTheBallsByItsStepAndItsKeys) {
  const sdl_spy spy;
  windowed_run run(BALLPAIR_PATH, "Ersted Fenster", {}, 30s, spy.environment(true));
  ASSERT_TRUE(run.ready()) << run.report();
  ASSERT_TRUE(run.hold_key_until(
      "d", [&] { return frames_holding(spy.calls(), d_scancode) >= 5; }, 10s));
  ASSERT_TRUE(run.end_with_close_request(10s)) << "still running";

  const std::vector<call> calls = spy.calls();
  const std::vector<frame> drawn = frames(calls);
  const std::vector<frame_input> inputs = frame_inputs(calls);
  ASSERT_EQ(inputs.size(), drawn.size());
  int zero_x = 500;
  float zero_speed = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const long long k = static_cast<long long>(i) + 1;
    SCOPED_TRACE(testing::Message() << "frame " << k);
    ASSERT_EQ(drawn[i].fills.size(), 2U);
    if (holds(inputs[i], d_scancode)) {
      zero_speed += 10;
    }
    zero_x = static_cast<int>(static_cast<float>(zero_x) + zero_speed * 0.017F);
    ASSERT_LE(zero_x, 1004) << "the run outlasted what this test follows";
    EXPECT_EQ(drawn[i].fills[0], (rect{zero_x, 400, 20, 20}));
    if (k <= 504) {
      const long long one_x = k <= 169 ? 500 + 3 * k : 1004 - 3 * (k - 170);
      EXPECT_EQ(drawn[i].fills[1], (rect{one_x, 500, 20, 20}));
    }
  }
  EXPECT_GE(zero_speed, 50) << "D was held in fewer than five frames";
}

// The list's order is the drawing order: where balls overlap, the later one covers.
TEST(Pair, EveryFrameDrawsBallZeroThenBallOne) {
  const sdl_spy spy;
  windowed_run run(BALLPAIR_PATH, "Ersted Fenster", {}, 30s, spy.environment());
  ASSERT_TRUE(run.ready()) << run.report();
  ASSERT_TRUE(wait_until([&] { return frames(spy.calls()).size() >= 10; }, 10s));
  for (const frame& f : frames(spy.calls())) {
    ASSERT_EQ(f.fills.size(), 2U);
    EXPECT_EQ(f.fills[0], (rect{500, 400, 20, 20}));
    EXPECT_EQ(f.fills[1].y, 500);
  }
}

}  // namespace
