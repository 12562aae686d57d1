// The browser has one video driver, its canvas: naming the desktop's would make SDL_Init fail.
#include "video_driver.h"

namespace ek {

void prefer_display_drivers() {}

}  // namespace ek
