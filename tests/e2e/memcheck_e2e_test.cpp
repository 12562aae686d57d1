// The real programs under valgrind's memcheck in the headless X server: zero errors, leaks of
// ours included.
#include <gtest/gtest.h>

#include <thread>

#include "support/text.h"
#include "x_harness.h"

namespace {

using namespace e2e;

// Named by the program, not by its path: the checkout's folder may itself be called ballswarm.
struct subject {
  const char* name;
  const char* path;
  const char* title;
  int zero_lines;  // the "0" that the frame's programs print when their loop ends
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
  // A few seconds of frames: drawing, and in the swarm spawning and trading velocities. The paddle
  // game may end by itself first; the close request then finds no window, which is harmless.
  std::this_thread::sleep_for(3s);
  send_close_request(run.display(), run.window());
  const auto status = run.app().wait(120s);
  ASSERT_TRUE(status) << "did not end after the close request";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0) << run.app().err();
  EXPECT_EQ(count_lines(run.app().out(), "0"), GetParam().zero_lines);
}

INSTANTIATE_TEST_SUITE_P(Programs, Memcheck,
                         testing::Values(subject{"ballswarm", BALLSWARM_PATH, "Ersted Fenster", 1},
                                         subject{"ballpair", BALLPAIR_PATH, "Ersted Fenster", 1},
                                         subject{"kippelfeld", KIPPELFELD_PATH, "Kippelfeld", 0}),
                         [](const testing::TestParamInfo<subject>& p) { return p.param.name; });

}  // namespace
