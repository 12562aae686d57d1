#include "ball.h"

#include <cassert>
#include <cmath>
#include <cstdlib>

#include "ball_steps.h"
#include "standard_streams.h"

namespace {

int jitter() {
  return std::rand() % 10;
}

// Damps and reverses a velocity component at an edge, then kicks it; the kick is never negative.
float bounce(float velocity) {
  return static_cast<float>(velocity * -0.9 + jitter());
}

}  // namespace

ball::ball() {}  // NOLINT(cppcoreguidelines-pro-type-member-init,modernize-use-equals-default)

ball::ball(int x, int y, int vx, int vy)
    : r_dir(0),
      g_dir(-1),
      b_dir(1),
      rect{x, y, 20, 20},
      color{255, 0, 0, 255},
      velx(static_cast<float>(vx)),
      vely(static_cast<float>(vy)),
      alive(true) {}

ball::~ball() {
  ek::write_line("Ball gelöscht");
}

void ball::Draw(SDL_Renderer* renderer) const {
  ek::fill_square(renderer, rect, color);
}

void ball::Update(float f_DeltaTime, std::vector<ball>& list) {
  ek::step_color(color, r_dir, g_dir, b_dir);
  ek::move_truncated(rect, velx, vely, f_DeltaTime);

  if (ek::beyond_side(rect)) {
    velx = bounce(velx);
    if (list.size() < max_balls) {
      assert(list.size() < list.capacity() && "appending would move this ball");
      list.push_back(random_ball());
    }
  }
  if (ek::beyond_top_or_bottom(rect)) {
    vely = bounce(vely);
  }

  // Over the list as it stands now: a ball spawned above takes part too.
  for (ball& other : list) {
    if (&other == this) {
      continue;
    }
    const auto dx = static_cast<float>(other.GetXPos() - GetXPos());
    const auto dy = static_cast<float>(other.GetYPos() - GetYPos());
    if (std::sqrt(dx * dx + dy * dy) < 50.0F) {
      const int tempx = static_cast<int>(velx);
      const int tempy = static_cast<int>(vely);
      velx = other.velx + static_cast<float>(jitter());
      vely = other.vely + static_cast<float>(jitter());
      other.velx = static_cast<float>(tempx + jitter());
      other.vely = static_cast<float>(tempy + jitter());
    }
  }
}

ball random_ball() {
  // Separate statements: the order of the draws is part of the rule.
  const int a = std::rand();
  const int b = std::rand();
  const int c = std::rand();
  const int d = std::rand();
  return {d % 1024, c % 768, b % 200 - 100, a % 200 - 100};
}

void fill_start_population(std::vector<ball>& balls) {
  balls.reserve(max_balls);
  for (int i = 0; i < 10; ++i) {
    balls.push_back(random_ball());
  }
}
