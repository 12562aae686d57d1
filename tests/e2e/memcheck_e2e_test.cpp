// The real programs under valgrind's memcheck in the headless X server: zero errors, leaks of
// ours included, once each has done the work it is run for.
#include <gtest/gtest.h>

#include <algorithm>

#include "expected.h"
#include "kippelfeld_view.h"
#include "programs.h"
#include "support/text.h"
#include "x_harness.h"

namespace {

using namespace e2e;

// Under valgrind a frame takes many times as long, and game time with it.
const auto slow = 150s;

// Spawning, and with it the velocity trades of a swarm of more than its ten start balls.
bool swarm_grew(windowed_run& run) {
  // The ten start balls' temporaries each wrote a line; every spawned ball's temporary adds one.
  const bool spawned =
      wait_until([&] { return count_lines(run.app().out(), ball_message) > 10; }, slow);
  // More pixels than ten 20 x 20 squares can cover.
  return spawned && run.frame_where(
                        [](const image& s) {
                          return std::count_if(s.pixels.begin(), s.pixels.end(),
                                               [](rgb p) { return p != blue; }) > 10L * 400;
                        },
                        slow);
}

// Frames drawn: ball one, which runs along its row, drawn somewhere else than at first.
bool pair_drew(windowed_run& run) {
  const auto ball_one = [](const image& s) { return non_blue_in_rows(s, 500, 519).left; };
  const auto first = run.capture();
  return first &&
         run.frame_where([&](const image& s) { return ball_one(s) != ball_one(*first); }, slow);
}

// Frames drawn, the ball elsewhere than at first; or the game already over by itself.
bool paddle_drew(windowed_run& run) {
  const auto first = run.capture();
  const auto corner = first ? ball_corner(*first) : std::nullopt;
  return corner && wait_until(
                       [&] {
                         const auto shot = run.capture();
                         const auto now = shot ? ball_corner(*shot) : std::nullopt;
                         return run.app().wait(0s) || (now && now->x != corner->x);
                       },
                       slow);
}

// What each program is run for, named by the program, not by its path: the checkout's folder may
// itself be called ballswarm.
struct memcheck_case {
  subject who;
  bool (*worked)(windowed_run& run);
};

void PrintTo(const memcheck_case& c, std::ostream* os) {
  *os << c.who.name;
}

class Memcheck : public testing::TestWithParam<memcheck_case> {};

TEST_P(Memcheck, RunsAndClosesWithoutErrors) {
  const subject& who = GetParam().who;
  windowed_run run(
      "/usr/bin/valgrind", who.title,
      {"--error-exitcode=99", "--leak-check=full", "--errors-for-leak-kinds=definite",
       "--keep-debuginfo=yes", std::string("--suppressions=") + VALGRIND_SUPPRESSIONS, who.path},
      180s);
  ASSERT_TRUE(run.ready()) << run.report();
  ASSERT_TRUE(GetParam().worked(run)) << "did not do its work";
  // The paddle game may have ended by itself; the close request then finds no window, which is
  // harmless.
  send_close_request(run.display(), run.window());
  const auto status = run.app().wait(120s);
  ASSERT_TRUE(status) << "did not end after the close request";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0) << run.app().err();
  EXPECT_EQ(count_lines(run.app().out(), "0"), who.shared_frame ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, Memcheck,
                         testing::Values(memcheck_case{ballswarm, swarm_grew},
                                         memcheck_case{ballpair, pair_drew},
                                         memcheck_case{kippelfeld, paddle_drew}),
                         [](const testing::TestParamInfo<memcheck_case>& p) {
                           return std::string(p.param.who.name);
                         });

}  // namespace
