// kippelfeld in a real window: the field at the start, the paddle on W and S, the ways the game
// ends, and failing to open; and what an ended Game's loop does.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "Game.h"
#include "kippelfeld_view.h"
#include "x_harness.h"

namespace {

using namespace e2e;

// Game time never runs ahead of the wall clock (each frame's step is at most what passed), so the
// game cannot end by itself before 2.56 s after launch.
const auto natural_end = 2500ms;

// How long the game has left at least, from where the ball is drawn: it runs left at 200 px/s
// and the game ends when its centre reaches x 0. Two frames' moves (at most 10 px each) are
// taken off, for frames drawn since the shot.
std::optional<clock::duration> time_left(const image& shot) {
  const auto ball = ball_corner(shot);
  if (!ball) {
    return std::nullopt;
  }
  return std::chrono::milliseconds((ball->x + 7 - 20) * 1000 / 200);
}

struct probe {
  const char* what;
  int x;
  int y;
  rgb colour;
};

// Each wall's and the paddle's first and last rows or columns, and the field just beside them.
// Far right of the ball's path, which runs down to the left from the centre. One probe a line:
// clang-format off
const probe start_field[] = {
    {"top wall, first row", 950, 0, white},
    {"top wall, last row", 950, 14, white},
    {"below the top wall", 950, 15, blue},
    {"above the bottom wall", 950, 752, blue},
    {"bottom wall, first row", 950, 753, white},
    {"bottom wall, last row", 950, 767, white},
    {"left of the right wall", 1008, 400, blue},
    {"right wall, first column", 1009, 400, white},
    {"right wall, last column", 1023, 400, white},
    {"field", 700, 200, blue},
    {"above the paddle", 17, 333, blue},
    {"paddle, top left", 10, 334, white},
    {"paddle, bottom right", 24, 433, white},
    {"below the paddle", 17, 434, blue},
    {"left of the paddle", 9, 384, blue},
    {"right of the paddle", 25, 384, blue},
};
// clang-format on

TEST(Kippelfeld, OpensWithWallsPaddleAndTheBallLeavingTheCentre) {
  windowed_run run(KIPPELFELD_PATH, "Kippelfeld");
  ASSERT_TRUE(run.ready()) << run.app().err();
  EXPECT_EQ(window_geometry(run.display(), run.window()), standard_window);
  const auto shot = capture(run.display(), run.window());
  ASSERT_TRUE(shot);
  for (const probe& p : start_field) {
    EXPECT_EQ(shot->at(p.x, p.y), p.colour) << p.what;
  }
  // Until it meets the bottom wall the ball's centre lies on the line from (512, 384) along its
  // start velocity (-200, 235); it is drawn 7 pixels up and left of its centre, truncated.
  const auto ball = ball_corner(*shot);
  ASSERT_TRUE(ball) << "no ball in play";
  ASSERT_LT(ball->y, 753 - 7) << "the first frame came too late to see the ball's start";
  EXPECT_LE(ball->x, 512 - 7);
  const double centre_x = ball->x + 7.5;
  const double centre_y = 384.0 + (512.0 - centre_x) * 235.0 / 200.0;
  EXPECT_NEAR(ball->y + 7.5, centre_y, 1.5) << "ball at (" << ball->x << ", " << ball->y << ")";
}

struct wall_stop {
  const char* key_name;
  unsigned long keysym;
  int top;  // of the paddle, touching the wall
};

void PrintTo(const wall_stop& s, std::ostream* os) {
  *os << s.key_name;
}

class KippelfeldPaddle : public testing::TestWithParam<wall_stop> {};

// The paddle runs to the wall and, with the key still held, stays touching it while the ball
// moves on for a few frames.
TEST_P(KippelfeldPaddle, RunsToTheWallAndStopsThere) {
  windowed_run run(KIPPELFELD_PATH, "Kippelfeld");
  ASSERT_TRUE(run.ready()) << run.app().err();
  std::optional<image> shot;
  const auto take = [&] { return (shot = capture(run.display(), run.window())).has_value(); };
  ASSERT_TRUE(run.hold_key_until(
      GetParam().keysym, [&] { return take() && paddle_top(*shot) == GetParam().top; }, 2s))
      << "the paddle did not reach the wall";
  const auto at_wall = ball_corner(*shot);
  ASSERT_TRUE(at_wall);
  ASSERT_TRUE(run.hold_key_until(
      GetParam().keysym,
      [&] {
        const auto ball = take() ? ball_corner(*shot) : std::nullopt;
        return ball && at_wall->x - ball->x >= 15;
      },
      2s));
  EXPECT_EQ(paddle_top(*shot), GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Keys, KippelfeldPaddle,
                         testing::Values(wall_stop{"S", XK_s, 703 - 50},
                                         wall_stop{"W", XK_w, 65 - 50}),
                         [](const testing::TestParamInfo<wall_stop>& p) {
                           return p.param.key_name;
                         });

TEST(Kippelfeld, LeftAloneEndsWhenTheBallPassesThePaddle) {
  const auto launched = clock::now();
  // Arguments are ignored.
  windowed_run run(KIPPELFELD_PATH, "Kippelfeld", {"--help", "nonsense"});
  ASSERT_TRUE(run.ready()) << run.app().err();
  const auto status = run.app().wait(15s);
  ASSERT_TRUE(status) << "the game did not end by itself";
  EXPECT_GE(clock::now() - launched, natural_end);
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_EQ(run.app().out(), "");
}

// Ways a player ends the game: each returns the exit status once the program has ended.
struct ending {
  const char* name;
  std::optional<exit_status> (windowed_run::*end)(clock::duration timeout);
};

void PrintTo(const ending& e, std::ostream* os) {
  *os << e.name;
}

const ending endings[] = {
    {"Escape", &windowed_run::end_with_escape},
    {"CloseButton", &windowed_run::end_with_close_request},
};

class KippelfeldEnding : public testing::TestWithParam<ending> {};

// An end sooner than the ball could have got past the paddle was the input's doing.
TEST_P(KippelfeldEnding, EndsTheGameWithStatusZero) {
  windowed_run run(KIPPELFELD_PATH, "Kippelfeld");
  ASSERT_TRUE(run.ready()) << run.app().err();
  const auto asked = clock::now();
  const auto shot = capture(run.display(), run.window());
  ASSERT_TRUE(shot);
  const auto left = time_left(*shot);
  ASSERT_TRUE(left) << "no ball in play";

  const auto status = (run.*GetParam().end)(5s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_LT(clock::now() - asked, *left);
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
}

INSTANTIATE_TEST_SUITE_P(Input, KippelfeldEnding, testing::ValuesIn(endings),
                         [](const testing::TestParamInfo<ending>& p) { return p.param.name; });

// A failed set-up logs the game's own message, shows nothing and exits with 1.
struct failure {
  const char* name;
  std::vector<std::string> environment;
  const char* message;
};

void PrintTo(const failure& f, std::ostream* os) {
  *os << f.name;
}

const failure failures[] = {
    // Must not fall back to an offscreen driver and run unseen.
    {"NoDisplay", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, "Unable to initialize SDL: "},
    // SDL starts, but its dummy driver offers no accelerated renderer.
    {"DummyDriver", {"SDL_VIDEODRIVER=dummy"}, "Failed to create renderer: "},
};

class KippelfeldFailure : public testing::TestWithParam<failure> {};

TEST_P(KippelfeldFailure, LogsTheGamesMessageAndExitsWithOne) {
  program app(KIPPELFELD_PATH, {}, GetParam().environment);
  const auto status = app.wait(20s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 1);
  EXPECT_NE(app.err().find(GetParam().message), std::string::npos) << app.err();
}

INSTANTIATE_TEST_SUITE_P(SetUp, KippelfeldFailure, testing::ValuesIn(failures),
                         [](const testing::TestParamInfo<failure>& p) { return p.param.name; });

// Only the constructor sets the run flag, so an ended game's loop returns without a frame. A frame
// would drain the event queue: a close request left waiting there shows whether one ran.
TEST(Game, AnEndedGamesLoopRunsNoFrame) {
  const x_server server;
  ASSERT_TRUE(server.running());
  setenv("DISPLAY", server.name().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  Game game;
  ASSERT_TRUE(game.Initialize()) << SDL_GetError();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  game.RunLoop();  // one frame, which takes the close request
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 0);
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  game.RunLoop();
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1)
      << "the ended game ran a frame";
  game.Shutdown();
}

}  // namespace
