// A game controller playing ballpair's frame and kippelfeld's Game as they run, frame by frame,
// with SDL's own game controller code between them: a virtual pad plugged in and pulled out,
// mapped by a line of SDL's mapping database, its d-pad on a hat as most pads report theirs. The
// windows open on SDL's dummy driver and draw with its software renderer, so no display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>

#include "Game.h"
#include "ek_game.h"

namespace {

// Before SDL starts. No display: SDL's dummy video driver, whose windows the software renderer
// draws into memory. SDL's dummy windows never get the keyboard's focus, without which SDL lets
// no controller press through (its default keeps a game in the background from playing).
void set_up_sdl_for_tests() {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
}

constexpr const char* pad_name = "Test pad";
constexpr int stick_x = 0;
constexpr int stick_y = 1;
constexpr int back_button = 0;

// A pad of two axes, one button and one hat, plugged in as SDL's virtual joystick. It plays as a
// game controller only once SDL's database maps it: map_pads, after SDL has started.
class virtual_pad {
  SDL_Joystick* joystick_ = nullptr;

  static int attach() { return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 1, 1); }

 public:
  virtual_pad() = default;
  virtual_pad(const virtual_pad&) = delete;
  virtual_pad& operator=(const virtual_pad&) = delete;
  ~virtual_pad() { pull_out(); }

  // Its line in SDL's database: its id (which a first pad, plugged in and out, shows), then what
  // each of its inputs is on a game controller.
  static bool map_pads() {
    const int index = attach();
    if (index < 0) {
      return false;
    }
    SDL_JoystickGUID id = SDL_JoystickGetDeviceGUID(index);
    // The database's ids leave out the checksum of the name, bytes 2 and 3.
    id.data[2] = 0;
    id.data[3] = 0;
    char guid[33];
    SDL_JoystickGetGUIDString(id, guid, sizeof guid);
    SDL_JoystickDetachVirtual(index);
    const std::string mapping = std::string(guid) + "," + pad_name +
                                ",back:b0,dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,"
                                "leftx:a0,lefty:a1,";
    return SDL_GameControllerAddMapping(mapping.c_str()) >= 0;
  }

  bool plug_in() {
    const int index = attach();
    joystick_ = index < 0 ? nullptr : SDL_JoystickOpen(index);
    return joystick_ != nullptr;
  }

  void pull_out() {
    if (joystick_ == nullptr) {
      return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == id) {
        SDL_JoystickDetachVirtual(index);
      }
    }
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
  }

  [[nodiscard]] SDL_JoystickID id() const { return SDL_JoystickInstanceID(joystick_); }

  // Each takes effect when SDL next reads its joysticks: as a frame drains the events.
  void stick(Sint16 x, Sint16 y) const {
    SDL_JoystickSetVirtualAxis(joystick_, stick_x, x);
    SDL_JoystickSetVirtualAxis(joystick_, stick_y, y);
  }
  void dpad(Uint8 hat) const { SDL_JoystickSetVirtualHat(joystick_, 0, hat); }
  void back(bool down) const { SDL_JoystickSetVirtualButton(joystick_, back_button, down ? 1 : 0); }
  void let_go() const {
    stick(0, 0);
    dpad(SDL_HAT_CENTERED);
    back(false);
  }
};

// A direction as a player holds it, on the d-pad or the stick, and the key it stands for.
struct direction {
  const char* name;
  Uint8 hat;
  Sint16 x, y;
  float velx, vely;  // what the key adds to ballpair's first ball in each frame
  int paddle;        // kippelfeld's paddle: -1 up (W), +1 down (S), 0 still
};

void PrintTo(const direction& d, std::ostream* os) {
  *os << d.name;
}

const direction directions[] = {
    {"DpadUp", SDL_HAT_UP, 0, 0, 0, -10, -1},
    {"DpadDown", SDL_HAT_DOWN, 0, 0, 0, 10, 1},
    {"DpadLeft", SDL_HAT_LEFT, 0, 0, -10, 0, 0},
    {"DpadRight", SDL_HAT_RIGHT, 0, 0, 10, 0, 0},
    {"DpadDownLeft", SDL_HAT_LEFTDOWN, 0, 0, -10, 10, 1},
    {"StickUp", SDL_HAT_CENTERED, 0, -32768, 0, -10, -1},
    {"StickDown", SDL_HAT_CENTERED, 0, 32767, 0, 10, 1},
    {"StickLeft", SDL_HAT_CENTERED, -32768, 0, -10, 0, 0},
    {"StickRight", SDL_HAT_CENTERED, 32767, 0, 10, 0, 0},
    {"StickUpRight", SDL_HAT_CENTERED, 25000, -25000, 10, -10, -1},
    // Short of half its travel, as a stick at rest may be.
    {"StickNearlyUp", SDL_HAT_CENTERED, 0, -16000, 0, 0, 0},
};

