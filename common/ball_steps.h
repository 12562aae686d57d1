// The per-frame steps that the swarm's and the pair's balls take alike.
#pragma once

#include <SDL.h>

namespace ek {

// A ball's square is 20 x 20, so these are the last positions fully inside the 1024 x 768 window.
inline constexpr int right_bound = 1004;
inline constexpr int bottom_bound = 748;

// Adds each step to its component (wrapping at 8 bits), then clamps every component into 1..254.
void step_color(SDL_Color& color, int r_dir, int g_dir, int b_dir);

// Advances the position by velocity x time; each coordinate truncates toward zero.
void move_truncated(SDL_Rect& rect, float velx, float vely, float delta_time);

// A ball beyond the left or right edge; it is not moved back, so it can count again next frame.
inline bool beyond_side(const SDL_Rect& rect) {
  return rect.x > right_bound || rect.x < 0;
}

// A ball beyond the top or bottom edge.
inline bool beyond_top_or_bottom(const SDL_Rect& rect) {
  return rect.y > bottom_bound || rect.y < 0;
}

void fill_square(SDL_Renderer* renderer, const SDL_Rect& rect, const SDL_Color& color);

}  // namespace ek
