// A desktop's loop, on Linux and Windows alike: the frames run here, then the ending, and main
// returns the status. The frame clock's own wait paces them.
#include "platform.h"

namespace ek {

void run_main_loop(const program_identity& /*program*/, const std::function<void()>& frame,
                   const bool& running, const Uint32& /*frame_clock_tick*/,
                   const std::function<void()>& ending) {
  while (running) {
    frame();
  }
  if (ending) {
    ending();
  }
}

}  // namespace ek
