// A new platform starts as a copy of this folder (platform/<name>/, chosen with
// -DEK_PLATFORM=<name> in a preset of its own). Every answer platform.h asks for is here or in
// platform/desktop/run.cpp, which a platform that can block shares (platform.cmake); one that
// cannot, as the browser, answers run itself: it registers run_frame with its own loop and
// returns (platform/web/platform.cpp). Fill in each body for the platform.
#include "platform.h"

#include "desktop/desktop.h"

namespace ek::platform {

// Whatever keeps a closed standard stream from being taken by the next file opened.
void guard_standard_descriptors() {}

// SDL_SetHint(SDL_HINT_VIDEODRIVER, "...") with the drivers that show a window to a person.
void prefer_display_drivers() {}

// Whatever tells the platform's desktop which program a window belongs to.
void name_windows() {}

// Which keys switch the window to the whole screen and back, as the platform's players expect.
fullscreen_keys fullscreen_switch_keys() {
  return {};
}

// Where the system asks the program to end other than through the window.
void pass_on_close_request() {}

}  // namespace ek::platform
