// Every program on a desktop with a window manager (openbox, in the test's X server): F11 gives
// the window the whole screen with the picture scaled to fit, its shape kept, black bars beside it
// so that its edges show, and the keys work there as before; F11 again gives the window back its
// size and place. The same on Wayland (sway), where the window is a tile.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "programs.h"
#include "scaled_view.h"
#include "wayland_harness.h"
#include "window_manager.h"
#include "x_harness.h"

namespace {

using namespace e2e;

struct case_of_program {
  subject who;
  bool (*scaled)(const image&, const picture&);
};

void PrintTo(const case_of_program& c, std::ostream* os) {
  *os << c.who.name;
}

const case_of_program cases[] = {
    {ballswarm, swarm_scaled},
    {ballpair, pair_scaled},
    {kippelfeld, paddle_scaled},
};

// A program on a desktop with a window manager, its window found once it has drawn.
class managed_run {
  x_server server_;
  window_manager manager_{server_};
  std::optional<program> app_;
  std::optional<Window> window_;
  std::string seen_;

  // What the run shows where no window has drawn.
  [[nodiscard]] std::string what_shows(const std::string& title) const {
    const std::optional<Window> found = find_managed_window(display(), title, 0s);
    if (!found) {
      return "no managed window titled \"" + title + "\"";
    }
    const geometry g = window_geometry(display(), *found);
    const std::optional<image> shot = capture(display(), *found);
    std::ostringstream said;
    said << "a window of " << g << (shot ? " that shows no blue" : " whose pixels cannot be read");
    return said.str();
  }

 public:
  managed_run(const std::string& path, const std::string& title) {
    if (!manager_.running()) {
      return;
    }
    app_.emplace(path, std::vector<std::string>{},
                 std::vector<std::string>{"DISPLAY=" + server_.name(), "WAYLAND_DISPLAY",
                                          "SDL_VIDEODRIVER"});
    window_ =
        drawn_window<Window>([&] { return find_managed_window(display(), title, 0s); },
                             [&](const Window& w) { return capture(display(), w); }, *app_, 30s);
    if (!window_) {
      seen_ = what_shows(title);
    }
  }

  [[nodiscard]] bool ready() const { return window_.has_value(); }
  [[nodiscard]] std::string report() const {
    return !manager_.running() ? "no window manager (openbox: scripts/install-deps test)"
                               : seen_ + "; " + app_->err();
  }
  [[nodiscard]] Display* display() const { return server_.display(); }
  [[nodiscard]] Window window() const { return *window_; }
  program& app() { return *app_; }
  [[nodiscard]] geometry where() const { return window_geometry(display(), *window_); }

  // A key pressed and let go, as a player taps it; the manager has given the window the keyboard.
  void tap(unsigned long keysym) const {
    key(display(), keysym, true);
    key(display(), keysym, false);
  }
  // Whether the window came to have this size and place within a few seconds.
  [[nodiscard]] bool comes_to(const geometry& wanted) const {
    return wait_until([&] { return where() == wanted; }, 5s);
  }
  // A frame of the window, as it is then, that satisfies `good`.
  [[nodiscard]] std::optional<image> frame_where(const std::function<bool(const image&)>& good,
                                                 clock::duration timeout) const {
    return first_frame_where([&] { return capture(display(), *window_); }, good, timeout);
  }
};

class Fullscreen : public testing::TestWithParam<case_of_program> {};

TEST_P(Fullscreen, F11FillsTheScreenWithThePictureScaledAndF11AgainGivesTheWindowBack) {
  const case_of_program& c = GetParam();
  managed_run run(c.who.path, c.who.title);
  ASSERT_TRUE(run.ready()) << run.report();
  // The manager's frame puts the window beside its own border and title.
  const geometry windowed = run.where();
  ASSERT_EQ(windowed.width, 1024);
  ASSERT_EQ(windowed.height, 768);
  // The window's picture has no bars.
  const auto in_window = [&](const image& shot) {
    return c.scaled(shot, picture::in(1024, 768)) && shows_no_black(shot);
  };
  ASSERT_TRUE(run.frame_where(in_window, 5s)) << "not the usual picture before the switch";

  run.tap(XK_F11);
  const geometry screen = screen_geometry(run.display());
  ASSERT_TRUE(run.comes_to(screen)) << run.where() << ", not the screen's " << screen;
  const picture scaled = picture::in(screen.width, screen.height);
  const std::optional<image> whole =
      run.frame_where([&](const image& shot) { return c.scaled(shot, scaled); }, 5s);
  EXPECT_TRUE(whole) << "the picture is not scaled " << scaled.scale << " times, centred";
  if (whole) {
    EXPECT_EQ(black_bars_fault(*whole, scaled), "");
  }

  // The keys work as before: kippelfeld's paddle goes down on S, from its place at rest.
  if (c.who.name == kippelfeld.name) {
    const int at_rest = scaled.y(334);
    key(run.display(), XK_s, true);
    const bool moved = wait_until(
        [&] {
          const std::optional<image> shot = capture(run.display(), run.window());
          return shot && scaled_paddle_top(*shot, scaled) > at_rest + scaled.size(10);
        },
        2s);
    key(run.display(), XK_s, false);
    EXPECT_TRUE(moved) << "the paddle did not go down on S";
  }

  run.tap(XK_F11);
  EXPECT_TRUE(run.comes_to(windowed)) << run.where() << ", not " << windowed << " as before";
  EXPECT_TRUE(run.frame_where(in_window, 5s)) << "not the usual picture after the switch back";
  // And stays there while its frames go on: a move made after the switch back comes within them.
  EXPECT_FALSE(wait_until([&] { return run.where() != windowed; }, 500ms))
      << "moved on to " << run.where();

  // Escape ends ballpair from the whole screen too.
  if (c.who.escape_ends && !c.who.ends_by_itself) {
    run.tap(XK_F11);
    ASSERT_TRUE(run.comes_to(screen));
    key(run.display(), XK_Escape, true);
    const auto status = run.app().wait(10s);
    key(run.display(), XK_Escape, false);
    ASSERT_TRUE(status) << "Escape did not end it";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0);
  }
}

