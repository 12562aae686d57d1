/*
 * Turns the state of the open game controllers into held keys on a copy of the keyboard snapshot.
 * Device events passed to take keep the list of open controllers current; once a frame's events
 * are drained, keys reads each controller on that list and merges it through with_controllers. The
 * merged array belongs to the object, so the pointer handed out shows the latest merge.
 */
#include "controller.h"

#include <algorithm>

namespace ek {

namespace {

// Sets a key but never clears one, so a controller at rest cannot release what the keyboard or
// another controller holds.
void hold(key_snapshot& keys, SDL_Scancode key, bool held) {
  if (held) {
    keys[key] = 1;
  }
}

// SDL refreshes these values while events are pumped, so a read after the frame's polling sees the
// current state.
controller_state read(SDL_GameController* controller) {
  const auto button = [controller](SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(controller, b) != 0;
  };
  return {
      .stick_x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX),
      .stick_y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY),
      .up = button(SDL_CONTROLLER_BUTTON_DPAD_UP),
      .down = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
      .left = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
      .right = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
      .back = button(SDL_CONTROLLER_BUTTON_BACK),
  };
}

}  // namespace

// Copies SDL_NUM_SCANCODES entries, so keys must point to at least that many.
key_snapshot with_controllers(const Uint8* keys, std::span<const controller_state> controllers) {
  key_snapshot merged{};
  std::copy_n(keys, merged.size(), merged.begin());
  for (const controller_state& c : controllers) {
    // The comparison is strict: a stick at -16384 holds nothing, at -16385 it holds W. A diagonal
    // push can hold two keys.
    hold(merged, SDL_SCANCODE_W, c.up || c.stick_y < -stick_dead_zone);
    hold(merged, SDL_SCANCODE_S, c.down || c.stick_y > stick_dead_zone);
    hold(merged, SDL_SCANCODE_A, c.left || c.stick_x < -stick_dead_zone);
    hold(merged, SDL_SCANCODE_D, c.right || c.stick_x > stick_dead_zone);
    hold(merged, SDL_SCANCODE_ESCAPE, c.back);
  }
  return merged;
}

void start_controllers() {
  // SDL then sends each controller already plugged in as if it had just come.
  (void)SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void controllers::take(const SDL_Event& event) {
  // NOLINTBEGIN(cppcoreguidelines-pro-type-union-access): SDL's events are a union
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // The device's index: SDL hands out one controller for each device, counted once here.
    SDL_GameController* const controller = SDL_GameControllerOpen(event.cdevice.which);
    // A device that cannot be opened is left out, so open_ never holds a null pointer.
    if (controller == nullptr) {
      return;
    }
    // Opening an open device again returns the same pointer and raises its reference count; the
    // close gives back that extra reference and leaves the first in use.
    if (std::find(open_.begin(), open_.end(), controller) != open_.end()) {
      SDL_GameControllerClose(controller);
      return;
    }
    open_.push_back(controller);
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    // The instance's id, which no later device takes.
    SDL_GameController* const controller = SDL_GameControllerFromInstanceID(event.cdevice.which);
    const auto gone = std::find(open_.begin(), open_.end(), controller);
    // SDL returns null for an id that it has no open controller for.
    if (controller != nullptr && gone != open_.end()) {
      // Leaves the list before it is closed, so keys never reads a closed controller.
      open_.erase(gone);
      SDL_GameControllerClose(controller);
    }
  }
  // NOLINTEND(cppcoreguidelines-pro-type-union-access)
}

const Uint8* controllers::keys(const Uint8* keyboard) {
  held_.clear();
  for (SDL_GameController* controller : open_) {
    held_.push_back(read(controller));
  }
  // Rebuilt whole on each call, so a released button's key drops at the next one.
  keys_ = with_controllers(keyboard, held_);
  return keys_.data();
}

}  // namespace ek
