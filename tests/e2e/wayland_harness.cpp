/*
 * Starts a headless sway, puts a virtual keyboard and then the program under test on it, and reads
 * the program's window back through command line tools. The compositor's constructor finds the
 * display socket, then the IPC socket; a filled IPC name is what counts as running. From there
 * swaymsg, grim and wtype are run through one helper with the same client environment: sway's JSON
 * tree gives the window's place, and a screenshot of that rectangle becomes the image a test
 * judges. Construction stops at the first step that fails, and the members left unset tell the
 * report how far it came.
 */
#include "wayland_harness.h"

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

namespace e2e {

namespace {

namespace fs = std::filesystem;

// Who runs the compositor when the tests run as root.
constexpr uid_t nobody = 65534;

// The socket in `dir` whose name starts with `prefix` (and is no lock file), once there.
std::string socket_named(const std::string& dir, const std::string& prefix) {
  // With an error code, a folder that cannot be opened gives an empty range instead of an
  // exception, so the caller just polls again.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    std::string name = entry.path().filename();
    // A display socket such as wayland-1 has a plain file wayland-1.lock beside it; the prefix
    // matches both and the socket test tells them apart.
    if (name.starts_with(prefix) && entry.is_socket(error)) {
      return name;
    }
  }
  return {};
}

}  // namespace

// An early return leaves ipc_socket_ empty, so running() stays false and the caller has to ask it
// before using the compositor.
sway_compositor::sway_compositor() : runtime_dir_(temp_folder("wayland")) {
  if (runtime_dir_.empty()) {
    return;
  }
  const std::string config = runtime_dir_ + "/config";
  {
    // The surrounding block closes the stream, so the settings are on disk before sway is started
    // to read them.
    std::ofstream out(config);
    out << "output HEADLESS-1 resolution 1280x1024\n"
        << "xwayland disable\n";
  }
  std::vector<std::string> command = {"sway", "-c", config};
  if (geteuid() == 0) {
    // mkdtemp makes a folder for its owner alone. Both paths change hands, or nobody could neither
    // reach the config nor create the sockets.
    for (const std::string& path : {runtime_dir_, config}) {
      if (chown(path.c_str(), nobody, nobody) != 0) {
        return;
      }
    }
    // The user change clears a parent-death signal set before it; setpriv sets it again after.
    command.insert(command.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                     "--pdeathsig=KILL"});
  }
  // program takes the executable apart from its arguments. As root that is setpriv, with "sway"
  // further back among the arguments; otherwise it is sway with "-c" and the config.
  const std::string program_path = command.front();
  command.erase(command.begin());
  // A bare name without "=" is removed from the environment, so sway gets no hint of a desktop
  // session the tests may run in.
  sway_ = std::make_unique<program>(
      program_path, command,
      std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime_dir_, "WLR_BACKENDS=headless",
                               "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman", "DISPLAY",
                               "WAYLAND_DISPLAY", "SWAYSOCK"});
  std::string ipc;
  // Sway's own end also stops the wait, so a failed start does not cost the full 20 seconds. The
  // two names, not the wait's result, then tell which case it was.
  wait_until(
      [&] {
        wayland_display_ = socket_named(runtime_dir_, "wayland-");
        ipc = socket_named(runtime_dir_, "sway-ipc.");
        return (!wayland_display_.empty() && !ipc.empty()) || sway_->wait(0s).has_value();
      },
      20s);
  if (wayland_display_.empty() || ipc.empty()) {
    return;
  }
  // Set before the first question, because tool() hands it to swaymsg as SWAYSOCK; it is cleared
  // again if no answer comes.
  ipc_socket_ = runtime_dir_ + "/" + ipc;
  // The socket is there before sway answers on it.
  if (!wait_until([this] { return tool({"swaymsg", "-t", "get_version"}).has_value(); }, 20s)) {
    ipc_socket_.clear();
  }
}

// Sway is ended before its folder is removed, since it uses the sockets in there while it runs.
// Resetting sway_ then deletes its output files.
sway_compositor::~sway_compositor() {
  if (sway_) {
    // What sway removes itself on SIGTERM; its folder goes next in any case.
    std::vector<std::string> leftovers;
    if (!wayland_display_.empty()) {
      const std::string socket = runtime_dir_ + "/" + wayland_display_;
      leftovers = {socket, socket + ".lock"};
    }
    if (!ipc_socket_.empty()) {
      leftovers.push_back(ipc_socket_);
    }
    // This records the exit status, so the reset below finds the process already collected and
    // does not kill it again.
    sway_->end("sway", leftovers);
  }
  sway_.reset();
  if (!runtime_dir_.empty()) {
    std::error_code ignored;
    fs::remove_all(runtime_dir_, ignored);
  }
}

// DISPLAY and SDL_VIDEODRIVER stand without "=", which unsets them for the client.
std::vector<std::string> sway_compositor::client_environment() const {
  return {"XDG_RUNTIME_DIR=" + runtime_dir_, "WAYLAND_DISPLAY=" + wayland_display_,
          "SWAYSOCK=" + ipc_socket_, "DISPLAY", "SDL_VIDEODRIVER"};
}

