#include "Game.h"

// The arguments are ignored. A failed set-up exits with 1, so that callers can tell it apart.
int main(int /*argc*/, char* /*argv*/[]) {
  Game game;
  const bool initialized = game.Initialize();
  if (initialized) {
    game.RunLoop();
  }
  game.Shutdown();
  return initialized ? 0 : 1;
}
