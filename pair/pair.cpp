// The pair program's part of the frame: two fixed balls, W/A/S/D steering of the first, Escape.
#include "ek_game.h"

namespace frame_rules {

void populate(std::vector<ball>& balls) {
  balls.emplace_back(500, 400, 0, 10);
  balls.emplace_back(500, 500, 200, 0);
}

void apply_key_rules(const Uint8* keys, std::vector<ball>& balls, bool& running) {
  ball& steered = balls[0];
  if (keys[SDL_SCANCODE_ESCAPE] != 0) {
    running = false;
  }
  if (keys[SDL_SCANCODE_S] != 0) {
    steered.vely += 10.0F;
  }
  if (keys[SDL_SCANCODE_W] != 0) {
    steered.vely -= 10.0F;
  }
  if (keys[SDL_SCANCODE_D] != 0) {
    steered.velx += 10.0F;
  }
  if (keys[SDL_SCANCODE_A] != 0) {
    steered.velx -= 10.0F;
  }
}

void update_pass(float delta_time, std::vector<ball>& balls) {
  balls[0].Update(delta_time, balls);
  balls[1].Update(delta_time, balls);
}

}  // namespace frame_rules
