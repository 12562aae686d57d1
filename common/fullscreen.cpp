#include "fullscreen.h"

#include "window.h"

namespace ek {

namespace {

bool held(Uint16 modifiers, SDL_Keymod which) {
  return (modifiers & which) != 0;
}

// SDL's own letterboxing leaves the bars in the colour that the frame clears the whole target to,
// the field's blue, so that the field would have no edge: on the whole screen the frames draw
// into a texture of the picture's size instead, and present() scales it into the screen.
void draw_into_field(SDL_Renderer* renderer) {
  SDL_RenderSetLogicalSize(renderer, window_width, window_height);
  SDL_Texture* field = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, window_width, window_height);
  if (field == nullptr) {
    return;  // a renderer without render targets letterboxes as SDL does
  }
  // Whole pixels, so that the colours stay the frame's own.
  SDL_SetTextureScaleMode(field, SDL_ScaleModeNearest);
  SDL_SetRenderTarget(renderer, field);
}

void draw_into_window(SDL_Renderer* renderer) {
  SDL_Texture* field = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_DestroyTexture(field);
  SDL_RenderSetLogicalSize(renderer, 0, 0);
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
  if (whole_screen) {
    draw_into_window(SDL_GetRenderer(window));
  } else {
    draw_into_field(SDL_GetRenderer(window));
  }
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

void present(SDL_Renderer* renderer) {
  SDL_Texture* field = SDL_GetRenderTarget(renderer);
  if (field != nullptr) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, field, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer);
  if (field != nullptr) {
    SDL_SetRenderTarget(renderer, field);
  }
}

void offer_fullscreen() {
  const platform::fullscreen_keys keys = platform::fullscreen_switch_keys();
  if (keys.f11 || keys.alt_enter) {
    SDL_AddEventWatch(switch_on_key, nullptr);
  }
}

}  // namespace ek
