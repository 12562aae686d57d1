// Drives the paddle game the way its callers are meant to.
#include "Game.h"

int main(int /*argc*/, char* /*argv*/[]) {
  Game game;
  const bool initialized = game.Initialize();
  if (initialized) {
    game.RunLoop();
  }
  game.Shutdown();
  return initialized ? 0 : 1;
}
