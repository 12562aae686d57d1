/*
 * Loops on the caller's thread, rereading the referenced flag before each frame.
 */
#include "main_loop.h"

namespace ek {

void run_main_loop(const std::function<void()>& frame, const bool& running,
                   const std::function<void()>& ending) {
  while (running) {
    frame();
  }
  if (ending) {
    ending();
  }
}

}  // namespace ek
