#include "window.h"

#include "controller.h"
#include "fullscreen.h"
#include "platform.h"
#include "program_identity.h"

namespace ek {

namespace {

// SDL copies the pixels into the window's icon (on X11, _NET_WM_ICON) and writes none of them. A
// null window is left alone, so that SDL's error stays the one of the call that failed.
void show_icon(SDL_Window* window, const program_identity& program) {
  if (window == nullptr || program.icon_rgba == nullptr) {
    return;
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Uint8*>(program.icon_rgba), program.icon_width, program.icon_height, 32,
      program.icon_width * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) {
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

bool open_window(const char* title, const window_failures& failures, SDL_Window*& window,
                 SDL_Renderer*& renderer) {
  platform::prefer_display_drivers();
  platform::name_windows();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    SDL_Log("%s: %s", failures.sdl_init, SDL_GetError());
    return false;
  }
  window = SDL_CreateWindow(title, 100, 100, window_width, window_height, 0);
  if (window == nullptr && failures.window != nullptr) {
    SDL_Log("%s: %s", failures.window, SDL_GetError());
    return false;
  }
  show_icon(window, this_program);
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) {
    SDL_Log("%s: %s", failures.renderer, SDL_GetError());
    return false;
  }
  offer_fullscreen();
  start_controllers();
  return true;
}

void close_window(SDL_Window* window, SDL_Renderer* renderer) {
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace ek
