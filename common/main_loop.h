// Who drives a loop: the one place where the desktop and the browser differ. The frames, the run
// flag and what follows the loop are the same code on both; common/main_loop.cpp is the desktop's
// driver, web/main_loop.cpp the browser's.
#pragma once

#include <functional>

namespace ek {

// Runs `frame` while `running` holds, testing it before each frame, so the frame that clears it
// still finishes; then `ending` once (when it is set). The desktop runs the frames here and returns
// after the ending. A browser cannot block: it calls one frame per display refresh, this call
// never returns, and the program ends after the ending, as it would when main returned. The
// ending may destroy the object that owns the frames and the flag: neither is used after it.
void run_main_loop(const std::function<void()>& frame, const bool& running,
                   const std::function<void()>& ending);

}  // namespace ek
