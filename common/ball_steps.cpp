/*
 * Steps a ball's colour and position in place and fills its square, with no bounds check on the
 * position.
 */
#include "ball_steps.h"

#include "ek_funktions.h"

namespace ek {

// The cast wraps before the clamp: 254 + 3 becomes 1, while 254 + 1 becomes 255, then 254.
void step_color(SDL_Color& color, int r_dir, int g_dir, int b_dir) {
  color.r = static_cast<Uint8>(color.r + r_dir);
  color.g = static_cast<Uint8>(color.g + g_dir);
  color.b = static_cast<Uint8>(color.b + b_dir);
  color.g = static_cast<Uint8>(clamp_int(color.g, 1, 254));
  color.b = static_cast<Uint8>(clamp_int(color.b, 1, 254));
  color.r = static_cast<Uint8>(clamp_int(color.r, 1, 254));
}

// From 100, a half-pixel step right stays at 100, but one left gives 99.
void move_truncated(SDL_Rect& rect, float velx, float vely, float delta_time) {
  rect.x = static_cast<int>(static_cast<float>(rect.x) + velx * delta_time);
  rect.y = static_cast<int>(static_cast<float>(rect.y) + vely * delta_time);
}

void fill_square(SDL_Renderer* renderer, const SDL_Rect& rect, const SDL_Color& color) {
  SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(renderer, &rect);
}

}  // namespace ek
