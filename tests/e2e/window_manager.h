// Debian's openbox in a test's X server, as a desktop has a window manager: it frames and places
// the windows, gives the keyboard to the newest, and gives the whole screen to a window that asks
// for it, which nothing does on a bare X server.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <optional>
#include <string>

#include "x_harness.h"

namespace e2e {

class window_manager {
  pid_t pid_ = -1;
  bool running_ = false;

 public:
  // Started on the server and waited for until it manages windows.
  explicit window_manager(const x_server& server);
  window_manager(const window_manager&) = delete;
  window_manager& operator=(const window_manager&) = delete;
  ~window_manager();

  [[nodiscard]] bool running() const { return running_; }
};

// The window with this title among those the manager manages (_NET_CLIENT_LIST), once it is
// mapped: the program's own, inside the manager's frame.
std::optional<Window> find_managed_window(Display* display, const std::string& title,
                                          clock::duration timeout);

// The screen's size, at (0, 0).
geometry screen_geometry(Display* display);

}  // namespace e2e
