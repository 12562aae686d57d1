// The real programs under valgrind's memcheck in the headless X server: zero errors, leaks of
// ours included, once each has done the work it is run for.
#include <gtest/gtest.h>

#include <algorithm>

#include "expected.h"
#include "kippelfeld_view.h"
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
  const auto first = capture(run.display(), run.window());
  return first &&
         run.frame_where([&](const image& s) { return ball_one(s) != ball_one(*first); }, slow);
}

// Frames drawn, the ball elsewhere than at first; or the game already over by itself.
bool paddle_drew(windowed_run& run) {
  const auto first = capture(run.display(), run.window());
  const auto corner = first ? ball_corner(*first) : std::nullopt;
  return corner && wait_until(
                       [&] {
                         const auto shot = capture(run.display(), run.window());
                         const auto now = shot ? ball_corner(*shot) : std::nullopt;
                         return run.app().wait(0s) || (now && now->x != corner->x);
                       },
                       slow);
}

// Named by the program, not by its path: the checkout's folder may itself be called ballswarm.
struct subject {
  const char* name;
  const char* path;
  const char* title;
  int zero_lines;  // the "0" that the frame's programs print when their loop ends
  bool (*worked)(windowed_run& run);
};

void PrintTo(const subject& s, std::ostream* os) {
  *os << s.name;
}

class Memcheck : public testing::TestWithParam<subject> {};

TEST_P(Memcheck, RunsAndClosesWithoutErrors) {
  windowed_run run("/usr/bin/valgrind", GetParam().title,
                   {"--error-exitcode=99", "--leak-check=full", "--errors-for-leak-kinds=definite",
                    "--keep-debuginfo=yes", std::string("--suppressions=") + VALGRIND_SUPPRESSIONS,
                    GetParam().path},
                   180s);
  ASSERT_TRUE(run.ready()) << run.app().err();
  ASSERT_TRUE(GetParam().worked(run)) << "did not do its work";
  // The paddle game may have ended by itself; the close request then finds no window, which is
  // harmless.
  send_close_request(run.display(), run.window());
  const auto status = run.app().wait(120s);
  ASSERT_TRUE(status) << "did not end after the close request";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0) << run.app().err();
  EXPECT_EQ(count_lines(run.app().out(), "0"), GetParam().zero_lines);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Memcheck,
    testing::Values(subject{"ballswarm", BALLSWARM_PATH, "Ersted Fenster", 1, swarm_grew},
                    subject{"ballpair", BALLPAIR_PATH, "Ersted Fenster", 1, pair_drew},
                    subject{"kippelfeld", KIPPELFELD_PATH, "Kippelfeld", 0, paddle_drew}),
    [](const testing::TestParamInfo<subject>& p) { return p.param.name; });

}  // namespace
