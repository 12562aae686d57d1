// The system's request to end, carried from its handler to the frame's events.
#include <SDL.h>

#include <atomic>

#include "desktop/desktop.h"
#include "platform.h"

namespace ek::platform {

namespace {

// Set from a signal handler or Windows' console thread, so lock-free.
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Only the frames read it: once passed on, later signals change nothing.
bool passed_on = false;

}  // namespace

void note_close_request() {
  requested.store(true);
}

void pass_on_close_request() {
  if (passed_on || !requested.load()) {
    return;
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  passed_on = SDL_PushEvent(&quit) == 1;
}

}  // namespace ek::platform
