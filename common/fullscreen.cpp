#include "fullscreen.h"

#include "window.h"

namespace ek {

namespace {

bool held(Uint16 modifiers, SDL_Keymod which) {
  return (modifiers & which) != 0;
}

// SDL's event watches see each event as it is queued, before the frame polls it.
int switch_on_key(void* /*unused*/, SDL_Event* event) {
  if (event->type != SDL_KEYDOWN) {
    return 1;
  }
  // NOLINTBEGIN(cppcoreguidelines-pro-type-union-access): SDL's events are a union
  const key_press press{event->key.keysym.sym, event->key.keysym.mod, event->key.repeat != 0};
  SDL_Window* window = SDL_GetWindowFromID(event->key.windowID);
  // NOLINTEND(cppcoreguidelines-pro-type-union-access)
  if (window == nullptr || !switches_fullscreen(press, platform::fullscreen_switch_keys())) {
    return 1;
  }
  // Back from the whole screen, SDL gives the window its size and place from before, and the
  // picture its own pixels: a window that its desktop has made larger (a tiling one's) shows the
  // picture as it always did.
  const bool whole_screen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window, whole_screen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_RenderSetLogicalSize(SDL_GetRenderer(window), whole_screen ? 0 : window_width,
                           whole_screen ? 0 : window_height);
  return 1;
}

}  // namespace

bool switches_fullscreen(const key_press& press, const platform::fullscreen_keys& keys) {
  if (press.repeat || held(press.modifiers, KMOD_CTRL) || held(press.modifiers, KMOD_GUI)) {
    return false;
  }
  const bool alt = held(press.modifiers, KMOD_ALT);
  if (press.key == SDLK_F11) {
    return keys.f11 && !alt;
  }
  const bool enter = press.key == SDLK_RETURN || press.key == SDLK_KP_ENTER;
  return enter && keys.alt_enter && alt;
}

void offer_fullscreen() {
  const platform::fullscreen_keys keys = platform::fullscreen_switch_keys();
  if (keys.f11 || keys.alt_enter) {
    SDL_AddEventWatch(switch_on_key, nullptr);
  }
}

}  // namespace ek
