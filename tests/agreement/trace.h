// What the architectures' agreement check compares: a fixed run written as the exact bits of its
// state, one line per frame, in text that reads the same from a little- and a big-endian machine.
#pragma once

#include <SDL.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>

#include "frame_clock.h"

// Frame times as the frame clock yields them, whole milliseconds over 1000, from readings that
// lie 16 to 60 ms apart (a fixed-seed sequence), so the 0.05 s cap is reached too.
class frame_times {
  std::mt19937 gaps_;
  Uint32 tick_ = 0;
  Uint32 now_ = 0;

 public:
  explicit frame_times(std::uint32_t seed) : gaps_(seed) {}

  float next() {
    now_ += 16 + static_cast<Uint32>(gaps_() % 45);
    return frame_clock_step(tick_, [this] { return now_; });
  }
};

inline void begin_frame(long frame, float delta_time) {
  std::printf("%ld %08x", frame, std::bit_cast<std::uint32_t>(delta_time));
}

inline void end_frame() {
  std::putchar('\n');
}

inline void put(int value) {
  std::printf(" %08x", static_cast<std::uint32_t>(value));
}

inline void put(float value) {
  std::printf(" %08x", std::bit_cast<std::uint32_t>(value));
}

inline void put(bool value) {
  std::printf(" %d", value ? 1 : 0);
}

inline void put(const SDL_Rect& rect) {
  put(rect.x);
  put(rect.y);
  put(rect.w);
  put(rect.h);
}

inline void put(const SDL_Color& color) {
  std::printf(" %02x%02x%02x%02x", color.r, color.g, color.b, color.a);
}

// What both programs' balls show of themselves.
template <typename Ball>
void put_ball(const Ball& b) {
  put(b.rect);
  put(b.color);
  put(b.velx);
  put(b.vely);
}
