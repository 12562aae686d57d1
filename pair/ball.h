// One of the pair's two squares: cycles yellow, cyan, blue, red, bounces at 80 % and reverses
// with the other ball when they come close.
#pragma once

#include <SDL.h>

#include <vector>

class ball {
  int r_dir = 0;
  int g_dir = -1;
  int b_dir = 1;

 public:
  SDL_Rect rect{20, 20, 20, 20};
  SDL_Color color{255, 0, 0, 255};
  float velx = 200.0F;
  float vely = 200.0F;

  ball() = default;
  ball(int x, int y);
  ball(int x, int y, int vx, int vy);

  [[nodiscard]] int GetXPos() const { return rect.x; }
  [[nodiscard]] int GetYPos() const { return rect.y; }
  void Draw(SDL_Renderer* renderer) const;
  // One frame of this ball; the proximity rule acts on the list's first two balls.
  void Update(float f_DeltaTime, std::vector<ball>& list);
};
