// Everything that differs between the platforms the programs run on: what the standard streams
// need first, which video drivers SDL may open, how a window tells the desktop which program it
// is, and who drives the loop and ends the process after it. Each platform's answers are one
// folder beside this header (linux: the X11 and Wayland desktop; web: the browser; windows), with
// its build rules in its platform.cmake, and the build preset picks the folder; desktop/ holds
// what the two desktops share. Whether windows carry an icon is the platform's build's choice too
// (the identity's pixels). The rules, the frames and Game are the same on every platform.
#pragma once

#include <SDL.h>

#include <functional>

#include "program_identity.h"

namespace ek {

// Call first in main, before anything opens a file: a standard stream that is closed at start
// gets the null device, so that nothing opened later (SDL's display connection above all) takes
// its place and receives what is meant for the console. Ends the program with status 1 if that
// fails.
void guard_standard_descriptors();

// Restricts SDL to the video drivers that show a window to a person: without this, SDL falls
// back to its offscreen driver when no display is there and the program runs unseen, forever. A
// driver the user chose in SDL_VIDEODRIVER still wins. Call before SDL_Init.
void prefer_display_drivers();

// Makes the windows SDL opens carry the program's id, which desktops match with its desktop
// entry; a name the user has set for SDL wins. Call before SDL_Init.
void name_windows(const program_identity& program);

// Runs `frame` while `running` holds, testing it before each frame, so the frame that clears it
// still finishes; then `ending` once (when it is set). The desktop runs the frames here and
// returns after the ending, and main returns the program's status. A browser cannot block: it
// calls at most one frame per display refresh, this call never returns, and after the ending the
// process ends with the status main would have returned. `frame_clock_tick` is the tick field of
// the frame's clock (frame_clock.h): a browser calls no frame before its step is due, so that the
// clock's wait never holds the page. The ending may destroy the object that owns the frames, the
// flag and the tick: none of them is used after it.
void run_main_loop(const program_identity& program, const std::function<void()>& frame,
                   const bool& running, const Uint32& frame_clock_tick,
                   const std::function<void()>& ending);

}  // namespace ek
