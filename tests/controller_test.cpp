/*
 * Checks how ek::with_controllers merges game controllers into a keyboard snapshot, one table row
 * per test. A row gives the controllers' states and the keys the keyboard holds, and names the
 * keys expected afterwards. The test builds a snapshot from the row, merges, reduces the result to
 * a `held` for comparison, then checks that the remaining keys came through and that the input
 * snapshot is untouched. Rows share no changing state, so they can run in any order.
 */
#include "controller.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

namespace {

using ek::controller_state;
using ek::key_snapshot;

// The keys a controller can stand for, in the order of `held` below.
constexpr std::array<SDL_Scancode, 5> played{SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S,
                                             SDL_SCANCODE_D, SDL_SCANCODE_ESCAPE};

// The field order matters: held_in fills it by position, and the table's designated initialisers
// must follow it. The false defaults let a row name just the keys that are down.
struct held {
  bool w = false, a = false, s = false, d = false, escape = false;
  bool operator==(const held&) const = default;
};

// GoogleTest prints both sides of a failed comparison through this: w and d give "WD", and no key
// at all gives "none" rather than a blank.
std::ostream& operator<<(std::ostream& os, const held& h) {
  return os << (h.w ? "W" : "") << (h.a ? "A" : "") << (h.s ? "S" : "") << (h.d ? "D" : "")
            << (h.escape ? "Esc" : "") << (h.w || h.a || h.s || h.d || h.escape ? "" : "none");
}

// Any non-zero entry counts as held, so the check does not insist on exactly 1 for these five
// keys.
held held_in(const key_snapshot& keys) {
  return {keys[SDL_SCANCODE_W] != 0, keys[SDL_SCANCODE_A] != 0, keys[SDL_SCANCODE_S] != 0,
          keys[SDL_SCANCODE_D] != 0, keys[SDL_SCANCODE_ESCAPE] != 0};
}

struct merge_case {
  const char* name;
  // In the table {} means no controller at all, while {{}} is one controller with every field at
  // its default.
  std::vector<controller_state> controllers;
  held keyboard;  // what the keyboard itself holds
  held expected;
};

void PrintTo(const merge_case& c, std::ostream* os) {
  *os << c.name;
}

// Half the stick's travel is 16384 of SDL's 32767 either way.
const merge_case merges[] = {
    {"NoController", {}, {}, {}},
    {"NoControllerKeepsTheKeyboard", {}, {.a = true, .escape = true}, {.a = true, .escape = true}},
    {"AtRest", {{}}, {}, {}},
    {"DpadUp", {{.up = true}}, {}, {.w = true}},
    {"DpadDown", {{.down = true}}, {}, {.s = true}},
    {"DpadLeft", {{.left = true}}, {}, {.a = true}},
    {"DpadRight", {{.right = true}}, {}, {.d = true}},
    {"DpadDiagonal", {{.down = true, .left = true}}, {}, {.a = true, .s = true}},
    {"BackIsEscape", {{.back = true}}, {}, {.escape = true}},
    {"StickFullyUp", {{.stick_y = -32768}}, {}, {.w = true}},
    {"StickFullyDown", {{.stick_y = 32767}}, {}, {.s = true}},
    {"StickFullyLeft", {{.stick_x = -32768}}, {}, {.a = true}},
    {"StickFullyRight", {{.stick_x = 32767}}, {}, {.d = true}},
    {"StickJustPastHalfwayUpRight",
     {{.stick_x = 16385, .stick_y = -16385}},
     {},
     {.w = true, .d = true}},
    {"StickJustPastHalfwayDownLeft",
     {{.stick_x = -16385, .stick_y = 16385}},
     {},
     {.a = true, .s = true}},
    {"StickExactlyHalfwayUpLeft", {{.stick_x = -16384, .stick_y = -16384}}, {}, {}},
    {"StickExactlyHalfwayDownRight", {{.stick_x = 16384, .stick_y = 16384}}, {}, {}},
    {"StickRestingOffCentre", {{.stick_x = 9000, .stick_y = -12000}}, {}, {}},
    // Pushed up a little to one side: only the side past half its travel holds.
    {"StickUpAndALittleLeft", {{.stick_x = -10000, .stick_y = -30000}}, {}, {.w = true}},
    {"StickAndDpadTogether", {{.stick_x = 30000, .up = true}}, {}, {.w = true, .d = true}},
    {"StickAndDpadOpposite", {{.stick_y = 30000, .up = true}}, {}, {.w = true, .s = true}},
    {"AddsToTheKeyboard", {{.right = true}}, {.w = true}, {.w = true, .d = true}},
    // A controller at rest lets go of nothing the keyboard holds.
    {"AtRestKeepsTheKeyboard", {{}}, {.s = true, .escape = true}, {.s = true, .escape = true}},
    {"TwoControllers",
     {{.left = true}, {.stick_y = 20000, .back = true}},
     {},
     {.a = true, .s = true, .escape = true}},
};

class WithControllers : public testing::TestWithParam<merge_case> {};

TEST_P(WithControllers, HoldsTheKeysTheControllersStandFor) {
  const merge_case& c = GetParam();
  key_snapshot keyboard{};
  keyboard[SDL_SCANCODE_W] = c.keyboard.w ? 1 : 0;
  keyboard[SDL_SCANCODE_A] = c.keyboard.a ? 1 : 0;
  keyboard[SDL_SCANCODE_S] = c.keyboard.s ? 1 : 0;
  keyboard[SDL_SCANCODE_D] = c.keyboard.d ? 1 : 0;
  keyboard[SDL_SCANCODE_ESCAPE] = c.keyboard.escape ? 1 : 0;
  // Keys no controller stands for pass as they are, held or not.
  keyboard[SDL_SCANCODE_F11] = 1;
  keyboard[SDL_SCANCODE_UP] = 1;
  // Copied after the last key is set and before the merge, so the final check can tell whether the
  // call wrote through the pointer it was given.
  const key_snapshot before = keyboard;

  const key_snapshot merged = ek::with_controllers(keyboard.data(), c.controllers);

  EXPECT_EQ(held_in(merged), c.expected);
  // The five played keys were compared above; every other entry must equal its input, so F11 and
  // Up stay 1 and the rest stay 0.
  for (std::size_t key = 0; key < merged.size(); ++key) {
    if (std::find(played.begin(), played.end(), key) == played.end()) {
      EXPECT_EQ(merged[key], keyboard[key]) << "scan code " << key;
    }
  }
  EXPECT_EQ(keyboard, before) << "the keyboard's own snapshot was changed";
}

INSTANTIATE_TEST_SUITE_P(Cases, WithControllers, testing::ValuesIn(merges),
                         [](const testing::TestParamInfo<merge_case>& p) { return p.param.name; });

}  // namespace
