// Cases written once for a run on either display server: each is a template over the run,
// windowed_run (X11) or wayland_run, which offer the same operations under the same names.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "checks.h"
#include "expected.h"
#include "kippelfeld_view.h"
#include "programs.h"
#include "spy_log.h"
#include "support/text.h"
#include "x_harness.h"

namespace e2e {

// The ways a player or the system ends a run.
enum class ending_kind { escape, close_request, signal };

struct way_out {
  const char* name;
  ending_kind kind;
  int signal_number = 0;  // for ending_kind::signal
  std::vector<std::string> args;
};

inline void PrintTo(const way_out& w, std::ostream* os) {
  *os << w.name;
}

inline const way_out ways_out[] = {
    {"Escape", ending_kind::escape, 0, {}},
    {"CloseButton", ending_kind::close_request, 0, {}},
    // The system's requests to end: kill's, the terminal's Ctrl+C, the terminal closed.
    {"TerminationSignal", ending_kind::signal, SIGTERM, {}},
    {"InterruptSignal", ending_kind::signal, SIGINT, {}},
    {"HangupSignal", ending_kind::signal, SIGHUP, {}},
    // Arguments change nothing.
    {"ArgumentsGiven", ending_kind::close_request, 0, {"--help", "-v", "nonsense"}},
};

// Every program with every way that ends it: Escape only where it does.
inline std::vector<std::tuple<subject, way_out>> endings() {
  std::vector<std::tuple<subject, way_out>> cases;
  for (const subject& who : programs) {
    for (const way_out& how : ways_out) {
      if (how.kind != ending_kind::escape || who.escape_ends) {
        cases.emplace_back(who, how);
      }
    }
  }
  return cases;
}

// A case for each program: the program's name, then the case's.
template <typename Case>
std::string program_and_case(const testing::TestParamInfo<std::tuple<subject, Case>>& p) {
  return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
}

template <typename Run>
std::optional<exit_status> end_run(Run& run, const way_out& how, clock::duration timeout) {
  switch (how.kind) {
    case ending_kind::escape:
      return run.end_with_escape(timeout);
    case ending_kind::close_request:
      return run.end_with_close_request(timeout);
    case ending_kind::signal:
      return run.end_with_signal(how.signal_number, timeout);
  }
  return std::nullopt;
}

// SDL is set up as asked; the frame that takes the request is still updated and drawn, and only
// then is SDL released, in the reverse order of its set-up; status 0, and what the program prints
// when all is well, its "0" (the ball programs) written after the loop and before the release.
// An end sooner than kippelfeld's ball could have got past the paddle was the request's doing.
template <typename Run>
void check_ending(const subject& who, const way_out& how) {
  const sdl_spy spy;
  Run run(who.path, who.title, how.args, 30s, spy.environment());
  ASSERT_TRUE(run.ready()) << run.report();
  std::optional<clock::duration> left;
  if (who.ends_by_itself) {
    const auto shot = run.capture();
    ASSERT_TRUE(shot);
    left = time_left(*shot);
    ASSERT_TRUE(left) << "no ball in play";
  }
  const auto asked = clock::now();
  const auto status = end_run(run, how, 10s);
  ASSERT_TRUE(status) << "still running";
  if (left) {
    EXPECT_LT(clock::now() - asked, *left) << "the game may have ended by itself";
  }
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  const std::string out = run.app().out();
  EXPECT_TRUE(usual_output(who.name, out)) << out;
  EXPECT_EQ(run.app().err(), "");

  const std::vector<call> calls = spy.calls();
  EXPECT_EQ(first_calls(calls, 3), expected_setup(calls));
  const auto asked_at =
      how.kind == ending_kind::escape ? first_escape_held(calls) : first_close_request(calls);
  ASSERT_TRUE(asked_at) << "the request never came through";
  EXPECT_TRUE(last_frame_updated_then_released(calls, *asked_at, who.moving_fill));
  const auto written = output_at_release(calls);
  ASSERT_TRUE(written) << "no output noted at the release";
  const std::string before = out.substr(0, static_cast<std::size_t>(*written));
  EXPECT_EQ(count_lines(before, "0"), who.shared_frame ? 1 : 0) << before;
  if (who.shared_frame) {
    EXPECT_TRUE(before.ends_with("0\n")) << "written before SDL's release:\n" << before;
  }
}

// ballswarm's balls: 20 x 20 squares in the colours of their drift, on blue.
template <typename Run>
void check_swarm_squares() {
  Run run(ballswarm.path, ballswarm.title);
  ASSERT_TRUE(run.ready()) << run.report();
  const auto shot = run.frame_where([](const image& s) { return has_lone_square(s); }, 10s);
  ASSERT_TRUE(shot) << "no ball drawn on its own";
  int non_blue = 0;
  for (const rgb p : shot->pixels) {
    if (p != blue) {
      ++non_blue;
      ASSERT_TRUE(drift_colour(p)) << int{p.r} << "," << int{p.g} << "," << int{p.b};
    }
  }
  EXPECT_LE(non_blue, 100 * 400);
}

// Ball zero, the steered one, as it stands in a frame: above ball one's row.
inline block ball_zero(const image& shot) {
  return non_blue_in_rows(shot, 0, 499);
}

// Without keys ball zero stays where it starts (10 px/s downwards is lost to truncation every
// frame) while ball one runs along its row, both in the same colour.
template <typename Run>
void check_pair_start() {
  Run run(ballpair.path, ballpair.title);
  ASSERT_TRUE(run.ready()) << run.report();
  for (int sample = 0; sample < 5; ++sample) {
    const auto shot = run.capture();
    ASSERT_TRUE(shot);
    const block zero = ball_zero(*shot);
    const block one = non_blue_in_rows(*shot, 500, 767);
    EXPECT_EQ(zero.count, 400);
    EXPECT_EQ(zero.left, 500);
    EXPECT_EQ(zero.top, 400);
    EXPECT_TRUE(zero.uniform);
    EXPECT_GT(one.count, 0);
    EXPECT_EQ(one.top, 500);
    EXPECT_EQ(non_blue_in_rows(*shot, 520, 767).count, 0) << "ball one left its row";
    EXPECT_TRUE(one.uniform);
    EXPECT_EQ(zero.colour, one.colour) << "the colours run out of step";
  }
}

// How ball zero moves between two frames along (dx, dy), a unit step on one axis: 1 along it,
// -1 against it, 0 not at all (or not found).
template <typename Run>
int motion_along(const Run& run, int dx, int dy) {
  const auto first = run.capture();
  const auto second = run.capture();
  if (!first || !second) {
    return 0;
  }
  const block a = ball_zero(*first);
  const block b = ball_zero(*second);
  if (a.count == 0 || b.count == 0) {
    return 0;
  }
  const int step = dx != 0 ? (b.left - a.left) * dx : (b.top - a.top) * dy;
  return (step > 0) - (step < 0);
}

// W, A, S and D steer ball zero. The speed a key gives stays, so a key may take a while to turn
// the ball its way: each is held until ball zero moves along it, and it goes on that way once the
// key is up.
template <typename Run>
void check_pair_steering() {
  Run run(ballpair.path, ballpair.title);
  ASSERT_TRUE(run.ready()) << run.report();
  const struct {
    const char* key;
    int dx, dy;
  } steering[] = {{"d", 1, 0}, {"a", -1, 0}, {"w", 0, -1}, {"s", 0, 1}};
  for (const auto& k : steering) {
    EXPECT_TRUE(run.hold_key_until(
        k.key, [&] { return motion_along(run, k.dx, k.dy) == 1; }, 20s))
        << "ball zero does not follow " << k.key;
    EXPECT_TRUE(wait_until([&] { return motion_along(run, k.dx, k.dy) == 1; }, 10s))
        << "the speed from " << k.key << " did not stay";
  }
}

}  // namespace e2e
