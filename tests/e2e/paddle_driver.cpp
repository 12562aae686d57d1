// Drives the paddle game the way its callers are meant to. With the argument "again" it then
// runs the ended game's loop once more and prints how many milliseconds that took.
#include <cstdio>
#include <string>

#include "Game.h"

int main(int argc, char* argv[]) {
  Game game;
  const bool initialized = game.Initialize();
  if (initialized) {
    game.RunLoop();
    if (argc > 1 && std::string(argv[1]) == "again") {
      const Uint32 before = SDL_GetTicks();
      game.RunLoop();
      std::printf("again: %u\n", SDL_GetTicks() - before);
    }
  }
  game.Shutdown();
  return initialized ? 0 : 1;
}