void hold(const virtual_pad& pad, const direction& d) {
  pad.dpad(d.hat);
  pad.stick(d.x, d.y);
}

// ballpair's frame, as its entry point runs it.
class pair_run {
 public:
  std::optional<ek_game> frame;
  pair_run() {
    set_up_sdl_for_tests();
    frame.emplace();
  }
  pair_run(const pair_run&) = delete;
  pair_run& operator=(const pair_run&) = delete;
  ~pair_run() { frame->Shutdown(); }
  bool start() { return frame->Init(); }
  bool run_frame() { return frame->RunFrame(); }
  [[nodiscard]] const ball& first() const { return frame->ek_balliste[0]; }
  // What the pad's up and down change: the first ball's downward velocity.
  [[nodiscard]] float moved() const { return first().vely; }
};

// Started, a first frame run, and then the pad mapped and plugged in, as a player plugs it in
// during a game, and a frame that takes it in. The pad is made after the run, so that it goes
// before the run stops SDL.
template <typename Run>
testing::AssertionResult plugged_in(Run& run, virtual_pad& pad) {
  if (run.start() && run.run_frame() && virtual_pad::map_pads() && pad.plug_in() &&
      run.run_frame()) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << SDL_GetError();
}

// Frames while the program runs; false if it ended.
template <typename Run>
bool run_frames(Run& run, int count) {
  for (int frame = 0; frame < count; ++frame) {
    if (!run.run_frame()) {
      return false;
    }
  }
  return true;
}

class PairController : public testing::TestWithParam<direction> {};

// Each frame the pad holds the direction adds what the key adds to the first ball's velocity;
// let go, it adds nothing. The first ball starts at (0, 10) px/s, far from the other.
TEST_P(PairController, EachDirectionPushesTheFirstBallAsItsKeyDoes) {
  const direction& d = GetParam();
  pair_run run;
  virtual_pad pad;
  ASSERT_TRUE(plugged_in(run, pad));
  EXPECT_EQ(run.first().velx, 0.0F);
  EXPECT_EQ(run.first().vely, 10.0F);
  hold(pad, d);
  for (int frame = 1; frame <= 5; ++frame) {
    ASSERT_TRUE(run.run_frame());
    EXPECT_EQ(run.first().velx, d.velx * static_cast<float>(frame)) << "frame " << frame;
    EXPECT_EQ(run.first().vely, 10.0F + d.vely * static_cast<float>(frame)) << "frame " << frame;
  }
  pad.let_go();
  ASSERT_TRUE(run.run_frame());
  EXPECT_EQ(run.first().velx, d.velx * 5.0F);
  EXPECT_EQ(run.first().vely, 10.0F + d.vely * 5.0F);
}

INSTANTIATE_TEST_SUITE_P(Directions, PairController, testing::ValuesIn(directions),
                         [](const testing::TestParamInfo<direction>& p) { return p.param.name; });

// A pad already plugged in when the program starts plays from its first frame.
TEST(PairController, APadPluggedInBeforeTheStartPlaysFromTheFirstFrame) {
  pair_run run;  // first, so that it stops SDL after the pad has gone
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  ASSERT_TRUE(virtual_pad::map_pads()) << SDL_GetError();
  virtual_pad pad;
  ASSERT_TRUE(pad.plug_in()) << SDL_GetError();
  pad.dpad(SDL_HAT_RIGHT);
  ASSERT_TRUE(run.frame->Init()) << SDL_GetError();
  ASSERT_TRUE(run.run_frame());
  EXPECT_EQ(run.first().velx, 10.0F);
  pad.back(true);
  EXPECT_FALSE(run.run_frame());
}

// kippelfeld's Game, as its entry point runs it, and its picture read back from the window.
class paddle_run {
  SDL_Window* window_ = nullptr;

  [[nodiscard]] bool white(int x, int y) const {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    const auto* row = static_cast<const Uint8*>(surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface->pitch;
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b);
    return r == 255 && g == 255 && b == 255;
  }

 public:
  Game game;
  paddle_run() { set_up_sdl_for_tests(); }
  paddle_run(const paddle_run&) = delete;
  paddle_run& operator=(const paddle_run&) = delete;
  ~paddle_run() { game.Shutdown(); }

  // The window is the one that SDL says was shown; the frames take that event as any other.
  bool run_frame() { return game.RunFrame(); }

