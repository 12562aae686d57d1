// The swarm from a fixed seed, every ball's state after every frame; the lines that the balls
// write as they go lie among them.
#include <cstdlib>

#include "agreement/trace.h"
#include "ek_game.h"

int main() {
  std::srand(20261222);
  frame_times times(24);
  std::vector<ball> balls;
  fill_start_population(balls);
  for (long frame = 0; frame < 20000; ++frame) {
    const float delta_time = times.next();
    frame_rules::update_pass(delta_time, balls);
    begin_frame(frame, delta_time);
    for (const ball& b : balls) {
      put_ball(b);
      put(b.alive);
    }
    end_frame();
  }
}
