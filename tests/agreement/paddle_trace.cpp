// The paddle game played by a player who follows the ball, the whole state after every frame; a
// game that ends starts again from the start.
#include <array>

#include "Game.h"
#include "agreement/trace.h"

namespace {

struct game_state {
  Vector2 paddle{10.0F, 384.0F};
  Vector2 ball{512.0F, 384.0F};
  Vector2 velocity{-200.0F, 235.0F};
  bool running = true;
};

void put_vector(const Vector2& v) {
  put(v.x);
  put(v.y);
}

}  // namespace

int main() {
  frame_times times(7);
  game_state game;
  std::array<Uint8, SDL_NUM_SCANCODES> keys{};
  for (long frame = 0; frame < 20000; ++frame) {
    // Up or down towards the ball, still within ten pixels of it.
    keys[SDL_SCANCODE_W] = game.ball.y < game.paddle.y - 10.0F ? 1 : 0;
    keys[SDL_SCANCODE_S] = game.ball.y > game.paddle.y + 10.0F ? 1 : 0;
    const int direction = paddle_game::paddle_direction(keys.data());
    const float delta_time = times.next();
    paddle_game::step(delta_time, direction, game.paddle, game.ball, game.velocity, game.running);
    begin_frame(frame, delta_time);
    put_vector(game.paddle);
    put_vector(game.ball);
    put_vector(game.velocity);
    put(game.running);
    end_frame();
    if (!game.running) {
      game = game_state{};
    }
  }
}
