// The browser: a page's standard streams are its output area, its one window is the canvas, and
// the browser's frame callback drives the frames, at most one per call.
#include "platform.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>

#include "frame_clock.h"
#include "program_identity.h"
#include "standard_streams.h"
#include "window.h"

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

// The program's one window, its canvas; SDL's GL context is current on it.
SDL_Window* page_window = nullptr;

// The canvas's pixels follow the size it is shown at times the screen's density, also after a
// change of zoom, orientation or full screen, so that the picture is as sharp as the screen; the
// program still draws its 1024 x 768 field, which the renderer's logical size scales.
void follow_shown_size() {
  double shown_width = 0;
  double shown_height = 0;
  if (emscripten_get_element_css_size("#canvas", &shown_width, &shown_height) !=
      EMSCRIPTEN_RESULT_SUCCESS) {
    return;
  }
  const double density = emscripten_get_device_pixel_ratio();
  const int width = static_cast<int>(std::lround(shown_width * density));
  const int height = static_cast<int>(std::lround(shown_height * density));
  int current_width = 0;
  int current_height = 0;
  SDL_GetWindowSize(page_window, &current_width, &current_height);
  if (width > 0 && height > 0 && (width != current_width || height != current_height)) {
    SDL_SetWindowSize(page_window, width, height);
  }
}

// SDL empties the canvas when it closes the window; the page keeps the last picture under its
// ending's notice, so it is told while the canvas still holds it.
EM_JS(void, announce_last_frame, (), { Module['canvas'].dispatchEvent(new Event('lastframe')); });

void browser_frame() {
  // A display faster than the frame clock calls back before a frame is due: the call returns at
  // once, and a later one runs the frame. Nothing waits in here, or the page would hang.
  const frame_pace_decision decision = frame_pace_decide(pace, now_in_microseconds());
  // Kept from every call, not only those that run a frame: each is a measure of the refresh.
  pace = decision.next;
  if (!decision.runs) {
    return;
  }
  follow_shown_size();
  const bool goes_on = page_program.run_frame();
  if (goes_on) {
    return;
  }
  emscripten_cancel_main_loop();
  announce_last_frame();
  page_program.end(true);
  // Not from inside this callback: the browser's loop runner must see the cancel first, or the
  // runtime would end twice.
  emscripten_async_call(end_process, nullptr, 0);
}

}  // namespace

namespace ek::platform {

// Nothing can close a page's standard streams, and the canvas is SDL's only driver.
int run(const program& program) {
  // Keys reach SDL only from the canvas, the game with the focus: the page's own script picks the
  // program's keys there, and every other key stays the browser's.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  if (!program.set_up()) {
    program.end(false);
    return finish_standard_output(this_program.name, EXIT_FAILURE);
  }
  page_program = program;
  page_window = SDL_GL_GetCurrentWindow();
  SDL_RenderSetLogicalSize(SDL_GetRenderer(page_window), window_width, window_height);
  follow_shown_size();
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

// The page ends with the browser's tab; nothing else asks it to.
void pass_on_close_request() {}

}  // namespace ek::platform
