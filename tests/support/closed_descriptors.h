// The ways the standard descriptors can be closed when a program starts, for the tests of each
// platform's guard: every case runs in a child that closes them, guards and checks.
#pragma once

#include <gtest/gtest.h>

#include <array>

// Which of descriptors 0, 1 and 2 are closed.
using closed_descriptors = std::array<bool, 3>;

// `close_guard_and_check` closes the marked descriptors, runs the guard and exits with 0 when it
// did its work (and with the reason's number when not).
inline void expect_guarded_in_each_case(void (*close_guard_and_check)(const closed_descriptors&)) {
  const closed_descriptors cases[] = {
      {true, false, false},   // input
      {false, true, false},   // output
      {false, false, true},   // error
      {true, true, true},     // all three
      {false, false, false},  // none
  };
  for (const auto& closed : cases) {
    EXPECT_EXIT(close_guard_and_check(closed), testing::ExitedWithCode(0), "")
        << "closed 0, 1, 2: " << int{closed[0]} << int{closed[1]} << int{closed[2]};
  }
}
