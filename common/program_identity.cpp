#include "program_identity.h"

#include <cstdlib>

// Made by the build from the program's SVG, so that the program reads no file for its icon.
#include "program_icon.h"

namespace ek {

void name_windows() {
  // On Wayland SDL falls back to the X11 name, so one the user set there must keep that role.
  if (std::getenv("SDL_VIDEO_X11_WMCLASS") == nullptr) {
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", EK_PROGRAM_ID, 0);
    setenv("SDL_VIDEO_X11_WMCLASS", EK_PROGRAM_ID, 0);
  }
}

void show_icon(SDL_Window* window) {
  if (window == nullptr) {
    return;
  }
  // SDL copies the pixels into the window's icon and writes none of them.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Uint8*>(program_icon::rgba), program_icon::width, program_icon::height, 32,
      program_icon::width * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) {
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace ek
