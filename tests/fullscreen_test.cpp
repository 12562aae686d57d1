/*
 * Checks the rule that decides whether a key press switches full screen, against three sets of
 * keys a platform may offer. Each row of the table at the end becomes one test, which puts the
 * same press to the rule once per set and compares the answers with the row's three expected
 * values. The row's name labels the test and stands for the row in failure output, so it must be
 * unique and made of letters and digits only.
 */
#include "fullscreen.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using ek::key_press;
using ek::platform::fullscreen_keys;

constexpr fullscreen_keys none{};
// Designated initializers must follow the members' declaration order; one left out, such as
// alt_enter here, keeps its default.
constexpr fullscreen_keys linux_desktop{.f11 = true};
constexpr fullscreen_keys windows_desktop{.f11 = true, .alt_enter = true};

struct press_case {
  const char* name;
  key_press press;
  bool on_none;
  bool on_linux;
  bool on_windows;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of press_case;
// without it a failure would show the row as raw bytes.
void PrintTo(const press_case& c, std::ostream* os) {
  *os << c.name;
}

class SwitchesFullscreen : public testing::TestWithParam<press_case> {};

TEST_P(SwitchesFullscreen, OnTheKeysOfEachKindOfPlatform) {
  const press_case& c = GetParam();
  EXPECT_EQ(ek::switches_fullscreen(c.press, none), c.on_none) << "no keys";
  EXPECT_EQ(ek::switches_fullscreen(c.press, linux_desktop), c.on_linux) << "F11 alone";
  // Alt+Enter expects false from the first two sets and true here; with Ctrl held as well it
  // expects false here too.
  EXPECT_EQ(ek::switches_fullscreen(c.press, windows_desktop), c.on_windows) << "F11, Alt+Enter";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Presses, SwitchesFullscreen, testing::Values(
    press_case{"F11", {SDLK_F11, KMOD_NONE, false}, false, true, true},
    // Shift and the locks do not matter.
    press_case{"ShiftF11", {SDLK_F11, KMOD_LSHIFT, false}, false, true, true},
    press_case{"F11WithNumLockAndCapsLock", {SDLK_F11, KMOD_NUM | KMOD_CAPS, false}, false, true,
               true},
    // The desktop's own combinations.
    press_case{"AltF11", {SDLK_F11, KMOD_LALT, false}, false, false, false},
    press_case{"CtrlF11", {SDLK_F11, KMOD_RCTRL, false}, false, false, false},
    press_case{"CtrlAltF11", {SDLK_F11, KMOD_LCTRL | KMOD_LALT, false}, false, false, false},
    press_case{"SuperF11", {SDLK_F11, KMOD_LGUI, false}, false, false, false},
    // Held down, it would switch back and forth.
    press_case{"F11Repeated", {SDLK_F11, KMOD_NONE, true}, false, false, false},
    press_case{"AltEnter", {SDLK_RETURN, KMOD_LALT, false}, false, false, true},
    press_case{"RightAltEnter", {SDLK_RETURN, KMOD_RALT, false}, false, false, true},
    press_case{"AltKeypadEnter", {SDLK_KP_ENTER, KMOD_LALT, false}, false, false, true},
    press_case{"ShiftAltEnter", {SDLK_RETURN, KMOD_LALT | KMOD_RSHIFT, false}, false, false, true},
    press_case{"AltEnterRepeated", {SDLK_RETURN, KMOD_LALT, true}, false, false, false},
    press_case{"EnterAlone", {SDLK_RETURN, KMOD_NONE, false}, false, false, false},
    // AltGr on Windows is Ctrl+Alt.
    press_case{"AltGrEnter", {SDLK_RETURN, KMOD_LCTRL | KMOD_RALT, false}, false, false, false},
    press_case{"AltSuperEnter", {SDLK_RETURN, KMOD_LALT | KMOD_LGUI, false}, false, false, false},
    // Keys the programs use, and Alt with another key.
    press_case{"Escape", {SDLK_ESCAPE, KMOD_NONE, false}, false, false, false},
    press_case{"AltEscape", {SDLK_ESCAPE, KMOD_LALT, false}, false, false, false},
    press_case{"F10", {SDLK_F10, KMOD_NONE, false}, false, false, false},
    press_case{"AltSpace", {SDLK_SPACE, KMOD_LALT, false}, false, false, false}),
    [](const testing::TestParamInfo<press_case>& p) { return std::string(p.param.name); });
// clang-format on

}  // namespace
