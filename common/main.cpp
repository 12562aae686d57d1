#include <memory>
#include <string>

#include "ek_game.h"
#include "standard_streams.h"

namespace {

// The counter the entry point writes when the loop has ended, and the frame.
struct frame_run {
  int counter = 0;
  ek_game EKGAME;
};

// What follows the loop, on the desktop and in the browser alike: the counter's line, Shutdown,
// then the frame destroyed, and with it every ball and its line.
void end_run(frame_run* run) {
  const std::unique_ptr<frame_run> owned(run);
  ek::write_line(std::to_string(owned->counter));
  ++owned->counter;
  owned->EKGAME.Shutdown();
}

// A failed set-up gives 1, so that callers can tell it apart. The frame is on the heap and owned
// by the ending: in a browser the loop goes on after this call is left.
int run_frame() {
  auto run = std::make_unique<frame_run>();
  if (!run->EKGAME.Init()) {
    run->EKGAME.Shutdown();
    return 1;
  }
  ek_game& frame = run->EKGAME;
  frame.RunLoop([owner = run.release()] { end_run(owner); });
  return 0;
}

}  // namespace

// The arguments are ignored. EK_PROGRAM_NAME comes from the build.
int main(int /*argc*/, char* /*argv*/[]) {
  return ek::run_program(EK_PROGRAM_NAME, run_frame);
}
