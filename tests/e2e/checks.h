// What the end-to-end tests check alike for every program: a set-up made to fail, and how a run
// that was asked to end draws its last frame and lets SDL go.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "spy_log.h"

namespace e2e {

// A set-up made to fail by the environment, and the start of what the program must log.
struct failure {
  const char* name;
  std::vector<std::string> environment;
  const char* message;
};

inline void PrintTo(const failure& f, std::ostream* os) {
  *os << f.name;
}

// After the call at `asked` that asked the run to end, one more frame is presented; it is still
// updated (rectangle `moving`, which every frame draws elsewhere, moved since the frame before;
// none where a program's frames may all stand still), and then SDL is released.
inline testing::AssertionResult last_frame_updated_then_released(
    const std::vector<call>& calls, std::size_t asked, std::optional<std::size_t> moving) {
  const ending last = ending_after(calls, asked, moving.value_or(0));
  if (last.frames_after != 1) {
    return testing::AssertionFailure() << last.frames_after << " frames after the request";
  }
  if (moving && !last.last) {
    return testing::AssertionFailure() << "no rectangle " << *moving << " in the last frames";
  }
  if (moving && last.before == last.last) {
    return testing::AssertionFailure() << "the last frame was drawn without an update";
  }
  if (last_calls(calls, 3) != expected_release(calls)) {
    return testing::AssertionFailure()
           << "not released after the last frame: " << testing::PrintToString(last_calls(calls, 3));
  }
  return testing::AssertionSuccess();
}

}  // namespace e2e
