// Which SDL video drivers the programs may open.
#pragma once

namespace ek {

// Restricts SDL to drivers that show a window to a person. Without this, SDL falls back to its
// offscreen driver when no display is there and the program runs unseen, forever. Set at default
// priority, so an SDL_VIDEODRIVER chosen by the user still wins. Call before SDL_Init.
void prefer_display_drivers();

}  // namespace ek
