#include <string>

#include "ek_game.h"
#include "standard_streams.h"

namespace {

// The whole run; the frame, and with it every ball and its line, is gone when this returns.
// A failed set-up gives 1, so that callers can tell it apart.
int run_frame() {
  int counter = 0;
  ek_game EKGAME;
  const bool initialized = EKGAME.Init();
  if (initialized) {
    EKGAME.RunLoop();
    ek::write_line(std::to_string(counter));
    ++counter;
  }
  EKGAME.Shutdown();
  return initialized ? 0 : 1;
}

}  // namespace

// The arguments are ignored. EK_PROGRAM_NAME comes from the build.
int main(int /*argc*/, char* /*argv*/[]) {
  return ek::run_program(EK_PROGRAM_NAME, run_frame);
}
