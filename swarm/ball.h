// One square of the swarm: drifts from red to magenta, bounces, spawns balls and trades velocities.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

class ball {
  int r_dir;
  int g_dir;
  int b_dir;

 public:
  SDL_Rect rect;
  SDL_Color color;
  float velx;
  float vely;
  bool alive;

  // Leaves every field unset; only the frame's two member balls use it, whose fields nothing
  // reads, though their teardown writes its lines as every ball's does.
  ball();  // NOLINT(cppcoreguidelines-pro-type-member-init)
  ball(int x, int y, int vx, int vy);
  ball(const ball&) = default;
  ball(ball&&) = default;
  ball& operator=(const ball&) = default;
  ball& operator=(ball&&) = default;
  // Every ball value that goes writes "Ball gelöscht": temporaries, swept balls and the teardown.
  ~ball();

  [[nodiscard]] int GetXPos() const { return rect.x; }
  [[nodiscard]] int GetYPos() const { return rect.y; }
  void Draw(SDL_Renderer* renderer) const;
  // One frame of this ball against the whole list, which holds this ball too. May append one
  // ball, so the list must have room reserved for it: this ball must not move while it runs.
  void Update(float f_DeltaTime, std::vector<ball>& list);
};

// The swarm never holds more balls than this; spawning stops there.
inline constexpr std::size_t max_balls = 100;

// A ball at a random place with a random velocity, from four rand() draws.
ball random_ball();

// Reserves room for max_balls and appends the ten start balls, drawing from rand() as seeded.
void fill_start_population(std::vector<ball>& balls);
