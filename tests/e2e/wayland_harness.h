// Runs the real programs on a headless Wayland compositor (sway) of their own and watches them as
// a user would: the compositor's view of their window, its pixels, keys, the close request.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "x_harness.h"

namespace e2e {

// A headless sway on a fresh runtime folder, gone with this object. Run as root, it runs as
// nobody: sway refuses to start as root.
class sway_compositor {
  std::string runtime_dir_;
  std::unique_ptr<program> sway_;
  std::string wayland_display_;  // e.g. "wayland-1"
  std::string ipc_socket_;

 public:
  sway_compositor();
  sway_compositor(const sway_compositor&) = delete;
  sway_compositor& operator=(const sway_compositor&) = delete;
  ~sway_compositor();

  [[nodiscard]] bool running() const { return !ipc_socket_.empty(); }
  [[nodiscard]] const std::string& runtime_dir() const { return runtime_dir_; }
  // What sway wrote on standard error.
  [[nodiscard]] std::string log() const { return sway_ ? sway_->err() : "not started"; }
  // A client's environment: this compositor's sockets and no X display, so that SDL's list of
  // drivers falls through to Wayland.
  [[nodiscard]] std::vector<std::string> client_environment() const;
  // Runs a client tool (swaymsg, grim, wtype) to its end; its standard output if it succeeded.
  [[nodiscard]] std::optional<std::string> tool(const std::vector<std::string>& command) const;
};

// A window as the compositor sees it.
struct view {
  bool native = false;  // a Wayland client of its own (xdg-shell), not an X one through Xwayland
  geometry content{};   // where its content lies on the output
};

// The window titled `title` in the compositor's tree, once it is shown.
std::optional<view> find_view(const sway_compositor& compositor, const std::string& title,
                              clock::duration timeout);

// A program on a compositor of its own, its window found once it shows a drawn frame. A virtual
// keyboard is there before the program: SDL 2.26 crashes when a seat gets its first keyboard
// after it has connected. It offers what windowed_run offers, with the same names.
class wayland_run {
  sway_compositor compositor_;
  std::unique_ptr<program> keyboard_;
  std::unique_ptr<program> app_;
  std::optional<view> view_;
  std::string title_;

  // What the output shows in `g`.
  [[nodiscard]] std::optional<image> grab(const geometry& g) const;

 public:
  // `environment` holds further changes, as for `program`.
  wayland_run(const std::string& path, std::string title, const std::vector<std::string>& args = {},
              clock::duration patience = 30s, const std::vector<std::string>& environment = {});

  [[nodiscard]] bool ready() const { return view_.has_value(); }
  [[nodiscard]] const view& window() const { return *view_; }
  // Once the program has been started.
  program& app() { return *app_; }
  // Why the run is not ready: what the compositor or the program said.
  [[nodiscard]] std::string report() const;

  // The window's content, wherever it lies on the output now: one look at sway's tree, one shot.
  [[nodiscard]] std::optional<image> capture() const;
  // Captures frames until one satisfies `good`, which then is returned.
  [[nodiscard]] std::optional<image> frame_where(const std::function<bool(const image&)>& good,
                                                 clock::duration timeout) const;
  // Holds the key (an XKB name such as "d" or "Escape") down until `done` holds (it must outlast
  // a frame for the program to see it); false if it did not within the timeout.
  [[nodiscard]] bool hold_key_until(const std::string& name, const std::function<bool()>& done,
                                    clock::duration timeout) const;
  // The close request, as a user's compositor sends it.
  [[nodiscard]] bool close() const;
  // The app id the window gave the compositor.
  [[nodiscard]] std::optional<std::string> app_id() const;

  // The ways a player or the system ends a run; each gives the status once the program has ended.
  std::optional<exit_status> end_with_escape(clock::duration timeout);
  std::optional<exit_status> end_with_close_request(clock::duration timeout);
  std::optional<exit_status> end_with_signal(int signal_number, clock::duration timeout);
};

}  // namespace e2e
