// A desktop's life of a program: set-up, the loop, the end once and the status, in that order,
// whatever the set-up gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform.h"

namespace {

// What the program's steps were asked, in order.
std::string steps;
bool set_up_succeeds = true;

// The steps capture nothing and work through the two globals above. Each appends its own word, so
// the string shows order and repeats alike.
const ek::platform::program recorded{
    .set_up =
        [] {
          steps += "set_up ";
          return set_up_succeeds;
        },
    .run_loop = [] { steps += "run_loop "; },
    .run_frame =
        [] {
          // Neither expected string holds this word, so a run that calls run_frame fails the
          // comparison.
          steps += "run_frame ";
          return false;
        },
    .end = [](bool looped) { steps += looped ? "end(looped)" : "end(not looped)"; },
};

struct life {
  const char* name;
  bool set_up_succeeds;
  // Compared whole, including the space that each step before the end leaves behind it.
  const char* steps;
  int status;
};

void PrintTo(const life& l, std::ostream* os) {
  *os << l.name;
}

class DesktopRun : public testing::TestWithParam<life> {};

TEST_P(DesktopRun, RunsEachStepOnceInOrderAndReturnsTheStatus) {
  // Both cases append to the same global; without clearing, the second in one process would start
  // with the first's steps.
  steps.clear();
  // Has to be set before run is called, since set_up returns this flag.
  set_up_succeeds = GetParam().set_up_succeeds;
  EXPECT_EQ(ek::platform::run(recorded), GetParam().status);
  EXPECT_EQ(steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(SetUps, DesktopRun,
                         testing::Values(life{.name = "succeeded",
                                              .set_up_succeeds = true,
                                              .steps = "set_up run_loop end(looped)",
                                              .status = EXIT_SUCCESS},
                                         life{.name = "failed",
                                              .set_up_succeeds = false,
                                              .steps = "set_up end(not looped)",
                                              .status = EXIT_FAILURE}),
                         [](const testing::TestParamInfo<life>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
