// The Linux desktop: its standard streams and signals, SDL's X11 and Wayland drivers, and windows
// named after the desktop entry. A program's life is the desktops' own (platform/desktop).
#include "platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

#include <SDL.h>

#include "desktop/desktop.h"
#include "program_identity.h"

namespace ek::platform {

namespace {

void on_close_signal(int /*signal*/) {
  note_close_request();
}

}  // namespace

// SIGHUP too: a closed terminal ends the program as the close button does, not at once.
void catch_close_signals() {
  struct sigaction action {};
  action.sa_handler = on_close_signal;
  sigemptyset(&action.sa_mask);
  // The end's writes and SDL's waits go on rather than fail with EINTR.
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction before {};
    // One the starter chose to ignore (nohup, a job started in the background) stays ignored.
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) {
      continue;
    }
    sigaction(signal, &action, nullptr);
  }
  // SDL would otherwise put its handlers in place at SDL_Init and take them away at SDL_Quit.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

void guard_standard_descriptors() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
      continue;
    }
    // The lowest free descriptor is this one, as those below it are open by now.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg,hicpp-vararg): open is variadic
    if (open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY) != descriptor) {
      std::_Exit(EXIT_FAILURE);
    }
  }
}

void prefer_display_drivers() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,KMSDRM");
}

void name_windows() {
  // SDL 2.26 takes the X11 class and the Wayland app id from its environment, the app id from
  // SDL_VIDEO_WAYLAND_WMCLASS and else from SDL_VIDEO_X11_WMCLASS, so a name the user set there
  // must keep that role.
  if (std::getenv("SDL_VIDEO_X11_WMCLASS") == nullptr) {
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", this_program.id, 0);
    setenv("SDL_VIDEO_X11_WMCLASS", this_program.id, 0);
  }
}

// F11, as the desktop's own programs (browsers, file managers, terminals) do it.
fullscreen_keys fullscreen_switch_keys() {
  return {.f11 = true};
}

}  // namespace ek::platform