// A held F11 repeats: the repeats switch nothing, or the window would flip back and forth for as
// long as the key is held. The server repeats it here 50 ms after the press, then every 20 ms.
TEST(FullscreenHeldKey, AHeldF11SwitchesOnceAndTheWindowStaysOnTheWholeScreen) {
  managed_run run(ballswarm.path, ballswarm.title);
  ASSERT_TRUE(run.ready()) << run.report();
  ASSERT_TRUE(repeat_held_keys(run.display(), 50ms, 20ms));
  const geometry screen = screen_geometry(run.display());
  key(run.display(), XK_F11, true);
  const bool there = run.comes_to(screen);
  const bool left = there && wait_until([&] { return run.where() != screen; }, 500ms);
  const geometry last = run.where();
  key(run.display(), XK_F11, false);
  EXPECT_TRUE(there) << last << ", not the screen's " << screen;
  EXPECT_FALSE(left) << "switched back to " << last << " while F11 was held";
}

// On the whole screen at the desktop's resolution the window is one of the desktop's like any
// other: another window that takes the focus (a message, a click beside) leaves it where it is.
// SDL minimizes a window that has switched the monitor to a mode of its own when it loses the
// focus, as a mode that is not the desktop's is no place for other windows.
TEST(FullscreenFocus, AnotherWindowTakingTheFocusLeavesTheGameOnTheWholeScreen) {
  managed_run run(kippelfeld.path, kippelfeld.title);
  ASSERT_TRUE(run.ready()) << run.report();
  run.tap(XK_F11);
  const geometry screen = screen_geometry(run.display());
  ASSERT_TRUE(run.comes_to(screen)) << run.where() << ", not the screen's " << screen;

  Display* display = run.display();
  const Window other =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
  XMapWindow(display, other);
  const auto viewable = [&](Window w) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, w, &attributes) != 0 && attributes.map_state == IsViewable;
  };
  ASSERT_TRUE(wait_until([&] { return viewable(other); }, 5s)) << "the other window never showed";
  XSetInputFocus(display, other, RevertToParent, CurrentTime);
  XSync(display, False);
  EXPECT_FALSE(wait_until([&] { return !viewable(run.window()) || run.where() != screen; }, 1s))
      << (viewable(run.window()) ? "moved to " : "minimized, at ") << run.where();
  XDestroyWindow(display, other);
  XSync(display, False);
}

class WaylandFullscreen : public testing::TestWithParam<case_of_program> {};

// sway tiles the window over its output, which is 1280 x 1024 as the X runs' screen; the picture
// keeps its own pixels there, the rest of the tile cleared as the picture is. F11 gives the window
// the whole output, the picture between black bars.
TEST_P(WaylandFullscreen, F11FillsTheOutputWithThePictureScaledAndF11AgainGivesTheTileBack) {
  const case_of_program& c = GetParam();
  wayland_run run(c.who.path, c.who.title);
  ASSERT_TRUE(run.ready()) << run.report();
  const geometry tile = run.window().content;
  const auto unscaled = [&](const image& shot) {
    return c.scaled(shot, picture::in(1024, 768)) && shows_no_black(shot);
  };
  ASSERT_TRUE(run.frame_where(unscaled, 5s)) << "not the usual picture in the tile";

  // F11, held until a frame of that size shows what `shows` looks for.
  const auto f11_gives = [&](int width, int height, const auto& shows) {
    return run.hold_key_until(
        "F11",
        [&] {
          return run
              .frame_where(
                  [&](const image& shot) {
                    return shot.width == width && shot.height == height && shows(shot);
                  },
                  0s)
              .has_value();
        },
        5s);
  };
  const picture scaled = picture::in(1280, 1024);
  EXPECT_TRUE(f11_gives(1280, 1024,
                        [&](const image& shot) {
                          return c.scaled(shot, scaled) && black_bars_fault(shot, scaled).empty();
                        }))
      << "not the whole output with the picture scaled " << scaled.scale
      << " times, centred between black bars";
  EXPECT_TRUE(f11_gives(tile.width, tile.height, unscaled))
      << "not the tile of " << tile.width << 'x' << tile.height << " with the usual picture";
}

INSTANTIATE_TEST_SUITE_P(Programs, WaylandFullscreen, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<case_of_program>& p) {
                           return std::string(p.param.who.name);
                         });

INSTANTIATE_TEST_SUITE_P(Programs, Fullscreen, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<case_of_program>& p) {
                           return std::string(p.param.who.name);
                         });

}  // namespace