  bool start() {
    if (!game.Initialize()) {
      return false;
    }
    SDL_Event shown;
    SDL_PumpEvents();
    if (SDL_PeepEvents(&shown, 1, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) == 1) {
      // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access): SDL's events are a union
      window_ = SDL_GetWindowFromID(shown.window.windowID);
    }
    return window_ != nullptr && SDL_GetWindowSurface(window_) != nullptr;
  }

  // The paddle's top row, in its column between the walls, as the last frame drew it.
  [[nodiscard]] int paddle_top() const {
    for (int y = 15; y < 753; ++y) {
      if (white(17, y)) {
        return y;
      }
    }
    return -1;
  }

  // What the pad's up and down change: where the paddle is drawn.
  [[nodiscard]] float moved() const { return static_cast<float>(paddle_top()); }

  // The ball's left column as drawn: the first white right of the paddle between the walls.
  [[nodiscard]] int ball_left() const {
    for (int x = 25; x < 1009; ++x) {
      for (int y = 15; y < 753; ++y) {
        if (white(x, y)) {
          return x;
        }
      }
    }
    return -1;
  }
};

class PaddleController : public testing::TestWithParam<direction> {};

// Each frame moves the paddle at 300 px/s and the ball left at 200 px/s, by the frame's own
// time: while the pad holds up or down, the paddle moves 1.5 times as far as the ball, up or
// down; let go, or held to the side, it stays. Drawn in whole pixels, each position may be a
// pixel off. The ball needs 2.4 s to reach the paddle, and the paddle a second to a wall.
TEST_P(PaddleController, UpAndDownMoveThePaddleAsWAndSDo) {
  const direction& d = GetParam();
  paddle_run run;
  virtual_pad pad;
  ASSERT_TRUE(plugged_in(run, pad));
  ASSERT_EQ(run.paddle_top(), 384 - 50);
  hold(pad, d);
  const int ball_from = run.ball_left();
  const int paddle_from = run.paddle_top();
  ASSERT_TRUE(run_frames(run, 20));
  const int ball_moved = ball_from - run.ball_left();
  ASSERT_GE(ball_moved, 20 * 3) << "the frames did not move the ball";
  EXPECT_NEAR(run.paddle_top() - paddle_from, d.paddle * 1.5 * ball_moved, 3.0);

  pad.let_go();
  ASSERT_TRUE(run.run_frame());
  const int paddle_let_go = run.paddle_top();
  ASSERT_TRUE(run_frames(run, 5));
  EXPECT_EQ(run.paddle_top(), paddle_let_go);
}

INSTANTIATE_TEST_SUITE_P(Directions, PaddleController, testing::ValuesIn(directions),
                         [](const testing::TestParamInfo<direction>& p) { return p.param.name; });

// ballpair's frame and kippelfeld's Game alike.
template <typename Run>
class BothPrograms : public testing::Test {};
using both_programs = testing::Types<pair_run, paddle_run>;
class program_names {
 public:
  template <typename Run>
  static std::string GetName(int /*index*/) {
    return std::is_same_v<Run, pair_run> ? "ballpair" : "kippelfeld";
  }
};
TYPED_TEST_SUITE(BothPrograms, both_programs, program_names);

// Back is Escape: the frame that reads it is the last.
TYPED_TEST(BothPrograms, BackEndsTheProgram) {
  TypeParam run;
  virtual_pad pad;
  ASSERT_TRUE(plugged_in(run, pad));
  ASSERT_TRUE(run.run_frame());
  pad.back(true);
  EXPECT_FALSE(run.run_frame());
}

// Pulled out while it holds down, the pad lets go: what it moved stays where it was. Plugged in
// again, it plays again.
TYPED_TEST(BothPrograms, APadPulledOutWhileHeldLetsGo) {
  TypeParam run;
  virtual_pad pad;
  ASSERT_TRUE(plugged_in(run, pad));
  const float at_rest = run.moved();
  pad.dpad(SDL_HAT_DOWN);
  ASSERT_TRUE(run_frames(run, 3));
  ASSERT_GT(run.moved(), at_rest) << "the pad did not play";
  const SDL_JoystickID id = pad.id();
  pad.pull_out();
  ASSERT_TRUE(run.run_frame());
  const float pulled_out = run.moved();
  // SDL lets go of what a pad pulled out held; the program closes the pad it had opened.
  EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr) << "the pad was left open";
  ASSERT_TRUE(run_frames(run, 5));
  EXPECT_EQ(run.moved(), pulled_out);

  ASSERT_TRUE(pad.plug_in()) << SDL_GetError();
  ASSERT_TRUE(run.run_frame());
  pad.dpad(SDL_HAT_UP);
  ASSERT_TRUE(run_frames(run, 3));
  EXPECT_LT(run.moved(), pulled_out) << "plugged in again, the pad did not play";
}

}  // namespace
