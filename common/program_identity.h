// What tells a desktop which program a window belongs to: the id of the program's desktop entry,
// which desktops match the window's class (X11) and app id (Wayland) with, and its own icon.
// Compiled once for each program, with its id and its icon from the build.
#pragma once

#include <SDL.h>

namespace ek {

// Makes the windows SDL opens carry this program's id as their class and app id. SDL 2.26 takes
// both from its environment, the app id from SDL_VIDEO_WAYLAND_WMCLASS and else from
// SDL_VIDEO_X11_WMCLASS; a name the user has set there wins. Call before SDL_Init.
void name_windows();

// Gives the window this program's icon (on X11, _NET_WM_ICON). A null window is left alone, so
// that SDL's error stays the one of the call that failed.
void show_icon(SDL_Window* window);

}  // namespace ek
