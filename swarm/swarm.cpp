// The swarm program's part of the frame: ten random balls, no keys, the update pass and the sweep.
#include <cstdlib>
#include <ctime>

#include "ek_game.h"

namespace frame_rules {

void populate(std::vector<ball>& balls) {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  fill_start_population(balls);
}

void apply_key_rules(const Uint8* /*keys*/, std::vector<ball>& /*balls*/, bool& /*running*/) {}

void update_pass(float delta_time, std::vector<ball>& balls) {
  // A spawn must not move the list under the ball that spawns; a no-op once the room is there.
  balls.reserve(max_balls);
  // Balls spawned during the pass wait for the next one.
  const std::size_t count = balls.size();
  for (std::size_t i = 0; i < count; ++i) {
    balls[i].Update(delta_time, balls);
  }
  std::erase_if(balls, [](const ball& b) { return !b.alive; });
}

}  // namespace frame_rules
