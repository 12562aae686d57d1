// The browser: a page's standard streams are its output area, its one window is the canvas, and
// the browser's frame callback drives the frames, at most one per call.
#include "platform.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>

#include "frame_clock.h"
#include "program_identity.h"
#include "standard_streams.h"

namespace {

// The program the page runs; main has returned while its frames go on.
ek::platform::program page_program{};
// When the browser's calls run a frame: every call reads the clock once to ask.
frame_pace pace{};

Sint64 now_in_microseconds() {
  return static_cast<Sint64>(emscripten_get_now() * 1000.0);
}

// What the end of main does on the desktop: the lost write's report and the exit status.
void end_process(void* /*unused*/) {
  emscripten_force_exit(ek::finish_standard_output(ek::this_program.name, EXIT_SUCCESS));
}

void browser_frame() {
  // A display faster than the frame clock calls back before a frame is due: the call returns at
  // once, and a later one runs the frame. Nothing waits in here, or the page would hang.
  const frame_pace_decision decision = frame_pace_decide(pace, now_in_microseconds());
  // Kept from every call, not only those that run a frame: each is a measure of the refresh.
  pace = decision.next;
  if (!decision.runs) {
    return;
  }
  const bool goes_on = page_program.run_frame();
  if (goes_on) {
    return;
  }
  emscripten_cancel_main_loop();
  page_program.end(true);
  // Not from inside this callback: the browser's loop runner must see the cancel first, or the
  // runtime would end twice.
  emscripten_async_call(end_process, nullptr, 0);
}

}  // namespace

namespace ek::platform {

// Nothing can close a page's standard streams, and the canvas is SDL's only driver.
int run(const program& program) {
  if (!program.set_up()) {
    program.end(false);
    return finish_standard_output(this_program.name, EXIT_FAILURE);
  }
  page_program = program;
  pace = frame_pace_start(now_in_microseconds());
  // Frame rate 0: the browser's display refresh calls back. Main returns; the registered loop
  // keeps the page's runtime alive until the end.
  emscripten_set_main_loop(browser_frame, 0, 0);
  return EXIT_SUCCESS;
}

// Naming the desktop's drivers would make SDL_Init fail.
void prefer_display_drivers() {}

// The page names its program in its title; the canvas has no class or app id.
void name_windows() {}

// The page has a fullscreen button of its own.
fullscreen_keys fullscreen_switch_keys() {
  return {};
}

}  // namespace ek::platform
