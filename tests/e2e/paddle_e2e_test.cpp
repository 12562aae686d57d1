// kippelfeld in a real window: the field at the start, the frames it draws from its start values
// and its calls across the SDL boundary (recorded by the spy), the paddle on W and S, the game
// left alone; and what an ended Game's loop does. Its endings and failures are the shared tables'.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

#include "Game.h"
#include "checks.h"
#include "kippelfeld_view.h"
#include "program_facts.h"
#include "x_harness.h"

namespace {

using namespace e2e;

// Game time never runs ahead of the wall clock (each frame's step is at most what passed), so the
// game cannot end by itself before 2.56 s after launch.
const auto natural_end = 2500ms;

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
  windowed_run run(KIPPELFELD_PATH, program_facts::kippelfeld.title);
  ASSERT_TRUE(run.ready()) << run.report();
  EXPECT_EQ(window_geometry(run.display(), run.window()), standard_window);
  const auto shot = run.capture();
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

// What every frame of the game left alone fills before the ball: the walls, and the paddle at
// rest, centred at 384.
const std::vector<rect> walls_and_paddle{
    {0, 0, 1024, 15}, {0, 753, 1024, 15}, {1009, 0, 15, 1024}, {10, 334, 15, 100}};

// The ball as drawn: 7 pixels up and left of its centre, truncated.
rect ball_at(double x, double y) {
  return {static_cast<long long>(x - 7), static_cast<long long>(y - 7), 15, 15};
}

// Where a frame draws the ball's centre.
struct ball_checkpoint {
  const char* what;
  int frame;  // counted from 1
  double x, y;
};

void expect_ball_at(const std::vector<frame>& drawn,
                    const std::vector<ball_checkpoint>& checkpoints) {
  for (const ball_checkpoint& c : checkpoints) {
    EXPECT_EQ(drawn[static_cast<std::size_t>(c.frame - 1)].fills[4], ball_at(c.x, c.y))
        << c.what << ", frame " << c.frame;
  }
}

// Under the spy's clock the frame clock reads 16 ms after its last tick to stop waiting, 17 ms to
// take the step and 18 ms as its next tick: every frame steps the game by 17 ms. From (512, 384)
// at (-200, 235) px/s the ball then moves (-3.4, +3.995) px a frame:
// - frame 1 draws it at (508.6, 387.995);
// - the bottom wall (y >= 753) first at frame 93, y 384 + 93 * 3.995 = 755.535, where it turns up;
// - at frame 144 (x 22.4) it passes the paddle's face at y 755.535 - 51 * 3.995 = 551.79, 167.79
//   below the paddle's centre: outside the 50 pixels that turn it;
// - x <= 0 first at frame 151, x -1.4, y 755.535 - 58 * 3.995 = 523.825: the game ends after it.
// The top wall (y <= 15) and the right wall (x >= 1009) are never reached.
TEST(Kippelfeld, LeftAloneUnderAFixedClockDrawsTheGameFromItsStartValuesAndReleasesSdl) {
  const sdl_spy spy;
  windowed_run run(KIPPELFELD_PATH, program_facts::kippelfeld.title, {}, 30s,
                   spy.environment(true));
  ASSERT_TRUE(run.ready()) << run.report();
  const auto status = run.app().wait(30s);
  ASSERT_TRUE(status) << "the game did not end by itself";
  EXPECT_EQ(status->code, 0);

  const std::vector<call> calls = spy.calls();
  EXPECT_EQ(first_calls(calls, 3), expected_setup(calls));
  const std::vector<frame> drawn = frames(calls);
  ASSERT_EQ(drawn.size(), 151U);
  const std::vector<ball_checkpoint> checkpoints{
      {"the first frame", 1, 508.6, 387.995},
      {"the frame before the bottom wall", 92, 199.2, 751.54},
      {"the bottom wall", 93, 195.8, 755.535},
      {"turned up from the bottom wall", 94, 192.4, 751.54},
      {"past the paddle", 144, 22.4, 551.79},
      {"the last frame", 151, -1.4, 523.825},
  };
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const std::vector<rect>& fills = drawn[i].fills;
    ASSERT_EQ(fills.size(), 5U) << "frame " << i + 1;
    ASSERT_EQ(std::vector<rect>(fills.begin(), fills.begin() + 4), walls_and_paddle)
        << "frame " << i + 1;
  }
  expect_ball_at(drawn, checkpoints);
  EXPECT_EQ(last_calls(calls, 3), expected_release(calls));
}

