// The pair under fixed-seed steering, both balls' state after every frame.
#include <array>
#include <random>

#include "agreement/trace.h"
#include "ek_game.h"

int main() {
  frame_times times(42);
  std::mt19937 steering(4);
  std::vector<ball> balls;
  frame_rules::populate(balls);
  std::array<Uint8, SDL_NUM_SCANCODES> keys{};
  bool running = true;
  for (long frame = 0; frame < 20000; ++frame) {
    // Each steering key is held in one frame of five, on average.
    for (const SDL_Scancode key :
         {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D}) {
      keys[key] = steering() % 5 == 0 ? 1 : 0;
    }
    frame_rules::apply_key_rules(keys.data(), balls, running);
    const float delta_time = times.next();
    frame_rules::update_pass(delta_time, balls);
    begin_frame(frame, delta_time);
    for (const ball& b : balls) {
      put_ball(b);
    }
    end_frame();
  }
}
