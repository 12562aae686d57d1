// Both real programs under valgrind's memcheck in the headless X server: zero errors, leaks of
// ours included.
#include <gtest/gtest.h>

#include <thread>

#include "x_harness.h"

namespace {

using namespace e2e;

// Named by the program, not by its path: the checkout's folder may itself be called ballswarm.
struct subject {
  const char* name;
  const char* path;
};

void PrintTo(const subject& s, std::ostream* os) {
  *os << s.name;
}

class Memcheck : public testing::TestWithParam<subject> {};

TEST_P(Memcheck, RunsAndClosesWithoutErrors) {
  windowed_run run("/usr/bin/valgrind", "Ersted Fenster",
                   {"--error-exitcode=99", "--leak-check=full", "--errors-for-leak-kinds=definite",
                    "--keep-debuginfo=yes", std::string("--suppressions=") + VALGRIND_SUPPRESSIONS,
                    GetParam().path},
                   180s);
  ASSERT_TRUE(run.ready()) << run.app().err();
  // A few seconds of frames: drawing, and in the swarm spawning and trading velocities.
  std::this_thread::sleep_for(3s);
  send_close_request(run.display(), run.window());
  const auto status = run.app().wait(120s);
  ASSERT_TRUE(status) << "did not end after the close request";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0) << run.app().err();
  EXPECT_EQ(count_lines(run.app().out(), "0"), 1);
}

INSTANTIATE_TEST_SUITE_P(Programs, Memcheck,
                         testing::Values(subject{"ballswarm", BALLSWARM_PATH},
                                         subject{"ballpair", BALLPAIR_PATH}),
                         [](const testing::TestParamInfo<subject>& p) { return p.param.name; });

}  // namespace
