// Opening and closing SDL's video with one window and its renderer, as the frame and the paddle
// game both do: the platform's driver choice and names first, the window's icon, and a
// hardware-accelerated renderer synchronised with the display.
#pragma once

#include <SDL.h>

namespace ek {

// The window's size; the paddle game's walls stand at its edges.
inline constexpr int window_width = 1024;
inline constexpr int window_height = 768;

// What each failed step logs, followed by ": " and SDL's error.
struct window_failures {
  const char* sdl_init;
  // Null: a failed window is not reported on its own, the renderer fails on it and says so.
  const char* window;
  const char* renderer;
};

// Starts SDL's video and opens a 1024 x 768 window at (100, 100) with its renderer, for the
// program this executable is (ek::this_program), which the player may then switch to the whole
// screen (fullscreen.h) and play with a game controller too (controller.h). On a failure, logs it
// and returns false; what was made is kept for close_window.
bool open_window(const char* title, const window_failures& failures, SDL_Window*& window,
                 SDL_Renderer*& renderer);

// Destroys the renderer, then the window, then stops SDL; a null one is passed to SDL as it is.
void close_window(SDL_Window* window, SDL_Renderer* renderer);

}  // namespace ek
