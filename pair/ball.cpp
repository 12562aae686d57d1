#include "ball.h"

#include <cmath>

#include "ball_steps.h"

namespace {

float bounce(float velocity) {
  return static_cast<float>(-0.8 * velocity);
}

}  // namespace

ball::ball(int x, int y) : rect{x, y, 20, 20} {}

ball::ball(int x, int y, int vx, int vy)
    : rect{x, y, 20, 20}, velx(static_cast<float>(vx)), vely(static_cast<float>(vy)) {}

void ball::Draw(SDL_Renderer* renderer) const {
  ek::fill_square(renderer, rect, color);
}

void ball::Update(float f_DeltaTime, std::vector<ball>& list) {
  ek::step_color(color, r_dir, g_dir, b_dir);

  // Turn the cycle when the falling or rising component reaches a bound; red is asked first.
  if (r_dir != 0 && (color.r == 254 || color.r == 1)) {
    g_dir = color.r == 254 ? 1 : -1;
    r_dir = 0;
    b_dir = 0;
  } else if (g_dir != 0 && (color.g == 254 || color.g == 1)) {
    r_dir = color.g == 254 ? -1 : 1;
    b_dir = color.g == 254 ? 1 : -1;
    g_dir = 0;
  }

  ek::move_truncated(rect, velx, vely, f_DeltaTime);

  if (ek::beyond_side(rect)) {
    velx = bounce(velx);
  }
  if (ek::beyond_top_or_bottom(rect)) {
    vely = bounce(vely);
  }

  ball& one = list[0];
  ball& two = list[1];
  // In double: exact wherever an int sum would be, and it cannot overflow for any positions.
  const double dx = static_cast<double>(one.GetXPos()) - two.GetXPos();
  const double dy = static_cast<double>(one.GetYPos()) - two.GetYPos();
  const auto distance = static_cast<float>(std::abs(std::sqrt(dx * dx + dy * dy)));
  if (distance <= 50.0F) {
    one.velx = -one.velx;
    one.vely = -one.vely;
    two.velx = -two.velx;
    two.vely = -two.vely;
  }
}
