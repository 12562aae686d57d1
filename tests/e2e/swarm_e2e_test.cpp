// ballswarm in a real window: its squares, its growth to a hundred balls, its teardown.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <sstream>

#include "spy_log.h"
#include "x_harness.h"

namespace {

using namespace e2e;

const std::string message = "Ball gelöscht";

// Red for a ball not updated yet; afterwards red 254 with green and blue summing to 255.
bool drift_colour(rgb p) {
  return p == rgb{255, 0, 0} || (p.r == 254 && p.g >= 1 && p.b >= 1 && p.g + p.b == 255);
}

// A 20 x 20 square of one colour with blue all round it: a ball that overlaps no other.
bool has_lone_square(const image& shot) {
  for (int y = 1; y + 21 < shot.height; ++y) {
    for (int x = 1; x + 21 < shot.width; ++x) {
      const rgb c = shot.at(x, y);
      if (c == blue || shot.at(x - 1, y) != blue || shot.at(x, y - 1) != blue) {
        continue;
      }
      bool square = true;
      for (int dy = -1; dy <= 20 && square; ++dy) {
        for (int dx = -1; dx <= 20 && square; ++dx) {
          const bool ring = dx == -1 || dy == -1 || dx == 20 || dy == 20;
          square = shot.at(x + dx, y + dy) == (ring ? blue : c);
        }
      }
      if (square) {
        return true;
      }
    }
  }
  return false;
}

TEST(Swarm, DrawsTwentyPixelSquaresInDriftColoursOnBlue) {
  windowed_run run(BALLSWARM_PATH, "Ersted Fenster");
  ASSERT_TRUE(run.ready()) << run.app().err();
  const auto shot = run.frame_where([](const image& s) { return has_lone_square(s); }, 10s);
  ASSERT_TRUE(shot) << "no ball drawn on its own";
  int non_blue = 0;
  for (const rgb p : shot->pixels) {
    if (p != blue) {
      ++non_blue;
      ASSERT_TRUE(drift_colour(p)) << int{p.r} << "," << int{p.g} << "," << int{p.b};
    }
  }
  EXPECT_GE(non_blue, 400);
  EXPECT_LE(non_blue, 100 * 400);
}

// No key has an effect, Escape included: frames go on being drawn while it is held.
TEST(Swarm, HoldingEscapeChangesNothing) {
  const sdl_spy spy;
  windowed_run run(BALLSWARM_PATH, "Ersted Fenster", {}, 30s, spy.environment());
  ASSERT_TRUE(run.ready()) << run.app().err();
  const auto frames_since_escape = [&] {
    const std::vector<call> calls = spy.calls();
    const auto seen = first_escape_held(calls);
    return seen ? ending_after(calls, *seen, 0).frames_after : 0;
  };
  EXPECT_TRUE(run.hold_key_until(
      XK_Escape, [&] { return frames_since_escape() >= 3; }, 10s))
      << frames_since_escape() << " frames after Escape";
  EXPECT_FALSE(run.app().wait(0s)) << "ended on Escape";
}

TEST(Swarm, GrowsToAHundredStaysThereAndTearsDownAfterTheZero) {
  windowed_run run(BALLSWARM_PATH, "Ersted Fenster");
  ASSERT_TRUE(run.ready()) << run.app().err();
  const auto lines = [&] { return count_lines(run.app().out(), message); };
  EXPECT_GE(lines(), 10) << "the start balls' temporaries";

  // One line per spawn: the hundredth line is the hundredth ball.
  ASSERT_TRUE(wait_until([&] { return lines() >= 100; }, 100s)) << lines() << " lines";
  EXPECT_FALSE(wait_until([&] { return lines() > 100; }, 1s)) << "spawned past a hundred";

  send_close_request(run.display(), run.window());
  const auto status = run.app().wait(10s);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->code, 0);

  std::ostringstream expected;
  for (int i = 0; i < 100; ++i) {
    expected << message << '\n';
  }
  expected << "0\n";
  // The hundred balls of the list, then the frame's two member balls.
  for (int i = 0; i < 102; ++i) {
    expected << message << '\n';
  }
  EXPECT_EQ(run.app().out(), expected.str());
}

}  // namespace
