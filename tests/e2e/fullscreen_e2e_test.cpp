// Every program on a desktop with a window manager (openbox, in the test's X server): F11 gives
// the window the whole screen with the picture scaled to fit, its shape kept, and the keys work
// there as before; F11 again gives the window back its size and place.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "kippelfeld_view.h"
#include "programs.h"
#include "window_manager.h"
#include "x_harness.h"

namespace {

using namespace e2e;

// Where the 1024 x 768 picture lies in a window of the given size: scaled as far as it fits
// whole, and centred, the rest of the window bars beside or above and below it.
struct picture {
  double scale;
  double left;
  double top;

  static picture in(int width, int height) {
    const double scale = std::min(width / 1024.0, height / 768.0);
    return {scale, (width - 1024 * scale) / 2, (height - 768 * scale) / 2};
  }
  // The window's pixel column or row where the picture's column or row `at` begins.
  [[nodiscard]] int x(double at) const { return static_cast<int>(std::lround(left + at * scale)); }
  [[nodiscard]] int y(double at) const { return static_cast<int>(std::lround(top + at * scale)); }
  [[nodiscard]] int size(double length) const {
    return static_cast<int>(std::lround(length * scale));
  }
};

// Rounding at the scaled edges may take a pixel either way.
bool near(int seen, int expected) {
  return std::abs(seen - expected) <= 1;
}

struct bounds {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;  // the last column and row, included
  int bottom = -1;
};

// The box around the pixels of the given colour in a band of rows.
bounds box_of(const image& shot, int first_row, int last_row, rgb colour) {
  bounds b;
  for (int y = std::max(first_row, 0); y <= std::min(last_row, shot.height - 1); ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (shot.at(x, y) == colour) {
        b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
      }
    }
  }
  return b;
}

// ballpair: ball zero still at (500, 400), 20 x 20, the only ball above row 500 (ball one runs
// on that row).
bool pair_scaled(const image& shot, const picture& p) {
  const rgb colour = shot.at(p.x(510), p.y(410));
  if (colour == blue) {
    return false;
  }
  const bounds zero = box_of(shot, 0, p.y(500) - 2, colour);
  return near(zero.left, p.x(500)) && near(zero.top, p.y(400)) &&
         near(zero.right - zero.left + 1, p.size(20)) &&
         near(zero.bottom - zero.top + 1, p.size(20));
}

// ballswarm: a ball that overlaps no other, a square of 20 x 20 scaled, blue all round it.
bool swarm_scaled(const image& shot, const picture& p) {
  const int side = p.size(20);
  for (int y = 1; y + side + 1 < shot.height; ++y) {
    for (int x = 1; x + side + 1 < shot.width; ++x) {
      const rgb c = shot.at(x, y);
      if (c == blue || shot.at(x - 1, y) != blue || shot.at(x, y - 1) != blue) {
        continue;
      }
      bool square = true;
      for (int d = 0; d <= side && square; ++d) {
        // Its edges in its colour, and blue just outside them.
        square = (d == side ||
                  (shot.at(x + d, y) == c && shot.at(x, y + d) == c &&
                   shot.at(x + d, y + side - 1) == c && shot.at(x + side - 1, y + d) == c)) &&
                 shot.at(x + d, y + side) == blue && shot.at(x + side, y + d) == blue;
      }
      if (square) {
        return true;
      }
    }
  }
  return false;
}

// The stretches of white pixels along a column (or a row) of the shot, each from its first
// pixel to the one after its last.
struct stretch {
  int begin;
  int end;
};

std::vector<stretch> white_stretches(const image& shot, int column, int row) {
  const bool down = column >= 0;
  const int length = down ? shot.height : shot.width;
  std::vector<stretch> found;
  for (int i = 0; i < length; ++i) {
    const bool lit = (down ? shot.at(column, i) : shot.at(i, row)) == white;
    if (lit && (found.empty() || found.back().end != i)) {
      found.push_back({i, i + 1});
    } else if (lit) {
      found.back().end = i + 1;
    }
  }
  return found;
}

bool near(const stretch& seen, int begin, int end) {
  return near(seen.begin, begin) && near(seen.end, end);
}

// kippelfeld: the walls, 15 px thick, at the picture's edges. Down a column far right of the ball
// and the paddle, the top and the bottom wall alone; along a row of the field, the right wall
// last, up to the window's edge.
bool paddle_scaled(const image& shot, const picture& p) {
  const std::vector<stretch> down = white_stretches(shot, p.x(950), -1);
  const std::vector<stretch> across = white_stretches(shot, -1, p.y(600));
  return down.size() == 2 && near(down[0], p.y(0), p.y(15)) && near(down[1], p.y(753), p.y(768)) &&
         !across.empty() && near(across.back(), p.x(1009), p.x(1024));
}

// The top row of kippelfeld's paddle, in its column between the walls; -1 if none is drawn.
int scaled_paddle_top(const image& shot, const picture& p) {
  for (int y = p.y(15) + 1; y < p.y(753) - 1; ++y) {
    if (shot.at(p.x(17), y) == white) {
      return y;
    }
  }
  return -1;
}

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
  }

  [[nodiscard]] bool ready() const { return window_.has_value(); }
  [[nodiscard]] std::string report() const {
    return !manager_.running() ? "no window manager (openbox: scripts/install-deps test)"
                               : app_->err();
  }
  [[nodiscard]] Display* display() const { return server_.display(); }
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
  const auto in_window = [&](const image& shot) { return c.scaled(shot, picture::in(1024, 768)); };
  ASSERT_TRUE(run.frame_where(in_window, 5s)) << "not the usual picture before the switch";

  run.tap(XK_F11);
  const geometry screen = screen_geometry(run.display());
  ASSERT_TRUE(run.comes_to(screen)) << run.where() << ", not the screen's " << screen;
  const picture scaled = picture::in(screen.width, screen.height);
  EXPECT_TRUE(run.frame_where([&](const image& shot) { return c.scaled(shot, scaled); }, 5s))
      << "the picture is not scaled " << scaled.scale << " times, centred";

  // The keys work as before: kippelfeld's paddle goes down on S, from its place at rest.
  if (c.who.name == kippelfeld.name) {
    std::optional<image> shot;
    const int at_rest = scaled.y(334);
    const KeySym s = XK_s;
    key(run.display(), s, true);
    const bool moved = wait_until(
        [&] {
          shot = run.frame_where([](const image&) { return true; }, 1s);
          return shot && scaled_paddle_top(*shot, scaled) > at_rest + scaled.size(10);
        },
        2s);
    key(run.display(), s, false);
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

INSTANTIATE_TEST_SUITE_P(Programs, Fullscreen, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<case_of_program>& p) {
                           return std::string(p.param.who.name);
                         });

}  // namespace
