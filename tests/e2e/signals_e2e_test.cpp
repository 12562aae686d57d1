// The system's requests to end (SIGTERM, SIGINT, SIGHUP) at the edges of a run, where SDL's own
// handling would miss them: as the set-up begins, and during the end, after SDL has let go. The
// spy sends each at a known call, so no timing decides the case. During the frames, cases.h's
// endings cover them.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "checks.h"
#include "expected.h"
#include "programs.h"
#include "spy_log.h"
#include "x_harness.h"

namespace e2e {
namespace {

struct request {
  const char* name;
  int number;
};

inline void PrintTo(const request& r, std::ostream* os) {
  *os << r.name;
}

const request requests[] = {{"Term", SIGTERM}, {"Int", SIGINT}, {"Hup", SIGHUP}};

std::vector<std::string> signalling(const sdl_spy& spy, int number, const std::string& at) {
  return spy.environment_after(
      {"EK_SPY_SIGNAL=" + std::to_string(number), "EK_SPY_SIGNAL_AT=" + at});
}

std::size_t signals_sent(const std::vector<call>& calls) {
  return static_cast<std::size_t>(
      std::count_if(calls.begin(), calls.end(), [](const call& c) { return c.name == "signal"; }));
}

using program_request = std::tuple<subject, request>;

std::string program_and_request(const testing::TestParamInfo<program_request>& p) {
  return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
}

class SignalAtStart : public testing::TestWithParam<program_request> {};

// Before SDL_Init, before SDL could have a handler of its own: the program still opens its
// window, and its first frame takes the request as the close button's.
TEST_P(SignalAtStart, EndsAfterItsFirstFrameWithEveryLine) {
  const auto& [who, what] = GetParam();
  const sdl_spy spy;
  windowed_run run(who.path, who.title, {}, 30s, signalling(spy, what.number, "SDL_Init"));
  const auto status = run.app().wait(10s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(status->exited) << "killed by signal " << status->code;
  EXPECT_EQ(status->code, 0);
  EXPECT_TRUE(usual_output(who.name, run.app().out())) << run.app().out();
  EXPECT_EQ(run.app().err(), "");

  const std::vector<call> calls = spy.calls();
  ASSERT_EQ(signals_sent(calls), 1U);
  const auto asked = first_close_request(calls);
  ASSERT_TRUE(asked) << "the request never came through";
  const std::vector<frame> drawn = frames(calls);
  ASSERT_EQ(drawn.size(), 1U) << "not the first frame that took it";
  EXPECT_LT(*asked, drawn.front().presented_at);
}

INSTANTIATE_TEST_SUITE_P(Programs, SignalAtStart,
                         testing::Combine(testing::ValuesIn(programs), testing::ValuesIn(requests)),
                         program_and_request);

class SignalsDuringTheEnd : public testing::TestWithParam<program_request> {};

// Closed with its button, the program gets a signal as it begins to release SDL and another once
// SDL_Quit has returned, before its last lines (ballswarm's balls) are written: neither changes
// the end.
TEST_P(SignalsDuringTheEnd, ChangeNothing) {
  const auto& [who, what] = GetParam();
  const sdl_spy spy;
  windowed_run run(who.path, who.title, {}, 30s,
                   signalling(spy, what.number, "SDL_DestroyRenderer SDL_Quit"));
  ASSERT_TRUE(run.ready()) << run.report();
  const auto status = run.end_with_close_request(10s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(status->exited) << "killed by signal " << status->code;
  EXPECT_EQ(status->code, 0);
  EXPECT_TRUE(usual_output(who.name, run.app().out())) << run.app().out();
  EXPECT_EQ(run.app().err(), "");
  EXPECT_EQ(signals_sent(spy.calls()), 2U);
}

INSTANTIATE_TEST_SUITE_P(Programs, SignalsDuringTheEnd,
                         testing::Combine(testing::ValuesIn(programs), testing::ValuesIn(requests)),
                         program_and_request);

// Started with SIGHUP ignored, as nohup starts a program, the program keeps it ignored and runs on
// until it is closed.
TEST(SignalIgnoredByTheStarter, StaysIgnored) {
  const sdl_spy spy;
  // The child inherits what this process ignores across its exec.
  // NOLINTNEXTLINE(performance-no-int-to-ptr): SIG_IGN is a handler made from a number
  const auto before = std::signal(SIGHUP, SIG_IGN);
  windowed_run run(ballpair.path, ballpair.title, {}, 30s, signalling(spy, SIGHUP, "SDL_Init"));
  std::signal(SIGHUP, before);
  ASSERT_TRUE(run.ready()) << run.report();
  wait_until([&] { return frames(spy.calls()).size() >= 30 || run.app().wait(0s); }, 20s);
  ASSERT_GE(frames(spy.calls()).size(), 30U) << "ended or stalled";
  const auto status = run.end_with_close_request(10s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_EQ(run.app().out(), "0\n");
  EXPECT_EQ(signals_sent(spy.calls()), 1U);
}

}  // namespace
}  // namespace e2e
