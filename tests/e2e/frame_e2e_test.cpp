// What the programs share, seen from outside on X11: the ball programs' window, every program's
// loop under a fixed clock, the ways each ends, and failing to open.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "cases.h"
#include "checks.h"
#include "programs.h"
#include "support/text.h"
#include "x_harness.h"

namespace {

using namespace e2e;

int blue_pixels(const image& shot) {
  int count = 0;
  for (const rgb p : shot.pixels) {
    count += p == blue ? 1 : 0;
  }
  return count;
}

class Frame : public testing::TestWithParam<subject> {};

TEST_P(Frame, OpensErstedFensterAt100x100SizedAndBlue) {
  windowed_run run(GetParam().path, GetParam().title);
  ASSERT_TRUE(run.ready()) << run.report();
  EXPECT_EQ(window_geometry(run.display(), run.window()), standard_window);
  // Blue everywhere but under the balls, each at most 20 x 20: two, or at most a hundred.
  const int balls = GetParam().name == ballpair.name ? 2 : 100;
  const int at_least_blue = 1024 * 768 - 400 * balls;
  EXPECT_TRUE(run.frame_where([&](const image& s) { return blue_pixels(s) >= at_least_blue; }, 10s))
      << "no frame with a blue background";
}

INSTANTIATE_TEST_SUITE_P(Programs, Frame, testing::ValuesIn(ball_programs),
                         program_name<testing::TestParamInfo<subject>>);

class Loop : public testing::TestWithParam<subject> {};

// Under the spy's fixed clock, with the pointer moved in and a key held for a few frames so that
// events keep coming: every frame takes all the events waiting, then reads the keyboard once.
TEST_P(Loop, EachFrameTakesAllItsEventsThenReadsTheKeyboardOnce) {
  const sdl_spy spy;
  windowed_run run(GetParam().path, GetParam().title, {}, 30s, spy.environment(true));
  ASSERT_TRUE(run.ready()) << run.report();
  ASSERT_TRUE(run.hold_key_until(
      "d", [&] { return frames_holding(spy.calls(), d_scancode) >= 3; }, 10s));
  ASSERT_TRUE(run.end_with_close_request(10s)) << "still running";

  const std::vector<call> calls = spy.calls();
  const std::vector<frame_input> inputs = frame_inputs(calls);
  // The window's and the key's events came close together: some frame had more than one waiting.
  ASSERT_TRUE(std::any_of(inputs.begin(), inputs.end(), [](const frame_input& in) {
    return in.polls.size() > 2;
  })) << "no frame found two events waiting";
  EXPECT_TRUE(events_drained_then_keys_read(calls));
}

INSTANTIATE_TEST_SUITE_P(Programs, Loop, testing::ValuesIn(programs),
                         program_name<testing::TestParamInfo<subject>>);

class Ending : public testing::TestWithParam<std::tuple<subject, way_out>> {};

TEST_P(Ending, EndsWithStatusZeroAfterAnUpdatedLastFrame) {
  check_ending<windowed_run>(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Programs, Ending, testing::ValuesIn(endings()), program_and_case<way_out>);

// A set-up made to fail by the environment, and which of the program's messages it must log,
// followed by SDL's own words where they are known.
struct failure {
  const char* name;
  std::vector<std::string> environment;
  std::string subject::*message;
  const char* reason;
};

void PrintTo(const failure& f, std::ostream* os) {
  *os << f.name;
}

const failure failures[] = {
    // SDL starts, but its dummy driver offers no accelerated renderer.
    {"DummyDriver", {"SDL_VIDEODRIVER=dummy"}, &subject::renderer_failure, ""},
    {"UnknownDriver",
     {"SDL_VIDEODRIVER=nosuchdriver"},
     &subject::init_failure,
     "nosuchdriver not available"},
    // Must not fall back to an offscreen driver and run unseen.
    {"NoDisplay", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, &subject::init_failure, ""},
    {"NoWindow", {"SDL_VIDEODRIVER=dummy", "EK_SPY_NO_WINDOW=1"}, &subject::window_failure, ""},
};

class Failure : public testing::TestWithParam<std::tuple<subject, failure>> {};

// A failed set-up logs the program's message with SDL's reason, prints no "0", still releases
// whatever it created and exits with 1.
TEST_P(Failure, LogsTheProgramsMessageReleasesWhatItGotAndExitsWithOne) {
  const auto& [who, how] = GetParam();
  const sdl_spy spy;
  program app(who.path, {}, spy.environment_after(how.environment));
  const auto status = app.wait(20s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 1);
  EXPECT_NE(app.err().find(who.*how.message + how.reason), std::string::npos) << app.err();
  EXPECT_EQ(count_lines(app.out(), "0"), 0);
  const std::vector<call> calls = spy.calls();
  EXPECT_EQ(last_calls(calls, 3), expected_release(calls));
}

INSTANTIATE_TEST_SUITE_P(Programs, Failure,
                         testing::Combine(testing::ValuesIn(programs), testing::ValuesIn(failures)),
                         program_and_case<failure>);

}  // namespace
