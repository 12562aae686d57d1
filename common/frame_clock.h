// The frame clock that paces every update step of the frames and of the paddle game.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform.h"

// Whether a step is due at the reading `now`: 16 ms have passed since `tick`. The signed
// difference is SDL_TICKS_PASSED's comparison; it holds across the 49.7-day wrap.
inline bool frame_clock_due(Uint32 tick, Uint32 now) {
  return static_cast<Sint32>(tick + 16 - now) <= 0;
}

// Waits until 16 ms have passed since `tick`, then yields the elapsed seconds, capped at 0.05 so
// that a stall slows the simulation down instead of making it jump, and stores a fresh reading
// in `tick`. `now` is the tick source; tests hand in a fake clock. Where the platform calls each
// frame when it is due, nothing waits here: its pace (frame_pace_decide) has done that, and a
// wait would hold the caller, a browser's page, for the rest of the 16 ms.
template <bool waits = !ek::platform::paces_frames, typename TickSource>
float frame_clock_step(Uint32& tick, TickSource&& now) {
  if constexpr (waits) {
    while (!frame_clock_due(tick, now())) {
      // Busy wait on purpose: the pace must not depend on the scheduler's granularity.
    }
  }
  float delta_time = static_cast<float>(now() - tick) / 1000.0F;
  if (delta_time > 0.05F) {
    delta_time = 0.05F;
  }
  tick = now();
  return delta_time;
}

inline float frame_clock_step(Uint32& tick) {
  return frame_clock_step(tick, SDL_GetTicks);
}

// The pace of the frames where the platform calls back at its display's rate (50 to 240 Hz) and a
// call must not wait: each call either runs a frame or returns at once. Ticks are microseconds,
// so that a refresh of 16.7 ms is not read as 16 or 17.
//
// Frames are due 16 ms apart, the frame clock's period. Each runs at the call nearest its due
// time, so that a display of 75 to 165 Hz gets the frame clock's 62.5 frames a second, but never
// sooner after the last frame than the most whole refreshes that fit in about 17 ms: one at 60 or
// 90 Hz, two at 120 or 144, four at 240, so that where a display's refreshes divide 16.7 ms the
// frames come evenly, 60 a second. A page is not told its display's rate, so the rule measures
// the refresh from the times of the calls themselves.
inline constexpr Sint64 frame_pace_period = 16000;
// A little over 17 ms: a refresh that a late or a whole-millisecond clock measured long must
// still count 4 to a 240 Hz gap and 2 to a 120 Hz one.
inline constexpr Sint64 frame_pace_gap_room = 17500;
// The latest calls' times that the refresh is measured from, and the fewest intervals that give
// a measure: enough that a call's lateness or a clock's whole milliseconds average out, few
// enough that a change of display is followed within half a second.
inline constexpr std::size_t frame_pace_calls = 33;
inline constexpr std::size_t frame_pace_fewest_intervals = 16;

struct frame_pace {
  Sint64 due;                                  // when the next frame is due
  Sint64 last;                                 // when the last frame ran
  std::array<Sint64, frame_pace_calls> calls;  // the latest calls' times, the n-th at n % size
  std::size_t called;                          // calls so far
};

struct frame_pace_decision {
  bool runs;        // whether this call runs a frame
  frame_pace next;  // the pace after it, which the next call must be given
};

// The pace from the set-up at `now`, as if a frame had run then: the first frame comes 16 ms
// later, where the frame clock, which took its first tick at the set-up, would have waited for
// it.
inline frame_pace frame_pace_start(Sint64 now) {
  return {now + frame_pace_period, now, {}, 0};
}

// The refreshes between two calls: a display calls once a refresh at most, and a call comes
// after its refresh, never before it, by up to two thirds of a refresh where the machine is
// busy. So a call counts one refresh however soon after a late one it came, and more only where
// refreshes passed without one. An interval far shorter than the refresh is not a display's: the
// refresh has just changed, and is not yet measured again.
inline Sint64 frame_pace_refreshes_between(Sint64 interval, Sint64 refresh) {
  if (interval < refresh / 3) {
    return 0;
  }
  return std::max<Sint64>(1, (interval + refresh / 4) / refresh);
}

