// The paddle game's calls across the SDL boundary, recorded by the spy: its set-up and release,
// the frames it draws from its start values, and the frame that ends it.
#include <gtest/gtest.h>

#include "Game.h"
#include "spy_log.h"
#include "x_harness.h"

namespace {

using namespace e2e;

rect truncated(float x, float y, long long w, long long h) {
  return {static_cast<long long>(x), static_cast<long long>(y), w, h};
}

// Walls, paddle and ball as a frame fills them.
std::vector<rect> fills_of(const Vector2& paddle, const Vector2& ball) {
  return {{0, 0, 1024, 15},
          {0, 753, 1024, 15},
          {1009, 0, 15, 1024},
          truncated(paddle.x, paddle.y - 50.0F, 15, 100),
          truncated(ball.x - 7.0F, ball.y - 7.0F, 15, 15)};
}

// Under the spy's clock every frame lasts 17 ms, so the whole game left alone can be replayed by
// its rule from the start values: paddle (10, 384), ball (512, 384) at (-200, 235) px/s.
TEST(PaddleGameCalls, LeftAloneItDrawsTheGameFromItsStartValuesAndReleasesSdlInOrder) {
  const sdl_spy spy;
  windowed_run run(KIPPELFELD_PATH, "Kippelfeld", {}, 30s, spy.environment(true));
  ASSERT_TRUE(run.ready()) << run.app().err();
  const auto status = run.app().wait(30s);
  ASSERT_TRUE(status) << "the game did not end by itself";
  EXPECT_EQ(status->code, 0);

  const std::vector<call> calls = spy.calls();
  EXPECT_EQ(first_calls(calls, 3), expected_setup(calls));
  std::vector<std::vector<rect>> expected;
  Vector2 paddle{10.0F, 384.0F};
  Vector2 ball{512.0F, 384.0F};
  Vector2 velocity{-200.0F, 235.0F};
  for (bool running = true; running;) {
    paddle_game::step(0.017F, 0, paddle, ball, velocity, running);
    expected.push_back(fills_of(paddle, ball));
  }
  const std::vector<frame> drawn = frames(calls);
  ASSERT_EQ(drawn.size(), expected.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    ASSERT_EQ(drawn[i].fills, expected[i]) << "frame " << i;
  }
  EXPECT_EQ(last_calls(calls, 3), expected_release(calls));
}

// Ways a player ends the game, and where the log shows that it was asked.
struct way_out {
  const char* name;
  std::optional<exit_status> (windowed_run::*end)(clock::duration timeout);
  std::optional<std::size_t> (*asked)(const std::vector<call>& calls);
};

void PrintTo(const way_out& w, std::ostream* os) {
  *os << w.name;
}

const way_out ways_out[] = {
    {"Escape", &windowed_run::end_with_escape, first_escape_held},
    {"CloseButton", &windowed_run::end_with_close_request, first_close_request},
};

class PaddleGameEndingCalls : public testing::TestWithParam<way_out> {};

// The ball runs at 200 px/s, so the frame that is still updated draws it elsewhere.
TEST_P(PaddleGameEndingCalls, TheFrameThatEndsItIsUpdatedAndDrawnThenSdlIsReleased) {
  const sdl_spy spy;
  windowed_run run(KIPPELFELD_PATH, "Kippelfeld", {}, 30s, spy.environment());
  ASSERT_TRUE(run.ready()) << run.app().err();
  const auto status = (run.*GetParam().end)(5s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_EQ(status->code, 0);

  const std::vector<call> calls = spy.calls();
  const auto asked = GetParam().asked(calls);
  ASSERT_TRUE(asked);
  const ending last = ending_after(calls, *asked, 4);
  EXPECT_EQ(last.frames_after, 1);
  ASSERT_TRUE(last.last);
  EXPECT_NE(last.before, last.last) << "the last frame was drawn without an update";
  EXPECT_EQ(last_calls(calls, 3), expected_release(calls));
}

INSTANTIATE_TEST_SUITE_P(Input, PaddleGameEndingCalls, testing::ValuesIn(ways_out),
                         [](const testing::TestParamInfo<way_out>& p) { return p.param.name; });

struct failure {
  const char* name;
  std::vector<std::string> environment;
};

void PrintTo(const failure& f, std::ostream* os) {
  *os << f.name;
}

class PaddleGameFailureCalls : public testing::TestWithParam<failure> {};

// The caller still shuts down after a failed Initialize: whatever was created is released.
TEST_P(PaddleGameFailureCalls, AFailedInitializeIsStillShutDown) {
  const sdl_spy spy;
  program app(KIPPELFELD_PATH, {}, spy.environment_after(GetParam().environment));
  const auto status = app.wait(20s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_EQ(status->code, 1);
  const std::vector<call> calls = spy.calls();
  EXPECT_EQ(last_calls(calls, 3), expected_release(calls));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PaddleGameFailureCalls,
    testing::Values(failure{"NoAcceleratedRenderer", {"SDL_VIDEODRIVER=dummy"}},
                    failure{"NoDisplay", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}}),
    [](const testing::TestParamInfo<failure>& p) { return p.param.name; });

}  // namespace
