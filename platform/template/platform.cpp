// A new platform starts as a copy of this folder (platform/<name>/, chosen with
// -DEK_PLATFORM=<name> in a preset of its own). Every answer platform.h asks for is here or in
// platform/desktop/ (run.cpp, close_request.cpp), which a platform that can block shares
// (platform.cmake); one that cannot, as the browser, answers run itself: it registers run_frame
// with its own loop and returns (platform/web/platform.cpp). Fill in each body for the platform.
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

// Each way the system asks a program to end (signals, a console's events) handled with
// note_close_request, and SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1").
void catch_close_signals() {}

}  // namespace ek::platform
