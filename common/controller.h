// Game controllers played as the keys: the d-pad and the left stick hold W, A, S and D, and Back
// holds Escape. The key rules read a copy of the keyboard snapshot with the controllers' keys
// merged in, so they are the same rules with or without a controller.
#pragma once

#include <SDL.h>

#include <array>
#include <span>
#include <vector>

namespace ek {

// What one controller holds of what the keys stand for.
struct controller_state {
  Sint16 stick_x = 0;  // the left stick, in SDL's range: negative is left
  Sint16 stick_y = 0;  // negative is up
  bool up = false;     // the d-pad
  bool down = false;
  bool left = false;
  bool right = false;
  bool back = false;  // Back, or Select
};

// A stick holds a direction only once it is pushed more than half its travel: short of that it
// may be resting off centre, as worn sticks do, or on its way to another direction.
inline constexpr int stick_dead_zone = 16384;  // of 32768 either way

// A keyboard snapshot of SDL's, indexed by scan code.
using key_snapshot = std::array<Uint8, SDL_NUM_SCANCODES>;

// The keyboard snapshot with each direction a controller holds as its key held too, and Back as
// Escape; what the keyboard holds stays held.
key_snapshot with_controllers(const Uint8* keys, std::span<const controller_state> controllers);

// SDL's game controllers, started after SDL_Init. Without them (SDL could not start them) the
// keyboard plays alone, as it always did. SDL_Quit stops them.
void start_controllers();

// The controllers plugged in, each opened as it comes (those already there when they were started
// come first) and closed as it goes, so that what it held is let go.
class controllers {
  std::vector<SDL_GameController*> open_;
  std::vector<controller_state> held_;  // kept, so that a frame allocates nothing
  key_snapshot keys_{};

 public:
  // Takes a controller's coming or going from SDL's events; other events change nothing.
  void take(const SDL_Event& event);
  // The keyboard snapshot with what the open controllers hold now; valid until the next call.
  const Uint8* keys(const Uint8* keyboard);
};

}  // namespace ek
