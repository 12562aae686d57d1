// The frame clock that paces every update step of the frames and of the paddle game.
#pragma once

#include <SDL.h>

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

// The pace of the frames where the platform calls back at its display's rate (60, 120, 144 Hz)
// and a call must not wait: each call either runs a frame or returns at once. Ticks are
// microseconds, so that a refresh of 16.7 ms is not read as 16 or 17.
struct frame_pace {
  Sint64 due;   // when the next frame is due
  Sint64 last;  // when the last frame ran
};

// Due times advance by the frame clock's 16 ms, but no frame comes sooner than 12 ms after the
// last: a frame that came late is made up by the next (the rate holds where the calls come at
// uneven times or at a rate that 16 ms does not divide), and no two come in a burst.
inline constexpr Sint64 frame_pace_period = 16000;
inline constexpr Sint64 frame_pace_shortest = 12000;

struct frame_pace_decision {
  bool runs;        // whether this call runs a frame
  frame_pace next;  // the pace after it
};

// The pace from the set-up at `now`, as if a frame had run then: the first frame comes 16 ms
// later, where the frame clock, which took its first tick at the set-up, would have waited for
// it.
inline frame_pace frame_pace_start(Sint64 now) {
  return {now + frame_pace_period, now};
}

// What the call at `now` does. Where the frames fall more than a whole period behind their due
// times (calls a little slower than 16 ms, a stall, a page the browser stopped calling), that is
// not made up: the next frame is due as soon as it may come, and the due times count on from it.
// Not 16 ms after this call: it may itself have come late, and the next call, on time, would
// then find no frame due.
inline frame_pace_decision frame_pace_decide(frame_pace pace, Sint64 now) {
  if (now < pace.due || now - pace.last < frame_pace_shortest) {
    return {false, pace};
  }
  const bool behind = now - pace.due > frame_pace_period;
  return {true, {behind ? now + frame_pace_shortest : pace.due + frame_pace_period, now}};
}
