// How many frames a soak runs: a short run by default, the full million when EK_SOAK_FRAMES says.
#pragma once

#include <cstdlib>
#include <string>

inline long soak_frames() {
  const char* frames = std::getenv("EK_SOAK_FRAMES");
  return frames != nullptr ? std::stol(frames) : 20000;
}