// The command must not be empty: its first word is the executable. A tool that runs past 10
// seconds, dies by a signal or exits with another status than 0 gives nullopt, and the local
// program object kills one that still runs.
std::optional<std::string> sway_compositor::tool(const std::vector<std::string>& command) const {
  program run(command.front(), {command.begin() + 1, command.end()}, client_environment());
  const std::optional<exit_status> status = run.wait(10s);
  if (!status || !status->exited || status->code != 0) {
    return std::nullopt;
  }
  return run.out();
}

namespace {

// Reading JSON that is not as expected throws; these read it without.
std::string text(const nlohmann::json& object, const char* key) {
  // For a value that is no object, the search result is set to end(), so it falls through to the
  // empty string like a missing key.
  const auto found = object.is_object() ? object.find(key) : object.end();
  return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}
int number(const nlohmann::json& object, const char* key) {
  // Zero stands for a missing or non-integer value, so a rectangle without a width comes out as
  // having none.
  const auto found = object.is_object() ? object.find(key) : object.end();
  return found != object.end() && found->is_number_integer() ? found->get<int>() : 0;
}

// The node titled `title` in sway's tree, tiled or floating.
const nlohmann::json* node_titled(const nlohmann::json& node, const std::string& title) {
  // Text that did not parse arrives as a discarded value, which is no object either, and ends
  // here.
  if (!node.is_object()) {
    return nullptr;
  }
  // The name alone is not enough: a node without "shell" is passed over even if it has the title,
  // and the search goes on below it.
  if (text(node, "name") == title && node.contains("shell")) {
    return &node;
  }
  // Depth first, tiled children before floating ones; the first match wins. The result points into
  // the caller's tree and is valid as long as that tree lives.
  for (const char* children : {"nodes", "floating_nodes"}) {
    const auto list = node.find(children);
    if (list == node.end() || !list->is_array()) {
      continue;
    }
    for (const nlohmann::json& child : *list) {
      if (const nlohmann::json* found = node_titled(child, title)) {
        return found;
      }
    }
  }
  return nullptr;
}

}  // namespace

// A timeout of zero means a single look, as wait_until tests its condition before the clock.
std::optional<view> find_view(const sway_compositor& compositor, const std::string& title,
                              clock::duration timeout) {
  std::optional<view> found;
  wait_until(
      [&] {
        const std::optional<std::string> tree = compositor.tool({"swaymsg", "-t", "get_tree"});
        if (!tree) {
          return false;
        }
        // The last argument turns exceptions off, so half-written or empty output counts as "not
        // there yet".
        const nlohmann::json root = nlohmann::json::parse(*tree, nullptr, false);
        const nlohmann::json* node = node_titled(root, title);
        // A node without "visible" yields null here, which is not true and so counts as hidden.
        if (node == nullptr || node->value("visible", nlohmann::json()) != true) {
          return false;
        }
        // The rectangle holds the borders; the window's own is relative to it.
        const nlohmann::json& outer = node->value("rect", nlohmann::json::object());
        const nlohmann::json& inner = node->value("window_rect", nlohmann::json::object());
        // With the outer rectangle at (100, 50) and the window's own at (2, 20) sized 640x480, the
        // content lies at (102, 70) with 640x480.
        found =
            view{text(*node, "shell") == "xdg_shell",
                 {number(outer, "x") + number(inner, "x"), number(outer, "y") + number(inner, "y"),
                  number(inner, "width"), number(inner, "height")}};
        return found->content.width > 0 && found->content.height > 0;
      },
      timeout);
  return found;
}

wayland_run::wayland_run(const std::string& path, std::string title,
                         const std::vector<std::string>& args, clock::duration patience,
                         const std::vector<std::string>& environment)
    : title_(std::move(title)) {
  // app_ stays null after an early return, so app() may not be called then; ready() and report()
  // may.
  if (!compositor_.running()) {
    return;
  }
  // A keyboard that types nothing and stays for the test's length.
  keyboard_ = std::make_unique<program>("wtype", std::vector<std::string>{"-s", "600000"},
                                        compositor_.client_environment());
  // A started wtype proves nothing yet; the keyboard counts once sway lists it among its inputs. A
  // failed query parses as no array and is asked again.
  const bool keyboard_there = wait_until(
      [&] {
        const std::optional<std::string> inputs = compositor_.tool({"swaymsg", "-t", "get_inputs"});
        const nlohmann::json list = nlohmann::json::parse(inputs.value_or(""), nullptr, false);
        return list.is_array() && std::any_of(list.begin(), list.end(), [](const auto& input) {
                 return text(input, "type") == "keyboard";
               });
      },
      20s);
  if (!keyboard_there) {
    return;
  }
  // The caller's changes come last and are applied in order, so they win over the compositor's.
  std::vector<std::string> changes = compositor_.client_environment();
  changes.insert(changes.end(), environment.begin(), environment.end());
  app_ = std::make_unique<program>(path, args, changes);
  // Shown before its first frame is drawn: the right moment is the first blue one.
  view_ = drawn_window<view>([this] { return find_view(compositor_, title_, 0s); },
                             [this](const view& v) { return grab(v.content); }, *app_, patience);
}

