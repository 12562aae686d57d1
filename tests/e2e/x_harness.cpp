/*
 * Runs an X server and programs as child processes, and lets a test watch and steer them through
 * Xlib. A windowed run builds its server first, starts the program on it, then looks for a window
 * with the right title and a drawn frame; captures, keys and close requests later use that same
 * connection and window. A program's output goes to files in a temporary folder that belongs to
 * this process. Once a program has been collected its status is kept, and that kept status stops
 * further signals to its process id, which the system may have given away.
 */
#include "x_harness.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "helper.h"
#include "support/text.h"

namespace e2e {

// The condition is tested before the clock, so a zero timeout still gives one look. With 25 ms it
// looks at about 0, 10, 20 and 30 ms; the last look comes after the deadline. A slow condition is
// not interrupted.
bool wait_until(const std::function<bool()>& done, clock::duration timeout) {
  const auto deadline = clock::now() + timeout;
  while (!done()) {
    if (clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

namespace {

namespace fs = std::filesystem;

// This process's folder in the runs' folder, made on first use and removed at exit. Others may
// have to pass through it: sway runs as nobody when the tests run as root.
class process_folder {
  // Empty if the folder could not be made, which also tells the destructor to remove nothing.
  std::string path_;

 public:
  process_folder() {
    std::error_code error;
    fs::create_directories(E2E_TEMP_DIR, error);
    std::string path = std::string(E2E_TEMP_DIR) + "/XXXXXX";
    // mkdtemp writes the final name into the string itself and makes the folder 0700. With 0711
    // other users can reach a path they know in it, but not list it.
    if (mkdtemp(path.data()) != nullptr && chmod(path.c_str(), 0711) == 0) {
      path_ = path;
    }
  }
  process_folder(const process_folder&) = delete;
  process_folder& operator=(const process_folder&) = delete;
  ~process_folder() {
    if (!path_.empty()) {
      std::error_code ignored;
      fs::remove_all(path_, ignored);
    }
  }
  [[nodiscard]] const std::string& path() const { return path_; }
};

const std::string& own_folder() {
  // Built at the first call and destroyed at normal exit, so every later temporary path of this
  // process shares one folder.
  static const process_folder own;
  return own.path();
}

std::string new_temp(const std::string& tag, bool folder) {
  std::string path = own_folder() + "/" + tag + "-XXXXXX";
  if (folder) {
    return mkdtemp(path.data()) != nullptr ? path : std::string();
  }
  const int fd = mkstemp(path.data());
  if (fd < 0) {
    return {};
  }
  // The empty file stays after the close, and launch counts on that: it opens the output files
  // without O_CREAT.
  close(fd);
  return path;
}

// In the child after fork: die with the test, never outlive it.
void tie_to_parent() {
  // The setting outlasts execvp, so it holds for the program and not just for the forked child.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// Windows come and go while the tree is walked (SDL opens short-lived ones while it probes GL);
// Xlib's default handler would end the test on the first stale id.
int ignore_x_errors(Display* /*display*/, XErrorEvent* /*error*/) {
  // Returning lets Xlib carry on; the failed call then reports through its own return value, which
  // the callers below test.
  return 0;
}

}  // namespace

// Gives an empty string on failure. The file is there already, and the caller may remove it before
// the folder goes at exit.
std::string temp_file(const std::string& tag) {
  return new_temp(tag, false);
}

std::string temp_folder(const std::string& tag) {
  return new_temp(tag, true);
}

x_server::x_server(const std::string& command) {
  // The handler is one for the whole process, so it is set before the connection is opened and
  // holds for other displays too.
  XSetErrorHandler(ignore_x_errors);
  int fds[2];
  if (pipe(fds) != 0) {
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    // Ended, not killed, with the test: Xvfb then removes its lock and socket from /tmp.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A group of its own, which ending it kills whole if need be.
    setpgid(0, 0);
    // The child keeps just the writing end, whose number goes on the command line; a plain pipe
    // stays open across exec.
    close(fds[0]);
    const int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    const std::string fd = std::to_string(fds[1]);
    // With -displayfd the server picks a free display by itself, so tests can run side by side.
    // -noreset keeps it from starting afresh when its last client leaves.
    execlp(command.c_str(), command.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
           "1280x1024x24", "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    // _exit rather than exit: exit would run this process's static destructors in the child and
    // could remove the temporary folder the parent still uses.
    _exit(127);
  }
  // Without this close the parent would hold the writing end too, and a server that died early
  // would show no end of file, just 20 seconds of silence.
  close(fds[1]);
  // Xvfb writes the display number it took once it accepts clients.
  std::string number;
  pollfd reader{fds[0], POLLIN, 0};
  const auto deadline = clock::now() + 20s;
  while (clock::now() < deadline) {
    // Waiting in steps of 100 ms lets the loop check its deadline even when nothing arrives.
    if (poll(&reader, 1, 100) > 0) {
      char c = 0;
      // One byte at a time up to the newline: '9', '9', newline gives "99" and the display ":99".
      // End of file leaves the loop as well.
      if (read(fds[0], &c, 1) != 1 || c == '\n') {
        break;
      }
      number += c;
    }
  }
  close(fds[0]);
  if (number.empty()) {
    return;
  }
  name_ = ":" + number;
  // The lock file and socket that belong to this display number, handed to end_helper when the
  // server is ended.
  leftovers_ = {"/tmp/.X" + number + "-lock", "/tmp/.X11-unix/X" + number};
  display_ = XOpenDisplay(name_.c_str());
}

x_server::~x_server() {
  // The connection closes while the server still answers; Xlib by default ends the whole process
  // when it loses its server.
  if (display_ != nullptr) {
    XCloseDisplay(display_);
  }
  end_helper(pid_, "Xvfb " + name_, leftovers_);
}

namespace {

// In the child: what descriptor 0, 1 or 2 is to become, or -1 for closed.
int stream_source(stream kind, int usual) {
  switch (kind) {
    case stream::usual:
      return usual;
    case stream::closed:
      return -1;
    case stream::full:
      // Opening /dev/full works, but writes to it fail as on a full disk.
      return open("/dev/full", O_WRONLY);
    case stream::broken_pipe: {
      int ends[2];
      if (pipe(ends) != 0) {
        return -1;
      }
      // With the reading end gone, a write raises SIGPIPE, or fails with EPIPE if the program
      // ignores that signal.
      close(ends[0]);
      return ends[1];
    }
  }
  return -1;
}

// What waitpid's status says.
exit_status status_of(int raw) {
  // The code is an exit status or a signal number, depending on the first field: exit(0) gives
  // {true, 0}, a SIGKILL gives {false, 9}.
  return WIFEXITED(raw) ? exit_status{true, WEXITSTATUS(raw)} : exit_status{false, WTERMSIG(raw)};
}

// Forks; the child sets up its environment and files and becomes the program.
pid_t launch(const std::string& path, const std::vector<std::string>& args,
             const std::vector<std::string>& environment_changes, const std::string& out_path,
             const std::string& err_path, const standard_streams& streams) {
  // A failed fork returns -1 to the caller as well; the methods of program test for a positive id
  // before they use it.
  const pid_t pid = fork();
  if (pid != 0) {
    return pid;
  }
  tie_to_parent();
  // A group of its own, which ending it as a helper kills whole.
  setpgid(0, 0);
  // What the program and its own children make in the temporary folder goes with this process's.
  setenv("TMPDIR", own_folder().c_str(), 1);
  // Changes apply in order and the last one wins. "DISPLAY" alone removes the variable, "DISPLAY="
  // sets it empty, and just the first "=" splits, so a value may contain more of them.
  for (const std::string& change : environment_changes) {
    const auto equals = change.find('=');
    if (equals == std::string::npos) {
      unsetenv(change.c_str());
    } else {
      setenv(change.substr(0, equals).c_str(), change.substr(equals + 1).c_str(), 1);
    }
  }
  // Everything is opened before 0, 1 and 2 change, so that nothing lands on a closed one.
  const std::array<int, 3> usual = {open("/dev/null", O_RDONLY),
                                    open(out_path.c_str(), O_WRONLY | O_TRUNC),
                                    open(err_path.c_str(), O_WRONLY | O_TRUNC)};
  std::array<int, 3> sources{};
  for (std::size_t d = 0; d < 3; ++d) {
    sources[d] = stream_source(streams[d], usual[d]);
  }
  for (std::size_t d = 0; d < 3; ++d) {
    const int descriptor = static_cast<int>(d);
    // A negative source leaves the descriptor closed, so the program starts without that stream.
    if (sources[d] < 0) {
      close(descriptor);
    } else {
      dup2(sources[d], descriptor);
    }
  }
  // The program starts with 0, 1 and 2 only, as from a shell.
  closefrom(3);
  std::vector<char*> argv;
  // execvp's signature wants non-const pointers but does not write through them. The strings
  // outlive the array, and the closing null marks its end.
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);
  // A name without a slash, such as "sway" or "wtype", is looked up in PATH. The call returns only
  // if it failed, and 127 is what a shell reports for a command not found.
  execvp(path.c_str(), argv.data());
  _exit(127);
}

}  // namespace

// launch reads both paths, so they have to be declared before pid_ in the class: members are
// initialised in that order.
program::program(const std::string& path, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment_changes,
                 const standard_streams& streams)
    : out_path_(temp_file("out")),
      err_path_(temp_file("err")),
      pid_(launch(path, args, environment_changes, out_path_, err_path_, streams)) {}

program::~program() {
  // A program still running is killed and then collected, so no zombie stays behind. SIGKILL
  // cannot be caught, which is why the wait needs no timeout.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  unlink(out_path_.c_str());
  unlink(err_path_.c_str());
}

void program::end(const std::string& name, const std::vector<std::string>& leftovers) {
  if (pid_ > 0 && !status_) {
    // Keeping the status here stops the destructor, signal() and wait() from touching the
    // collected process id again.
    status_ = status_of(end_helper(pid_, name, leftovers).status);
  }
}

void program::signal(int signal_number) const {
  if (pid_ > 0 && !status_) {
    kill(pid_, signal_number);
  }
}

std::optional<exit_status> program::wait(clock::duration timeout) {
  wait_until(
      [this] {
        // Already collected or never forked: return at once. A failed fork therefore gives nullopt
        // without using up the timeout.
        if (status_ || pid_ <= 0) {
          return true;
        }
        int raw = 0;
        // WNOHANG gives 0 while the program runs, so the loop goes on. The status can be collected
        // once, and later calls return the stored one.
        if (waitpid(pid_, &raw, WNOHANG) == pid_) {
          status_ = status_of(raw);
        }
        return status_.has_value();
      },
      timeout);
  return status_;
}

std::string program::out() const {
  // Reads the file as it stands now, so a test can ask while the program runs; text still in the
  // program's own buffer is not in it yet.
  return read_file(out_path_);
}
std::string program::err() const {
  return read_file(err_path_);
}

// Looks at direct children of the root, which is where a window lies when no manager has put it
// into a frame.
std::optional<Window> find_window(Display* display, const std::string& title,
                                  clock::duration timeout) {
  std::optional<Window> found;
  wait_until(
      [&] {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) ==
            0) {
          return false;
        }
        for (unsigned i = 0; i < count && !found; ++i) {
          char* name = nullptr;
          XWindowAttributes attributes;
          if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            // The title alone is not enough: a window that exists but is not yet on screen keeps
            // the wait going.
            if (title == name && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable) {
              found = children[i];
            }
            // The name is freed for matching and other windows alike.
            XFree(name);
          }
        }
        if (children != nullptr) {
          XFree(children);
        }
        return found.has_value();
      },
      timeout);
  return found;
}

geometry window_geometry(Display* display, Window window) {
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  int x = 0;
  int y = 0;
  Window child = 0;
  // The attributes' own position is relative to the parent, so the window's corner is translated
  // into the root's coordinates instead.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return {x, y, attributes.width, attributes.height};
}

std::optional<image> capture(Display* display, Window window) {
  const geometry g = window_geometry(display, window);
  // XGetImage refuses a window that is not viewable or reaches off the screen. The ignored error
  // then shows as null, and the caller tries again with its next look.
  XImage* shot = XGetImage(display, window, 0, 0, static_cast<unsigned>(g.width),
                           static_cast<unsigned>(g.height), AllPlanes, ZPixmap);
  if (shot == nullptr) {
    return std::nullopt;
  }
  image result{g.width, g.height, {}};
  result.pixels.reserve(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
  // Shifts mask and value right until the mask starts at bit 0: with mask 0xFF0000 the pixel
  // 0x123456 gives 0x12. The mask must have a bit set, or the loop would not end.
  const auto channel = [](unsigned long value, unsigned long mask) {
    while ((mask & 1U) == 0) {
      mask >>= 1U;
      value >>= 1U;
    }
    return static_cast<std::uint8_t>(value & mask);
  };
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      const unsigned long p = XGetPixel(shot, x, y);
      result.pixels.push_back(
          {channel(p, shot->red_mask), channel(p, shot->green_mask), channel(p, shot->blue_mask)});
    }
  }
  XDestroyImage(shot);
  return result;
}

void move_pointer_into(Display* display, Window window) {
  const geometry g = window_geometry(display, window);
  // Aims at the middle: a 640x480 window at (100, 50) gets the pointer at (420, 290). With the
  // focus at X's default, keys go to the window under the pointer.
  XTestFakeMotionEvent(display, DefaultScreen(display), g.x + g.width / 2, g.y + g.height / 2,
                       CurrentTime);
  // Waits until the server has handled the motion, so a key sent next finds the pointer in place.
  XSync(display, False);
}

void key(Display* display, unsigned long keysym, bool down) {
  // The server holds the key down until the matching call with false, so a press needs its
  // release.
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), down ? True : False, CurrentTime);
  XSync(display, False);
}

