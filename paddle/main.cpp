#include "Game.h"
#include "standard_streams.h"

namespace {

// A failed set-up gives 1, so that callers can tell it apart.
int play() {
  Game game;
  const bool initialized = game.Initialize();
  if (initialized) {
    game.RunLoop();
  }
  game.Shutdown();
  return initialized ? 0 : 1;
}

}  // namespace

// The arguments are ignored. EK_PROGRAM_NAME comes from the build.
int main(int /*argc*/, char* /*argv*/[]) {
  return ek::run_program(EK_PROGRAM_NAME, play);
}
