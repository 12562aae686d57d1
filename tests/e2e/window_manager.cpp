#include "window_manager.h"

#include <X11/Xatom.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include "helper.h"

namespace e2e {

namespace {

// The window ids that a window property of the root lists; none if it is not set.
std::vector<Window> root_windows(Display* display, const char* property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  std::vector<Window> windows;
  if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, property, False),
                         0, 1024, False, XA_WINDOW, &type, &format, &count, &left,
                         &data) == Success &&
      data != nullptr) {
    // Xlib hands 32-bit values over as longs.
    const auto* ids = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; format == 32 && i < count; ++i) {
      windows.push_back(ids[i]);
    }
  }
  if (data != nullptr) {
    XFree(data);
  }
  return windows;
}

}  // namespace

window_manager::window_manager(const x_server& server) {
  if (!server.running()) {
    return;
  }
  // Its settings, cache and session lie in a folder of the test's, gone with it; never in the
  // user's.
  const std::string home = temp_folder("openbox");
  if (home.empty()) {
    return;
  }
  // What it runs once it has started: from then on it manages every window that is mapped.
  const std::string started = home + "/started";
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Its own process group, which end_helper ends with it.
    setpgid(0, 0);
    setenv("DISPLAY", server.name().c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
    const int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    closefrom(3);
    const std::string startup = "touch " + started;
    execlp("openbox", "openbox", "--sm-disable", "--startup", startup.c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
  }
  bool ended = false;
  wait_until(
      [&] {
        ended = pid_ < 0 || waitpid(pid_, nullptr, WNOHANG) == pid_;
        return ended || access(started.c_str(), F_OK) == 0;
      },
      20s);
  if (ended) {
    pid_ = -1;
  }
  running_ = !ended && access(started.c_str(), F_OK) == 0;
}

window_manager::~window_manager() {
  if (pid_ > 0) {
    end_helper(pid_, "openbox");
  }
}

std::optional<Window> find_managed_window(Display* display, const std::string& title,
                                          clock::duration timeout) {
  std::optional<Window> found;
  wait_until(
      [&] {
        for (const Window window : root_windows(display, "_NET_CLIENT_LIST")) {
          char* name = nullptr;
          XWindowAttributes attributes;
          if (XFetchName(display, window, &name) != 0 && name != nullptr) {
            if (title == name && XGetWindowAttributes(display, window, &attributes) != 0 &&
                attributes.map_state == IsViewable) {
              found = window;
            }
            XFree(name);
          }
          if (found) {
            return true;
          }
        }
        return false;
      },
      timeout);
  return found;
}

geometry screen_geometry(Display* display) {
  const int screen = DefaultScreen(display);
  return {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

}  // namespace e2e
