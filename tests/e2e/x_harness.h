// Runs the real programs in a private X server and watches them as a user would: their window,
// its pixels, keys, the close button, and what they print and return.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;
using clock = std::chrono::steady_clock;

// Polls `done` until it holds or `timeout` has passed; true if it held.
bool wait_until(const std::function<bool()>& done, clock::duration timeout);

// A new file or folder of this test process's own. All of them lie in one folder per process,
// removed when the process ends, inside the folder the build gives the end-to-end runs, which
// each test run clears first: what a killed run leaves goes with the next run.
std::string temp_file(const std::string& tag);
std::string temp_folder(const std::string& tag);

// An Xvfb of its own on a free display, gone with this object (ended as a helper: see helper.h).
class x_server {
  pid_t pid_ = -1;
  std::string name_;
  std::vector<std::string> leftovers_;  // its lock and socket, which it removes itself on SIGTERM
  Display* display_ = nullptr;

 public:
  // `command` is run as Xvfb is, with its arguments.
  explicit x_server(const std::string& command = "Xvfb");
  x_server(const x_server&) = delete;
  x_server& operator=(const x_server&) = delete;
  ~x_server();

  [[nodiscard]] bool running() const { return display_ != nullptr; }
  [[nodiscard]] const std::string& name() const { return name_; }  // e.g. ":3"
  [[nodiscard]] Display* display() const { return display_; }
};

struct exit_status {
  bool exited = false;  // false: ended by a signal
  int code = -1;        // exit code, or the signal number
};

// What a program's standard input, output or error is.
enum class stream {
  usual,        // /dev/null for input; for output and error, a file that out() or err() reads
  closed,       // not open at all
  full,         // /dev/full: every write fails with "No space left on device"
  broken_pipe,  // a pipe whose reading end is closed
};
using standard_streams = std::array<stream, 3>;  // descriptors 0, 1 and 2
inline constexpr standard_streams usual_streams{stream::usual, stream::usual, stream::usual};

// A program started with a changed environment; its standard output and error go to files that
// can be read while it runs.
class program {
  std::string out_path_;
  std::string err_path_;
  pid_t pid_;
  std::optional<exit_status> status_;

 public:
  // Each change is NAME=value, or NAME alone to remove NAME from the environment.
  program(const std::string& path, const std::vector<std::string>& args,
          const std::vector<std::string>& environment_changes,
          const standard_streams& streams = usual_streams);
  program(const program&) = delete;
  program& operator=(const program&) = delete;
  ~program();

  [[nodiscard]] bool started() const { return pid_ > 0; }
  // Ends it as a helper is ended (helper.h); its status is then wait's.
  void end(const std::string& name, const std::vector<std::string>& leftovers = {});
  void signal(int signal_number) const;
  // The status once it has ended within the timeout.
  std::optional<exit_status> wait(clock::duration timeout);
  [[nodiscard]] std::string out() const;
  [[nodiscard]] std::string err() const;
};

struct rgb {
  std::uint8_t r, g, b;
  bool operator==(const rgb&) const = default;
};

// The background every window of these programs is cleared to.
inline constexpr rgb blue{0, 0, 255};

