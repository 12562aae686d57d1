// A new platform starts as a copy of this folder (platform/<name>/, chosen with
// -DEK_PLATFORM=<name> in a preset of its own). Every answer platform.h asks for is here, each
// with the least that builds; fill in each body for the platform.
#include "platform.h"

#include <cstdlib>

#include "program_identity.h"
#include "standard_streams.h"

namespace ek::platform {

// A platform that can block runs the life in a straight line, as platform/desktop/run.cpp does
// (and may use that file); one that cannot registers run_frame with its own loop and returns.
int run(const program& program) {
  if (!program.set_up()) {
    program.end(false);
    return finish_standard_output(this_program.name, EXIT_FAILURE);
  }
  program.run_loop();
  program.end(true);
  return finish_standard_output(this_program.name, EXIT_SUCCESS);
}

// SDL_SetHint(SDL_HINT_VIDEODRIVER, "...") with the drivers that show a window to a person.
void prefer_display_drivers() {}

// Whatever tells the platform's desktop which program a window belongs to.
void name_windows() {}

// Which keys switch the window to the whole screen and back, as the platform's players expect.
fullscreen_keys fullscreen_switch_keys() {
  return {};
}

}  // namespace ek::platform
