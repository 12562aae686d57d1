// What a program is called and how its windows look: its name in messages, the id of its desktop
// entry, and its icon. The build makes one for each program from its folder (this_program.cpp.in).
#pragma once

#include <SDL.h>

namespace ek {

struct program_identity {
  const char* name;  // as the command is called: "ballswarm"
  const char* id;    // the desktop entry's name: "org.example.ballswarm"
  // RGBA bytes, row after row; null where the platform shows no window icon.
  const Uint8* icon_rgba;
  int icon_width;
  int icon_height;
};

// The program this executable is. Only declared here: its one definition, made by the build, is
// initialised with constants, so nothing runs before main (which the check suspects where statics
// are not thread-safe, as in the browser's build).
// NOLINTNEXTLINE(bugprone-dynamic-static-initializers)
extern const program_identity this_program;

}  // namespace ek
