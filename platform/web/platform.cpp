// The browser: a page's standard streams are its output area, its one window is the canvas, and
// the browser's frame callback drives the loop, at most one frame per call.
#include "platform.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "frame_clock.h"
#include "standard_streams.h"

namespace {

struct browser_loop {
  const ek::program_identity* program;
  std::function<void()> frame;
  const bool* running;
  const Uint32* frame_clock_tick;
  std::function<void()> ending;
};

// What the end of main does on the desktop: the lost write's report and the exit status.
void end_program(void* program) {
  const auto* identity = static_cast<const ek::program_identity*>(program);
  emscripten_force_exit(ek::finish_standard_output(identity->name, EXIT_SUCCESS));
}

void browser_frame(void* context) {
  auto* loop = static_cast<browser_loop*>(context);
  // A display faster than the frame clock calls back before its step is due; the clock would
  // spin out the rest of its 16 ms here and hold the page. A later call runs the frame.
  if (*loop->running) {
    if (!frame_clock_due(*loop->frame_clock_tick, SDL_GetTicks())) {
      return;
    }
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
  emscripten_async_call(end_program, const_cast<ek::program_identity*>(ended->program), 0);
}

}  // namespace

namespace ek {

// Nothing can close a page's standard streams.
void guard_standard_descriptors() {}

// The canvas is SDL's only driver here: naming the desktop's would make SDL_Init fail.
void prefer_display_drivers() {}

// The page names its program in its title; the canvas has no class or app id.
void name_windows(const program_identity& /*program*/) {}

void run_main_loop(const program_identity& program, const std::function<void()>& frame,
                   const bool& running, const Uint32& frame_clock_tick,
                   const std::function<void()>& ending) {
  auto* loop = new browser_loop{&program, frame, &running, &frame_clock_tick, ending};
  // Frame rate 0: the browser's display refresh calls back, and the frame clock paces the frames.
  // The last argument unwinds the caller's stack here, as a loop that never returns would hold it.
  emscripten_set_main_loop_arg(browser_frame, loop, 0, 1);
}

}  // namespace ek
