// kippelfeld's entry point: it plays the paddle game. The arguments are ignored.
#include <optional>

#include "Game.h"
#include "platform.h"

namespace {

// For the whole run, which in a browser goes on after main has returned.
std::optional<Game> game;

}  // namespace

int main(int /*argc*/, char* /*argv*/[]) {
  return ek::platform::run({
      .set_up = [] { return game.emplace().Initialize(); },
      .run_loop = [] { game->RunLoop(); },
      .run_frame = [] { return game->RunFrame(); },
      .end =
          [](bool /*looped*/) {
            game->Shutdown();
            game.reset();
          },
  });
}
