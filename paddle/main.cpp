#include <memory>

#include "Game.h"
#include "standard_streams.h"

namespace {

// What follows the game, on the desktop and in the browser alike.
void end_game(Game* game) {
  const std::unique_ptr<Game> owned(game);
  owned->Shutdown();
}

// A failed set-up gives 1, so that callers can tell it apart. The game is on the heap and owned
// by the ending: in a browser the game goes on after this call is left.
int play() {
  auto game = std::make_unique<Game>();
  if (!game->Initialize()) {
    game->Shutdown();
    return 1;
  }
  Game& playing = *game;
  playing.RunLoop([owner = game.release()] { end_game(owner); });
  return 0;
}

}  // namespace

// The arguments are ignored. EK_PROGRAM_NAME comes from the build.
int main(int /*argc*/, char* /*argv*/[]) {
  return ek::run_program(EK_PROGRAM_NAME, play);
}
