// What the end-to-end tests check alike for every program in the spy's log: how a run that was
// asked to end draws its last frame and lets SDL go, and how each frame takes its input.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "spy_log.h"

namespace e2e {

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

// Every frame drains the event queue (its polls end at the first that finds it empty) and then
// reads the keyboard once, after all its events.
inline testing::AssertionResult events_drained_then_keys_read(const std::vector<call>& calls) {
  const std::vector<frame_input> inputs = frame_inputs(calls);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const frame_input& in = inputs[i];
    const auto empty = std::find(in.polls.begin(), in.polls.end(), std::nullopt);
    if (empty == in.polls.end()) {
      return testing::AssertionFailure() << "frame " << i + 1 << " left events in the queue";
    }
    if (empty + 1 != in.polls.end()) {
      return testing::AssertionFailure() << "frame " << i + 1 << " polled on past an empty queue";
    }
    if (in.snapshots != std::vector<std::size_t>{in.polls.size()}) {
      return testing::AssertionFailure()
             << "frame " << i + 1 << " read the keyboard " << in.snapshots.size()
             << " times, not once after its " << in.polls.size() << " polls";
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace e2e