// Under the spy's clock every frame steps 17 ms: a frame whose keyboard holds S moves the paddle's
// centre 300 px/s x 17 ms = 5.1 px down, one that holds W 5.1 px up, from 384 (here far from the
// stops at 65 and 703), before the ball moves; it is drawn 50 px above its centre, truncated. The
// paddle stays far from the ball's path, so the game ends by itself after 151 frames.
TEST(Kippelfeld, UnderAFixedClockThePaddleMovesThreeHundredPixelsASecondWhileSOrWIsHeld) {
  const sdl_spy spy;
  windowed_run run(KIPPELFELD_PATH, program_facts::kippelfeld.title, {}, 30s,
                   spy.environment(true));
  ASSERT_TRUE(run.ready()) << run.report();
  for (const auto& held : {std::pair{"s", s_scancode}, std::pair{"w", w_scancode}}) {
    const char* const key = held.first;
    const long long scancode = held.second;
    ASSERT_TRUE(run.hold_key_until(
        key, [&] { return frames_holding(spy.calls(), scancode) >= 8 || run.app().wait(0s); }, 10s))
        << key;
  }
  const auto status = run.app().wait(30s);
  ASSERT_TRUE(status) << "the game did not end by itself";
  EXPECT_EQ(status->code, 0);

  const std::vector<call> calls = spy.calls();
  const std::vector<frame> drawn = frames(calls);
  const std::vector<frame_input> inputs = frame_inputs(calls);
  ASSERT_EQ(drawn.size(), 151U);
  ASSERT_EQ(inputs.size(), drawn.size());
  EXPECT_GE(frames_holding(calls, s_scancode), 8);
  EXPECT_GE(frames_holding(calls, w_scancode), 8);
  float centre = 384;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const int direction =
        (holds(inputs[i], s_scancode) ? 1 : 0) - (holds(inputs[i], w_scancode) ? 1 : 0);
    centre += 300.0F * static_cast<float>(direction) * 0.017F;
    ASSERT_EQ(drawn[i].fills.size(), 5U) << "frame " << i + 1;
    EXPECT_EQ(drawn[i].fills[3], (rect{10, static_cast<long long>(centre - 50), 15, 100}))
        << "frame " << i + 1;
  }
}

