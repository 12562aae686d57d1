// ballswarm in a real window on X11: its squares, no key, its growth to a hundred balls, its
// teardown.
#include <gtest/gtest.h>

#include <sstream>

#include "cases.h"
#include "expected.h"
#include "spy_log.h"
#include "support/text.h"
#include "x_harness.h"

namespace {

using namespace e2e;

TEST(Swarm, DrawsTwentyPixelSquaresInDriftColoursOnBlue) {
  check_swarm_squares<windowed_run>();
}

// No key has an effect, Escape included: frames go on being drawn while it is held.
TEST(Swarm, HoldingEscapeChangesNothing) {
  const sdl_spy spy;
  windowed_run run(BALLSWARM_PATH, "Ersted Fenster", {}, 30s, spy.environment());
  ASSERT_TRUE(run.ready()) << run.report();
  const auto frames_since_escape = [&] {
    const std::vector<call> calls = spy.calls();
    const auto seen = first_escape_held(calls);
    return seen ? ending_after(calls, *seen, 0).frames_after : 0;
  };
  EXPECT_TRUE(run.hold_key_until(
      "Escape", [&] { return frames_since_escape() >= 3; }, 10s))
      << frames_since_escape() << " frames after Escape";
  EXPECT_FALSE(run.app().wait(0s)) << "ended on Escape";
}

TEST(Swarm, GrowsToAHundredStaysThereAndTearsDownAfterTheZero) {
  windowed_run run(BALLSWARM_PATH, "Ersted Fenster");
  ASSERT_TRUE(run.ready()) << run.report();
  const auto lines = [&] { return count_lines(run.app().out(), ball_message); };
  EXPECT_GE(lines(), 10) << "the start balls' temporaries";

  // One line per spawn: the hundredth line is the hundredth ball.
  // Spawning past a hundred shows in the whole output, checked below.
  ASSERT_TRUE(wait_until([&] { return lines() >= 100; }, 100s)) << lines() << " lines";

  send_close_request(run.display(), run.window());
  const auto status = run.app().wait(10s);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->code, 0);

  std::ostringstream expected;
  for (int i = 0; i < 100; ++i) {
    expected << ball_message << '\n';
  }
  expected << "0\n";
  // The hundred balls of the list, then the frame's two member balls.
  for (int i = 0; i < 102; ++i) {
    expected << ball_message << '\n';
  }
  EXPECT_EQ(run.app().out(), expected.str());
}

}  // namespace
