#include <iostream>

#include "ek_game.h"

// The arguments are ignored. A failed set-up exits with 1, so that callers can tell it apart.
int main(int /*argc*/, char* /*argv*/[]) {
  int counter = 0;
  ek_game EKGAME;
  const bool initialized = EKGAME.Init();
  if (initialized) {
    EKGAME.RunLoop();
    std::cout << counter << std::endl;
    ++counter;
  }
  EKGAME.Shutdown();
  return initialized ? 0 : 1;
}
