// kippelfeld's entry point: it plays the paddle game. The arguments are ignored.
#include <functional>

#include "Game.h"
#include "entry_point.h"

namespace {

struct paddle_program {
  Game game;

  bool set_up() { return game.Initialize(); }
  void run_loop(const std::function<void()>& ending) { game.RunLoop(ending); }
  void after_loop() {}
  void shut_down() { game.Shutdown(); }
};

}  // namespace

int main(int /*argc*/, char* /*argv*/[]) {
  return ek::run_program<paddle_program>(ek::this_program);
}
