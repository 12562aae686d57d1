// Windows: its console's events, its standard streams (the C runtime's descriptors over Windows
// handles), a console that shows UTF-8, SDL's one driver there, `windows`, and a window that
// belongs to its program through the .exe, so nothing names it. A program's life is the desktops'
// own (platform/desktop).
#include "platform.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdlib>

#include <SDL.h>

#include "desktop/desktop.h"

namespace {

// The console's code page before ours, given back at exit: a console that the program shares
// (cmd, PowerShell) keeps it after the program has ended.
UINT console_code_page_before = 0;

void give_back_console_code_page() {
  SetConsoleOutputCP(console_code_page_before);
}

// Called on a thread of its own. Ctrl+C and Ctrl+Break would end the process at once; closing the
// console ends it when this returns, or some seconds later, so this waits there while the program
// ends, and the process's exit ends this thread.
BOOL WINAPI on_console_event(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      ek::platform::note_close_request();
      return TRUE;
    case CTRL_CLOSE_EVENT:
      ek::platform::note_close_request();
      Sleep(INFINITE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

namespace ek::platform {

void catch_close_signals() {
  SetConsoleCtrlHandler(on_console_event, TRUE);
  // SDL would otherwise turn the C runtime's SIGINT and SIGTERM into SDL_QUIT only between its
  // SDL_Init and SDL_Quit.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

void guard_standard_descriptors() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    // Negative: closed, or (-2) no handle at all, as for a program started from Explorer without
    // a console. Either way writes to it would fail and be reported.
    if (_get_osfhandle(descriptor) >= 0) {
      continue;
    }
    const int null_device = _open("NUL", descriptor == 0 ? _O_RDONLY : _O_WRONLY);
    if (null_device < 0) {
      std::_Exit(EXIT_FAILURE);
    }
    if (null_device != descriptor) {
      if (_dup2(null_device, descriptor) != 0) {
        std::_Exit(EXIT_FAILURE);
      }
      _close(null_device);
    }
  }
  // The lines are UTF-8 ("Ball gelöscht"); a console shows them in its own code page otherwise.
  const UINT before = GetConsoleOutputCP();
  if (before != 0 && before != CP_UTF8 && SetConsoleOutputCP(CP_UTF8) != 0) {
    console_code_page_before = before;
    std::atexit(give_back_console_code_page);
  }
}

void prefer_display_drivers() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "windows");
}

// Windows groups a program's windows by its .exe and shows the .exe's icon for them.
void name_windows() {}

// Windows' players expect Alt+Enter as well as F11.
fullscreen_keys fullscreen_switch_keys() {
  return {.f11 = true, .alt_enter = true};
}

}  // namespace ek::platform
