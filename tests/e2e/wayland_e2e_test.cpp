// Both programs on a Wayland compositor, with no X display to fall back on: their window as the
// compositor sees it, its pixels, ballpair's keys, and the close request.
#include <gtest/gtest.h>

#include <algorithm>

#include "expected.h"
#include "wayland_harness.h"

namespace {

using namespace e2e;

TEST(Wayland, SwarmDrawsItsBallsAsANativeClientAndEndsOnTheCloseRequest) {
  wayland_run run(BALLSWARM_PATH, "Ersted Fenster");
  ASSERT_TRUE(run.ready()) << run.report();
  EXPECT_TRUE(run.window().native) << "not on SDL's Wayland driver";
  const auto shot = run.frame_where([](const image& s) { return has_lone_square(s); }, 10s);
  ASSERT_TRUE(shot) << "no ball drawn on its own";
  const auto& pixels = shot->pixels;
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(),
                          [](rgb p) { return p == blue || drift_colour(p); }));

  ASSERT_TRUE(run.close());
  const auto status = run.app().wait(10s);
  ASSERT_TRUE(status) << "still running after the close request";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0) << run.app().err();
  EXPECT_TRUE(usual_output("ballswarm", run.app().out())) << run.app().out();
}

// Ball zero, the steered one, as it stands in a frame: above ball one's row.
block ball_zero(const image& shot) {
  return non_blue_in_rows(shot, 0, 499);
}

// How ball zero moves between two frames along (dx, dy), a unit step on one axis: 1 along it,
// -1 against it, 0 not at all (or not found).
int motion_along(const wayland_run& run, int dx, int dy) {
  const auto first = run.capture();
  const auto second = run.capture();
  if (!first || !second) {
    return 0;
  }
  const block a = ball_zero(*first);
  const block b = ball_zero(*second);
  if (a.count == 0 || b.count == 0) {
    return 0;
  }
  const int step = dx != 0 ? (b.left - a.left) * dx : (b.top - a.top) * dy;
  return (step > 0) - (step < 0);
}

TEST(Wayland, PairIsANativeClientFollowsWasdEndsOnEscapeAndOnTheCloseRequest) {
  {
    wayland_run run(BALLPAIR_PATH, "Ersted Fenster");
    ASSERT_TRUE(run.ready()) << run.report();
    EXPECT_TRUE(run.window().native) << "not on SDL's Wayland driver";
    const auto shot = run.capture();
    ASSERT_TRUE(shot);
    const block zero = ball_zero(*shot);
    EXPECT_EQ(zero.count, 400);
    EXPECT_EQ(zero.left, 500);
    EXPECT_EQ(zero.top, 400);
    EXPECT_EQ(non_blue_in_rows(*shot, 500, 519).top, 500) << "no ball one";

    // The speed a key gives stays, so a key may take a while to turn the ball its way: each is
    // held until ball zero moves along it.
    const struct {
      const char* key;
      int dx, dy;
    } steering[] = {{"d", 1, 0}, {"a", -1, 0}, {"w", 0, -1}, {"s", 0, 1}};
    for (const auto& k : steering) {
      EXPECT_TRUE(run.hold_key_until(
          k.key, [&] { return motion_along(run, k.dx, k.dy) == 1; }, 20s))
          << "ball zero does not follow " << k.key;
    }

    std::optional<exit_status> status;
    EXPECT_TRUE(run.hold_key_until(
        "Escape", [&] { return (status = run.app().wait(0s)).has_value(); }, 20s));
    ASSERT_TRUE(status) << "Escape did not end it";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0) << run.app().err();
    EXPECT_EQ(run.app().out(), "0\n");
  }
  wayland_run run(BALLPAIR_PATH, "Ersted Fenster");
  ASSERT_TRUE(run.ready()) << run.report();
  ASSERT_TRUE(run.close());
  const auto status = run.app().wait(10s);
  ASSERT_TRUE(status) << "still running after the close request";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0) << run.app().err();
  EXPECT_EQ(run.app().out(), "0\n");
}

}  // namespace
