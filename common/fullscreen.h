// Switching the window between its own size and the whole screen at the desktop's resolution, on
// the platform's keys, the picture scaled to fit with its shape kept and black bars beside it. It
// works in front of the frames' own event handling, which sees those keys as any others and changes
// nothing for them.
#pragma once

#include <SDL.h>

#include "platform.h"

namespace ek {

// A key going down, as SDL's key event reports it.
struct key_press {
  SDL_Keycode key;
  Uint16 modifiers;  // SDL_Keymod
  bool repeat;       // sent again while the key is held
};

// Whether the press is one of the platform's `keys` for the switch. Ctrl, Alt and the GUI key are
// the desktop's own combinations with a key (Ctrl+Alt+F11 changes the console, AltGr+Enter is
// Ctrl+Alt+Enter on Windows), so none of them may be held beyond what the combination names;
// Shift and the locks do not matter. A held key's repeats switch nothing, or the window would
// flicker between the two.
bool switches_fullscreen(const key_press& press, const platform::fullscreen_keys& keys);

// From now until SDL_Quit, switches the window on the keys that
// ek::platform::fullscreen_switch_keys gives, if any; on the whole screen its renderer scales the
// 1024 x 768 picture to fit, between black bars. After SDL_Init.
void offer_fullscreen();

// Shows what the frame drew, as SDL_RenderPresent does; on the whole screen the frame has drawn
// into a render target of the picture's size, which this scales into the middle of the screen
// first, the bars beside it black.
void present(SDL_Renderer* renderer);

}  // namespace ek