bool repeat_held_keys(Display* display, std::chrono::milliseconds delay,
                      std::chrono::milliseconds interval) {
  const bool set =
      XkbSetAutoRepeatRate(display, XkbUseCoreKbd, static_cast<unsigned>(delay.count()),
                           static_cast<unsigned>(interval.count())) == True;
  XSync(display, False);
  return set;
}

void send_close_request(Display* display, Window window) {
  XEvent event{};
  // NOLINTBEGIN(cppcoreguidelines-pro-type-union-access): Xlib's events are a union
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  // Format 32 says that the data is read as longs, the `l` member filled below.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // NOLINTEND(cppcoreguidelines-pro-type-union-access)
  XSendEvent(display, window, False, NoEventMask, &event);
  // With an empty event mask the message goes to the client that made the window; the sync makes
  // sure it has left this process.
  XSync(display, False);
}

std::optional<class_hint> window_class(Display* display, Window window) {
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint) == 0) {
    return std::nullopt;
  }
  // Either part may be null and then becomes an empty string.
  class_hint result{hint.res_name != nullptr ? hint.res_name : "",
                    hint.res_class != nullptr ? hint.res_class : ""};
  XFree(hint.res_name);
  XFree(hint.res_class);
  return result;
}

std::optional<icon> window_icon(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  // Up to 4 MiB of 32-bit values, far more than any icon a program sets.
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1L << 20,
                         False, XA_CARDINAL, &type, &format, &count, &left, &data) != Success ||
      data == nullptr) {
    return std::nullopt;
  }
  // Xlib hands 32-bit values over as longs.
  const auto* values = reinterpret_cast<const unsigned long*>(data);
  std::optional<icon> result;
  // The property starts with width and height, so fewer than two values are no icon; this also
  // keeps `count - 2` from wrapping.
  if (format == 32 && count >= 2) {
    const unsigned long width = values[0];
    const unsigned long height = values[1];
    // The pixels must really be there: 32x32 needs 1024 values after the first two, so a count of
    // at least 1026. Values beyond them, such as further sizes, are not read.
    if (width > 0 && height > 0 && width * height <= count - 2) {
      result = icon{static_cast<int>(width), static_cast<int>(height), {}};
      for (unsigned long i = 0; i < width * height; ++i) {
        // A long may have 64 bits, of which the low 32 carry the pixel.
        result->argb.push_back(static_cast<std::uint32_t>(values[2 + i]));
      }
    }
  }
  XFree(data);
  return result;
}