// The refresh that the calls come at, 0 while too few have come. The median interval is robust
// to a call that came late or a stall; the refresh is then the time the intervals near a whole
// number of medians spanned, over how many refreshes that was, which a refresh the machine
// dropped does not lengthen and which is finer than the clock's own steps.
inline Sint64 frame_pace_refresh(const frame_pace& pace) {
  const std::size_t count = std::min(pace.called, frame_pace_calls);
  if (count < frame_pace_fewest_intervals + 1) {
    return 0;
  }
  std::array<Sint64, frame_pace_calls - 1> intervals{};
  const std::size_t oldest = pace.called - count;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    intervals.at(i) = pace.calls.at((oldest + i + 1) % frame_pace_calls) -
                      pace.calls.at((oldest + i) % frame_pace_calls);
  }
  std::array<Sint64, frame_pace_calls - 1> sorted = intervals;
  const std::size_t middle = (count - 1) / 2;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(middle),
                   sorted.begin() + static_cast<std::ptrdiff_t>(count - 1));
  const Sint64 median = sorted.at(middle);
  if (median <= 0) {
    return 0;
  }
  Sint64 spanned = 0;
  Sint64 refreshes = 0;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const Sint64 whole = frame_pace_refreshes_between(intervals.at(i), median);
    // Further than a few refreshes the count of them is a guess: a stall, a hidden page.
    if (whole >= 1 && whole <= 4) {
      spanned += intervals.at(i);
      refreshes += whole;
    }
  }
  return spanned / refreshes;
}

// How many refreshes have passed since the last frame: each call's interval from the one before
// it, in whole refreshes, added up, so that a call's lateness does not add up with the others'
// (2 ms late at 240 Hz is nearly half a refresh). Where the last frame is older than the calls
// kept, the time since it is counted whole.
inline Sint64 frame_pace_refreshes_since_last(const frame_pace& pace, Sint64 refresh) {
  const std::size_t count = std::min(pace.called, frame_pace_calls);
  Sint64 refreshes = 0;
  for (std::size_t back = 1; back < count; ++back) {
    const Sint64 later = pace.calls.at((pace.called - back) % frame_pace_calls);
    const Sint64 earlier = pace.calls.at((pace.called - back - 1) % frame_pace_calls);
    refreshes += frame_pace_refreshes_between(later - earlier, refresh);
    if (earlier == pace.last) {
      return refreshes;
    }
  }
  return (pace.calls.at((pace.called - 1) % frame_pace_calls) - pace.last + refresh / 2) / refresh;
}

// What the call at `now` does. A frame more than the shortest gap behind its due time cannot be
// made up (the display is slower than 62.5 Hz, or the calls stalled, or the page was hidden):
// the next is due as soon as it may come, not in a burst, and the due times count on from it.
// Until the refresh is measured, a frame runs once it is due and 16 ms after the last.
inline frame_pace_decision frame_pace_decide(frame_pace pace, Sint64 now) {
  pace.calls.at(pace.called % frame_pace_calls) = now;
  pace.called += 1;
  const Sint64 refresh = frame_pace_refresh(pace);
  const Sint64 early = refresh / 2;
  const Sint64 fewest = refresh > 0 ? std::max<Sint64>(1, frame_pace_gap_room / refresh) : 0;
  const bool soon = refresh > 0 ? frame_pace_refreshes_since_last(pace, refresh) < fewest
                                : now - pace.last < frame_pace_period;
  if (now < pace.due - early || soon) {
    return {false, pace};
  }
  const Sint64 shortest = refresh > 0 ? fewest * refresh : frame_pace_period;
  pace.due = std::max(pace.due + frame_pace_period, now + shortest - early);
  pace.last = now;
  return {true, pace};
}