struct image {
  int width = 0;
  int height = 0;
  std::vector<rgb> pixels;
  [[nodiscard]] rgb at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

struct geometry {
  int x, y, width, height;
  bool operator==(const geometry&) const = default;
};

// Where every window of these programs opens.
inline constexpr geometry standard_window{100, 100, 1024, 768};

inline std::ostream& operator<<(std::ostream& out, const geometry& g) {
  return out << g.width << 'x' << g.height << " at (" << g.x << ", " << g.y << ')';
}

// The top-level window with this title, once it is mapped.
std::optional<Window> find_window(Display* display, const std::string& title,
                                  clock::duration timeout);
geometry window_geometry(Display* display, Window window);
std::optional<image> capture(Display* display, Window window);

// Keys reach the window only while the pointer is over it: there is no window manager.
void move_pointer_into(Display* display, Window window);
void key(Display* display, unsigned long keysym, bool down);
// From now on the server repeats a held key `delay` after its press, then every `interval`, as a
// desktop's keyboard settings have it.
bool repeat_held_keys(Display* display, std::chrono::milliseconds delay,
                      std::chrono::milliseconds interval);
// What the window's close button sends.
void send_close_request(Display* display, Window window);

// What the window says of the program it belongs to: WM_CLASS's instance and class names, and the
// first picture of its own icon (_NET_WM_ICON) as 0xAARRGGBB per pixel, row after row.
struct class_hint {
  std::string name;
  std::string class_name;
};
std::optional<class_hint> window_class(Display* display, Window window);
struct icon {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};
std::optional<icon> window_icon(Display* display, Window window);

// Takes frames with `capture` until one satisfies `good`, which then is returned.
std::optional<image> first_frame_where(const std::function<std::optional<image>()>& capture,
                                       const std::function<bool(const image&)>& good,
                                       clock::duration timeout);

// A window that shows the blue it is cleared to has drawn a frame.
inline bool shows_a_drawn_frame(const image& shot) {
  return std::find(shot.pixels.begin(), shot.pixels.end(), blue) != shot.pixels.end();
}

// How every run starts, on either display server: the window that `find` gives, once `capture`
// shows it has drawn a frame, looked for until the program ends or `patience` has passed. SDL may
// replace its first window while it sets up GL, so a window is the right one once it has drawn.
template <typename Handle>
std::optional<Handle> drawn_window(
    const std::function<std::optional<Handle>()>& find,
    const std::function<std::optional<image>(const Handle&)>& capture, program& app,
    clock::duration patience) {
  std::optional<Handle> drawn;
  wait_until(
      [&] {
        const std::optional<Handle> candidate = find();
        const std::optional<image> shot = candidate ? capture(*candidate) : std::nullopt;
        if (shot && shows_a_drawn_frame(*shot)) {
          drawn = candidate;
        }
        return drawn.has_value() || app.wait(0s).has_value();
      },
      patience);
  return drawn;
}

}  // namespace e2e

namespace e2e {

// A program in an X server of its own, its window found once it is mapped. It offers what
// wayland_run offers, with the same names, so that a case written once as a template runs on both
// servers.
class windowed_run {
  x_server server_;
  program app_;
  std::optional<Window> window_;

 public:
  // `environment` holds further changes, as for `program`.
  windowed_run(const std::string& path, const std::string& title,
               const std::vector<std::string>& args = {}, clock::duration patience = 30s,
               const std::vector<std::string>& environment = {},
               const standard_streams& streams = usual_streams);

  [[nodiscard]] bool ready() const { return window_.has_value(); }
  [[nodiscard]] Display* display() const { return server_.display(); }
  [[nodiscard]] Window window() const { return *window_; }
  program& app() { return app_; }
  // Why the run is not ready: what the program said.
  [[nodiscard]] std::string report() const { return app_.err(); }

  // The window's content now.
  [[nodiscard]] std::optional<image> capture() const;
  // Captures frames until one satisfies `good`, which then is returned.
  [[nodiscard]] std::optional<image> frame_where(const std::function<bool(const image&)>& good,
                                                 clock::duration timeout) const;
  // Holds the key (named as X and XKB name it: "d", "Escape") down until `done` holds (it must
  // outlast a frame for the program to see it); false if it did not within the timeout.
  [[nodiscard]] bool hold_key_until(const std::string& name, const std::function<bool()>& done,
                                    clock::duration timeout) const;

  // The ways a player or the system ends a run; each gives the status once the program has ended.
  std::optional<exit_status> end_with_escape(clock::duration timeout);
  std::optional<exit_status> end_with_close_request(clock::duration timeout);
  std::optional<exit_status> end_with_signal(int signal_number, clock::duration timeout);
};

}  // namespace e2e