std::optional<image> first_frame_where(const std::function<std::optional<image>()>& capture,
                                       const std::function<bool(const image&)>& good,
                                       clock::duration timeout) {
  std::optional<image> last;
  const bool found = wait_until(
      [&] {
        last = capture();
        // A capture that failed counts as "not yet", just like a frame that does not fit.
        return last && good(*last);
      },
      timeout);
  // The frame returned is the very one `good` accepted. After a timeout the last frame seen is
  // dropped, so a value means success.
  return found ? last : std::nullopt;
}

}  // namespace e2e

namespace e2e {

namespace {

std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& then) {
  // The second list goes last so that its entries win when launch applies them in order.
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

}  // namespace

windowed_run::windowed_run(const std::string& path, const std::string& title,
                           const std::vector<std::string>& args, clock::duration patience,
                           const std::vector<std::string>& environment,
                           const standard_streams& streams)
    : app_(path, args,
           joined({"DISPLAY=" + server_.name(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, environment),
           streams) {
  // The initialiser list has already tried to start both, so a failure is noticed here; window_
  // then stays unset.
  if (!server_.running() || !app_.started()) {
    return;
  }
  window_ = drawn_window<Window>(
      [&] { return find_window(server_.display(), title, 0s); },
      [&](const Window& w) { return e2e::capture(server_.display(), w); }, app_, patience);
}

std::optional<image> windowed_run::capture() const {
  // The qualifier is needed, as inside the class the bare name means this member. A window must
  // have been found before.
  return e2e::capture(display(), window());
}

std::optional<image> windowed_run::frame_where(const std::function<bool(const image&)>& good,
                                               clock::duration timeout) const {
  return first_frame_where([this] { return capture(); }, good, timeout);
}

bool windowed_run::hold_key_until(const std::string& name, const std::function<bool()>& done,
                                  clock::duration timeout) const {
  const KeySym keysym = XStringToKeysym(name.c_str());
  move_pointer_into(display(), window());
  key(display(), keysym, true);
  const bool held = wait_until(done, timeout);
  // Released whether or not `done` came true, so the key is not left down for the test's next
  // step.
  key(display(), keysym, false);
  return held;
}

std::optional<exit_status> windowed_run::end_with_escape(clock::duration timeout) {
  // Filled by the condition below as soon as the program is collected; it stays empty if Escape
  // did not end it in time.
  std::optional<exit_status> status;
  (void)hold_key_until(
      "Escape", [&] { return (status = app_.wait(0s)).has_value(); }, timeout);
  return status;
}

std::optional<exit_status> windowed_run::end_with_close_request(clock::duration timeout) {
  send_close_request(display(), window());
  return app_.wait(timeout);
}

std::optional<exit_status> windowed_run::end_with_signal(int signal_number,
                                                         clock::duration timeout) {
  app_.signal(signal_number);
  return app_.wait(timeout);
}

}  // namespace e2e