// A desktop that stalls: under a clock that gains 19 ms at every reading, the frame clock's wait
// ends at its first reading and every frame steps the game by 38 ms, drawn 38 ms apart, as at 26
// frames/s. From (512, 384) the ball then moves (-7.6, +8.93) px a frame (x a little short of
// that, 3e-4 px by frame 64, in float): it turns up off the bottom wall at frame 42 (y 759.06);
// frame 64 draws it at (25.6, 562.6) and frame 65 at (18.0, 553.67), a step that jumps the 5 px in
// front of the paddle's face, which it passes at y 561.9 (x 25) to 556.0 (x 20). The paddle, held
// down on S from 384 into line, returns it.
TEST(Kippelfeld, UnderASlowClockAnInLinePaddleReturnsTheBallThatAFrameCarriesOverItsFace) {
  const sdl_spy spy;
  windowed_run run(KIPPELFELD_PATH, "Kippelfeld", {}, 30s, spy.environment_with_clock(19));
  ASSERT_TRUE(run.ready()) << run.report();
  // The paddle's centre as the last frame drew it, 50 px below its top.
  const auto paddle_centre = [&] {
    const std::vector<frame> drawn = frames(spy.calls());
    return drawn.empty() || drawn.back().fills.size() != 5 ? 0LL : drawn.back().fills[3].y + 50;
  };
  ASSERT_TRUE(run.hold_key_until(
      "s", [&] { return paddle_centre() >= 520 || run.app().wait(0s).has_value(); }, 10s));
  ASSERT_TRUE(wait_until(
      [&] { return frames(spy.calls()).size() >= 75 || run.app().wait(0s).has_value(); }, 20s));
  ASSERT_FALSE(run.app().wait(0s)) << "the ball got past the paddle";
  const auto status = run.end_with_close_request(10s);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->code, 0);

  const std::vector<frame> drawn = frames(spy.calls());
  ASSERT_GE(drawn.size(), 75U);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    ASSERT_EQ(drawn[i].fills.size(), 5U) << "frame " << i + 1;
  }
  const long long centre = drawn[64].fills[3].y + 50;
  ASSERT_TRUE(centre >= 556 - 50 && centre <= 562 + 50)
      << "the paddle, centred at " << centre << ", was not in line when the ball passed";
  const std::vector<ball_checkpoint> checkpoints{
      {"the first frame", 1, 504.4, 392.93},
      {"the bottom wall", 42, 192.7997, 759.06},
      {"in front of the window", 64, 25.5997, 562.6},
      {"beyond the window, turned", 65, 17.9997, 553.67},
      {"on its way back", 66, 25.5997, 544.74},
      {"on its way back", 75, 93.9997, 464.37},
  };
  expect_ball_at(drawn, checkpoints);
}

struct wall_stop {
  const char* key;
  int top;  // of the paddle, touching the wall
};

void PrintTo(const wall_stop& s, std::ostream* os) {
  *os << s.key;
}

class KippelfeldPaddle : public testing::TestWithParam<wall_stop> {};

// The paddle runs to the wall and, with the key still held, stays touching it while the ball
// moves on for a few frames.
TEST_P(KippelfeldPaddle, RunsToTheWallAndStopsThere) {
  windowed_run run(KIPPELFELD_PATH, program_facts::kippelfeld.title);
  ASSERT_TRUE(run.ready()) << run.report();
  std::optional<image> shot;
  const auto take = [&] { return (shot = run.capture()).has_value(); };
  ASSERT_TRUE(run.hold_key_until(
      GetParam().key, [&] { return take() && paddle_top(*shot) == GetParam().top; }, 2s))
      << "the paddle did not reach the wall";
  const auto at_wall = ball_corner(*shot);
  ASSERT_TRUE(at_wall);
  ASSERT_TRUE(run.hold_key_until(
      GetParam().key,
      [&] {
        const auto ball = take() ? ball_corner(*shot) : std::nullopt;
        return ball && at_wall->x - ball->x >= 15;
      },
      2s));
  EXPECT_EQ(paddle_top(*shot), GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Keys, KippelfeldPaddle,
                         testing::Values(wall_stop{"s", 703 - 50}, wall_stop{"w", 65 - 50}),
                         [](const testing::TestParamInfo<wall_stop>& p) {
                           return std::string(1, static_cast<char>(std::toupper(*p.param.key)));
                         });

TEST(Kippelfeld, LeftAloneEndsWhenTheBallPassesThePaddle) {
  const auto launched = clock::now();
  // Arguments are ignored.
  windowed_run run(KIPPELFELD_PATH, program_facts::kippelfeld.title, {"--help", "nonsense"});
  ASSERT_TRUE(run.ready()) << run.report();
  const auto status = run.app().wait(15s);
  ASSERT_TRUE(status) << "the game did not end by itself";
  EXPECT_GE(clock::now() - launched, natural_end);
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_EQ(run.app().out(), "");
}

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
