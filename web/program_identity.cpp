// A page names its program in its title and shows its picture in the index; the browser's one
// window, the canvas, has no class, app id or icon to set.
#include "program_identity.h"

namespace ek {

void name_windows() {}

void show_icon(SDL_Window* /*window*/) {}

}  // namespace ek
