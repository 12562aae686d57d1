// What every program's main does, on every platform: guards the standard streams, makes the
// program's object, sets it up, runs its loop and, after the loop, its ending; then the exit
// status, with a lost write to standard output reported. A failed set-up gives 1, so that
// callers can tell it apart.
//
// Program has `bool set_up()`, `void run_loop(const std::function<void()>& ending)`, which hands
// the ending to the platform's loop driver, `void after_loop()` and `void shut_down()`. It lives
// on the heap, owned by the ending: in a browser the loop goes on after main has been left.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>

#include "platform.h"
#include "program_identity.h"
#include "standard_streams.h"

namespace ek {

template <typename Program>
int run_program(const program_identity& program) {
  guard_standard_descriptors();
  auto made = std::make_unique<Program>();
  if (!made->set_up()) {
    made->shut_down();
    made.reset();
    return finish_standard_output(program.name, EXIT_FAILURE);
  }
  Program& running = *made;
  running.run_loop([owner = made.release()] {
    const std::unique_ptr<Program> ended(owner);
    ended->after_loop();
    ended->shut_down();
  });
  // Only a desktop comes back here; a browser ends the process after the ending.
  return finish_standard_output(program.name, EXIT_SUCCESS);
}

}  // namespace ek
