// What both programs share, seen from outside: the window, the ways a run ends, and failing to
// open it.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <optional>

#include "checks.h"
#include "support/text.h"
#include "x_harness.h"

namespace {

using namespace e2e;

struct subject {
  const char* name;
  const char* path;
  int balls;  // on screen, at most: a swarm ball that starts beyond an edge spawns every frame
  // A rectangle that every frame draws elsewhere (ballpair's second ball runs at 200 px/s), or
  // none: the swarm's balls may all stand still for a frame.
  std::optional<std::size_t> moving_fill;
};

const subject swarm{"ballswarm", BALLSWARM_PATH, 100, std::nullopt};
const subject pair{"ballpair", BALLPAIR_PATH, 2, 1};

void PrintTo(const subject& s, std::ostream* os) {
  *os << s.name;
}

int blue_pixels(const image& shot) {
  int count = 0;
  for (const rgb p : shot.pixels) {
    count += p == blue ? 1 : 0;
  }
  return count;
}

// The "0" the program prints when its loop ends, on a line of its own, exactly once.
int zero_lines(const std::string& out) {
  return count_lines(out, "0");
}

class Frame : public testing::TestWithParam<subject> {};

TEST_P(Frame, OpensErstedFensterAt100x100SizedAndBlue) {
  windowed_run run(GetParam().path, "Ersted Fenster");
  ASSERT_TRUE(run.ready()) << run.app().err();
  EXPECT_EQ(window_geometry(run.display(), run.window()), standard_window);
  // Blue everywhere but under the balls, each at most 20 x 20.
  const int at_least_blue = 1024 * 768 - 400 * GetParam().balls;
  EXPECT_TRUE(run.frame_where([&](const image& s) { return blue_pixels(s) >= at_least_blue; }, 10s))
      << "no frame with a blue background";
}

// The ways a frame run ends, and what each changes: nothing, arguments included.
struct frame_ending {
  const char* name;
  std::vector<std::string> args;
  std::optional<exit_status> (windowed_run::*end)(clock::duration timeout);
};

void PrintTo(const frame_ending& e, std::ostream* os) {
  *os << e.name;
}

const frame_ending frame_endings[] = {
    {"CloseButton", {}, &windowed_run::end_with_close_request},
    // SDL turns it into the close request.
    {"TerminationSignal", {}, &windowed_run::end_with_termination_signal},
    {"ArgumentsGiven", {"--help", "-v", "nonsense"}, &windowed_run::end_with_close_request},
};

class FrameEnding : public testing::TestWithParam<std::tuple<subject, frame_ending>> {};

// SDL is set up as asked; the frame that takes the close request is still updated and drawn, and
// only then is SDL released, in the reverse order of its set-up; "0" is written once.
TEST_P(FrameEnding, EndsWithZeroAndStatusZeroAfterAnUpdatedLastFrame) {
  const auto& [who, how] = GetParam();
  const sdl_spy spy;
  windowed_run run(who.path, "Ersted Fenster", how.args, 30s, spy.environment());
  ASSERT_TRUE(run.ready()) << run.app().err();
  EXPECT_EQ(window_geometry(run.display(), run.window()), standard_window);
  const auto status = (run.*how.end)(10s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_EQ(zero_lines(run.app().out()), 1) << run.app().out();
  EXPECT_EQ(run.app().err(), "");

  const std::vector<call> calls = spy.calls();
  EXPECT_EQ(first_calls(calls, 3), expected_setup(calls));
  const auto asked = first_close_request(calls);
  ASSERT_TRUE(asked) << "the close request never came through";
  EXPECT_TRUE(last_frame_updated_then_released(calls, *asked, who.moving_fill));
}

// A failed set-up logs SDL's reason, prints no "0", still releases what it got and exits with 1.
class FrameFailure : public testing::TestWithParam<std::tuple<subject, failure>> {};

TEST_P(FrameFailure, LogsTheSdlMessageAndExitsWithOne) {
  const auto& [who, how] = GetParam();
  const sdl_spy spy;
  program app(who.path, {}, spy.environment_after(how.environment));
  const auto status = app.wait(20s);
  ASSERT_TRUE(status) << "still running: " << how.name;
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 1);
  EXPECT_NE(app.err().find(how.message), std::string::npos) << app.err();
  EXPECT_EQ(zero_lines(app.out()), 0);
  const std::vector<call> calls = spy.calls();
  EXPECT_EQ(last_calls(calls, 3), expected_release(calls));
}

const failure failures[] = {
    // SDL starts, but its dummy driver offers no accelerated renderer.
    {"DummyDriver", {"SDL_VIDEODRIVER=dummy"}, "Fehler bei SDL_CreateRenderer: "},
    {"UnknownDriver",
     {"SDL_VIDEODRIVER=nosuchdriver"},
     "Fehler bei SDL_INIT: nosuchdriver not available"},
    // Must not fall back to an offscreen driver and run unseen.
    {"NoDisplay", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, "Fehler bei SDL_INIT: "},
    // The window is not checked on its own: the renderer fails on the missing window.
    {"NoWindow",
     {"SDL_VIDEODRIVER=dummy", "EK_SPY_NO_WINDOW=1"},
     "Fehler bei SDL_CreateRenderer: Parameter 'window' is invalid"},
};

INSTANTIATE_TEST_SUITE_P(Programs, Frame, testing::Values(swarm, pair),
                         [](const testing::TestParamInfo<subject>& p) { return p.param.name; });

// A case for each program: the program's name, then the case's.
template <typename Case>
std::string program_and_case(const testing::TestParamInfo<std::tuple<subject, Case>>& p) {
  return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
}

INSTANTIATE_TEST_SUITE_P(Programs, FrameEnding,
                         testing::Combine(testing::Values(swarm, pair),
                                          testing::ValuesIn(frame_endings)),
                         program_and_case<frame_ending>);

INSTANTIATE_TEST_SUITE_P(Programs, FrameFailure,
                         testing::Combine(testing::Values(swarm, pair),
                                          testing::ValuesIn(failures)),
                         program_and_case<failure>);

}  // namespace
