// The entry point of ballswarm and ballpair: the frame, and the counter it writes when the loop
// has ended. The arguments are ignored.
#include <functional>
#include <string>

#include "ek_game.h"
#include "entry_point.h"
#include "standard_streams.h"

namespace {

struct frame_program {
  int counter = 0;
  ek_game EKGAME;

  bool set_up() { return EKGAME.Init(); }
  void run_loop(const std::function<void()>& ending) { EKGAME.RunLoop(ending); }
  void after_loop() {
    ek::write_line(std::to_string(counter));
    ++counter;
  }
  void shut_down() { EKGAME.Shutdown(); }
};

}  // namespace

int main(int /*argc*/, char* /*argv*/[]) {
  return ek::run_program<frame_program>(ek::this_program);
}