// The questions follow the order of construction: with sway running, a null app_ can only mean
// that the keyboard wait failed.
std::string wayland_run::report() const {
  if (!compositor_.running()) {
    return "sway did not start: " + compositor_.log();
  }
  if (!app_) {
    return "the virtual keyboard did not appear";
  }
  return app_->err();
}

std::optional<image> wayland_run::capture() const {
  // Asked afresh each time: sway lays the window out anew after it first shows it.
  const std::optional<view> now = find_view(compositor_, title_, 0s);
  return now ? grab(now->content) : std::nullopt;
}

std::optional<image> wayland_run::grab(const geometry& g) const {
  const std::string path = compositor_.runtime_dir() + "/shot.png";
  // grim takes its region as "x,y WxH", for example "102,70 640x480", in the output's coordinates.
  const std::string where = std::to_string(g.x) + "," + std::to_string(g.y) + " " +
                            std::to_string(g.width) + "x" + std::to_string(g.height);
  // Success is the presence of a value, not its content: a tool that prints nothing still
  // succeeded.
  if (!compositor_.tool({"grim", "-g", where, path})) {
    return std::nullopt;
  }
  SDL_Surface* png = IMG_Load(path.c_str());
  // Removed before the check, so the file goes whether or not it could be loaded, and the next
  // shot cannot be mistaken for this one.
  unlink(path.c_str());
  if (png == nullptr) {
    return std::nullopt;
  }
  // One fixed layout of three bytes, red, green, blue, whatever the PNG held; the loops below rely
  // on it.
  SDL_Surface* rgb_surface = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(png);
  if (rgb_surface == nullptr) {
    return std::nullopt;
  }
  image result{rgb_surface->w, rgb_surface->h, {}};
  result.pixels.reserve(static_cast<std::size_t>(result.width) *
                        static_cast<std::size_t>(result.height));
  const auto* bytes = static_cast<const std::uint8_t*>(rgb_surface->pixels);
  for (int y = 0; y < result.height; ++y) {
    // Rows are stepped by pitch because SDL may pad them: 641 pixels take 1923 bytes, but the row
    // can be 1924 long.
    const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * rgb_surface->pitch;
    for (int x = 0; x < result.width; ++x) {
      const std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(x) * 3;
      result.pixels.push_back({pixel[0], pixel[1], pixel[2]});
    }
  }
  SDL_FreeSurface(rgb_surface);
  return result;
}

std::optional<image> wayland_run::frame_where(const std::function<bool(const image&)>& good,
                                              clock::duration timeout) const {
  return first_frame_where([this] { return capture(); }, good, timeout);
}

bool wayland_run::hold_key_until(const std::string& name, const std::function<bool()>& done,
                                 clock::duration timeout) const {
  // This wtype presses the key and then sleeps, so the key stays down while `done` is polled. The
  // object lives until the return, after the release below.
  const program holder("wtype", {"-P", name, "-s", "600000"}, compositor_.client_environment());
  const bool held = wait_until(done, timeout);
  // A keyboard of its own lets go: wtype gives its one key the same code in every keymap.
  const bool released = compositor_.tool({"wtype", "-p", name}).has_value();
  // A key that could not be released also counts as failure, since it would disturb what the test
  // does next.
  return held && released;
}

bool wayland_run::close() const {
  // True means that sway took the command, not that the program has ended; the caller waits for
  // that. Sway reads the title as a pattern between quotes, so it should hold no quotes or pattern
  // characters.
  return compositor_.tool({"swaymsg", "[title=\"" + title_ + "\"] kill"}).has_value();
}

std::optional<std::string> wayland_run::app_id() const {
  const std::optional<std::string> tree = compositor_.tool({"swaymsg", "-t", "get_tree"});
  const nlohmann::json root = nlohmann::json::parse(tree.value_or(""), nullptr, false);
  const nlohmann::json* node = node_titled(root, title_);
  // No window and a failed query both give nullopt, while a window without an app id gives an
  // empty string.
  if (node == nullptr) {
    return std::nullopt;
  }
  return text(*node, "app_id");
}

std::optional<exit_status> wayland_run::end_with_escape(clock::duration timeout) {
  // The condition itself stores the status when the program ends, so the result of holding the key
  // can be dropped.
  std::optional<exit_status> status;
  (void)hold_key_until(
      "Escape", [&] { return (status = app_->wait(0s)).has_value(); }, timeout);
  return status;
}

std::optional<exit_status> wayland_run::end_with_close_request(clock::duration timeout) {
  // If the request could not be sent, nothing is waited for.
  return close() ? app_->wait(timeout) : std::nullopt;
}

std::optional<exit_status> wayland_run::end_with_signal(int signal_number,
                                                        clock::duration timeout) {
  app_->signal(signal_number);
  return app_->wait(timeout);
}

}  // namespace e2e
