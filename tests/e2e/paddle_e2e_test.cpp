// The paddle game in a real window, through a small driver.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <csignal>

#include "x_harness.h"

namespace {

using namespace e2e;

const rgb white{255, 255, 255};

// Game time never runs ahead of the wall clock (each frame's step is at most what passed), so the
// game cannot end by itself before 2.56 s after launch.
const auto natural_end = 2500ms;

// How long the game has left at least, from where the ball is drawn: it runs left at 200 px/s
// and the game ends when its centre reaches x 0. Two frames' moves (at most 10 px each) are
// taken off, for frames drawn since the shot.
std::optional<clock::duration> time_left(const image& shot) {
  for (int x = 25; x < 1009; ++x) {
    for (int y = 15; y < 753; ++y) {
      if (shot.at(x, y) == white) {
        return std::chrono::milliseconds((x + 7 - 20) * 1000 / 200);
      }
    }
  }
  return std::nullopt;
}

// The top row of the paddle, in the column band x 10..24 between the walls.
int paddle_top(const image& shot) {
  for (int y = 15; y < 753; ++y) {
    if (shot.at(17, y) == white) {
      return y;
    }
  }
  return -1;
}

TEST(PaddleGame, KippelfeldShowsWallsAndPaddleAndEndsByItself) {
  const auto launched = clock::now();
  windowed_run run(PADDLE_DRIVER_PATH, "Kippelfeld");
  ASSERT_TRUE(run.ready()) << run.app().err();
  EXPECT_EQ(window_geometry(run.display(), run.window()), standard_window);
  const auto shot = capture(run.display(), run.window());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->at(500, 7), white);     // top wall
  EXPECT_EQ(shot->at(500, 760), white);   // bottom wall
  EXPECT_EQ(shot->at(1016, 400), white);  // right wall
  EXPECT_EQ(paddle_top(*shot), 334);
  EXPECT_EQ(shot->at(300, 200), blue);

  const auto status = run.app().wait(15s);
  ASSERT_TRUE(status) << "the game did not end by itself";
  EXPECT_GE(clock::now() - launched, natural_end);
  EXPECT_EQ(status->code, 0);
}

TEST(PaddleGame, WAndSMoveThePaddle) {
  windowed_run run(PADDLE_DRIVER_PATH, "Kippelfeld");
  ASSERT_TRUE(run.ready()) << run.app().err();
  const auto top = [&] {
    const auto shot = capture(run.display(), run.window());
    return shot ? paddle_top(*shot) : -1;
  };
  EXPECT_TRUE(run.hold_key_until(
      XK_w,
      [&] {
        const int t = top();
        return t >= 0 && t < 300;
      },
      2s))
      << "W did not move the paddle up";
  EXPECT_TRUE(run.hold_key_until(
      XK_s, [&] { return top() > 334; }, 2s))
      << "S did not move the paddle down";
}

// Ways a player ends the game: each returns the exit status once the program has ended.
struct ending {
  const char* name;
  std::optional<exit_status> (*end)(windowed_run& run);
};

void PrintTo(const ending& e, std::ostream* os) {
  *os << e.name;
}

const ending endings[] = {
    {"Escape",
     [](windowed_run& run) {
       std::optional<exit_status> status;
       (void)run.hold_key_until(
           XK_Escape, [&] { return (status = run.app().wait(0s)).has_value(); }, 5s);
       return status;
     }},
    {"CloseButton",
     [](windowed_run& run) {
       send_close_request(run.display(), run.window());
       return run.app().wait(5s);
     }},
};

class PaddleGameEnding : public testing::TestWithParam<ending> {};

// An end sooner than the ball could have got past the paddle was the input's doing. The driver,
// asked to, runs the ended game's loop again and says how long that took: not one frame.
TEST_P(PaddleGameEnding, EndsItAndAFinishedGameDoesNotRunAgain) {
  windowed_run run(PADDLE_DRIVER_PATH, "Kippelfeld", {"again"});
  ASSERT_TRUE(run.ready()) << run.app().err();
  const auto asked = clock::now();
  const auto shot = capture(run.display(), run.window());
  ASSERT_TRUE(shot);
  const auto left = time_left(*shot);
  ASSERT_TRUE(left) << "no ball in play";

  const auto status = GetParam().end(run);
  ASSERT_TRUE(status) << "still running";
  EXPECT_LT(clock::now() - asked, *left);
  EXPECT_EQ(status->code, 0);
  // Every frame lasts at least 16 ms of the frame clock.
  const std::string again = run.app().out();
  ASSERT_EQ(again.rfind("again: ", 0), 0U) << again;
  EXPECT_LT(std::stoi(again.substr(7)), 16) << again;
}

INSTANTIATE_TEST_SUITE_P(Input, PaddleGameEnding, testing::ValuesIn(endings),
                         [](const testing::TestParamInfo<ending>& p) { return p.param.name; });

TEST(PaddleGame, WithoutADisplayInitializeLogsItsMessage) {
  program app(PADDLE_DRIVER_PATH, {}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  const auto status = app.wait(20s);
  ASSERT_TRUE(status) << "runs unseen instead of failing";
  EXPECT_EQ(status->code, 1);
  EXPECT_NE(app.err().find("Unable to initialize SDL: "), std::string::npos) << app.err();
}

TEST(PaddleGame, WithoutAnAcceleratedRendererInitializeLogsItsMessage) {
  program app(PADDLE_DRIVER_PATH, {}, {"SDL_VIDEODRIVER=dummy"});
  const auto status = app.wait(20s);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->code, 1);
  EXPECT_NE(app.err().find("Failed to create renderer: "), std::string::npos) << app.err();
}

}  // namespace
