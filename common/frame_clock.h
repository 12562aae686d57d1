// The frame clock that paces every update step of the frames and of the paddle game.
#pragma once

#include <SDL.h>

// Whether a step is due at the reading `now`: 16 ms have passed since `tick`. The signed
// difference is SDL_TICKS_PASSED's comparison; it holds across the 49.7-day wrap.
inline bool frame_clock_due(Uint32 tick, Uint32 now) {
  return static_cast<Sint32>(tick + 16 - now) <= 0;
}

// Waits until 16 ms have passed since `tick`, then yields the elapsed seconds, capped at 0.05 so
// that a stall slows the simulation down instead of making it jump, and stores a fresh reading
// in `tick`. `now` is the tick source; tests hand in a fake clock.
template <typename TickSource>
float frame_clock_step(Uint32& tick, TickSource&& now) {
  while (!frame_clock_due(tick, now())) {
    // Busy wait on purpose: the pace must not depend on the scheduler's granularity.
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
