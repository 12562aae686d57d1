// The browser's driver of a loop: one frame per call of the browser's frame callback.
#include "main_loop.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "standard_streams.h"

namespace {

struct browser_loop {
  std::function<void()> frame;
  const bool* running;
  std::function<void()> ending;
};

// What the end of main does on the desktop: the lost write's report and the exit status.
void end_program(void* /*unused*/) {
  emscripten_force_exit(ek::finish_standard_output(EK_PROGRAM_NAME, EXIT_SUCCESS));
}

void browser_frame(void* context) {
  auto* loop = static_cast<browser_loop*>(context);
  if (*loop->running) {
    loop->frame();
  }
  if (*loop->running) {
    return;
  }
  emscripten_cancel_main_loop();
  const std::unique_ptr<browser_loop> ended(loop);
  if (ended->ending) {
    ended->ending();
  }
  // Not from inside this callback: the browser's loop runner must see the cancel first, or the
  // runtime would end twice.
  emscripten_async_call(end_program, nullptr, 0);
}

}  // namespace

namespace ek {

void run_main_loop(const std::function<void()>& frame, const bool& running,
                   const std::function<void()>& ending) {
  auto* loop = new browser_loop{frame, &running, ending};
  // Frame rate 0: the browser's display refresh paces the frames. The last argument unwinds the
  // caller's stack here, as a loop that never returns would hold it.
  emscripten_set_main_loop_arg(browser_frame, loop, 0, 1);
}

}  // namespace ek
