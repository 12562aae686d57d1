/*
 * Hands SDL an ordered driver list, tried from x11 to KMSDRM.
 */
#include "video_driver.h"

#include <SDL.h>

namespace ek {

void prefer_display_drivers() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,KMSDRM");
}

}  // namespace ek
