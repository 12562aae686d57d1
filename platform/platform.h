// Everything that differs between the platforms the programs run on. Each platform answers it in
// one folder beside this header (linux: the X11 and Wayland desktop; web: the browser; windows),
// which the build preset picks; desktop/ holds what the two desktops share, and template/ is the
// folder a new platform starts from, which lists every answer and every choice of the build
// (template/platform.cmake). Every answer is called as ek::platform::..., so the seam shows where
// it is crossed. The rules, the frames and Game are the same on every platform.
#pragma once

namespace ek::platform {

// Whether the platform calls each frame when it is due (a browser's frame callback, which its own
// pace decides on), so that the frame clock only measures; where the program's loop runs frames
// back to back, the frame clock waits out its 16 ms itself. Each platform.cmake answers it with
// the definition EK_PLATFORM_PACES_FRAMES.
inline constexpr bool paces_frames = EK_PLATFORM_PACES_FRAMES;

// A program as its platform runs it: four steps, each a plain function over the program's own
// state, which lives for the whole run where the entry point keeps it.
struct program {
  // Makes the program's objects and opens its window; false skips the frames.
  bool (*set_up)();
  // Runs the frames until the program ends, then returns (a desktop's way).
  void (*run_loop)();
  // Runs one frame; false once the program has ended (a browser's way, one frame per call).
  bool (*run_frame)();
  // Ends the program once, after its last frame (`looped`) or after a failed set-up.
  void (*end)(bool looped);
};

// The whole life of the program: the standard streams guarded, set-up, the frames, the end, and
// the exit status, 1 after a failed set-up or a lost write to standard output. A desktop returns
// the status from here. A browser registers the frames and returns; it ends the process itself,
// with that status, after the end.
int run(const program& program);

// SDL may open only the video drivers that show a window to a person: without this, SDL falls
// back to its offscreen driver when no display is there and the program runs unseen, forever. A
// driver the user chose in SDL_VIDEODRIVER still wins. Before SDL_Init.
void prefer_display_drivers();

// The windows SDL opens carry the id of the program (ek::this_program), which desktops match with
// its desktop entry; a name the user has set for SDL wins. Before SDL_Init.
void name_windows();

// Where the system, not the window, asked the program to end (on a desktop: SIGTERM, SIGINT or
// SIGHUP; Windows' console: Ctrl+C, Ctrl+Break, the console closed), puts SDL_QUIT in the queue,
// once, so that the frame ends as it does on the close button. At the start of each frame's events.
void pass_on_close_request();

// The key combinations that switch a window between its own size and the whole screen.
struct fullscreen_keys {
  bool f11 = false;
  bool alt_enter = false;  // Return or the keypad's Enter, with Alt
};

// This platform's: none where the platform has a way of its own (a page's fullscreen button).
fullscreen_keys fullscreen_switch_keys();

}  // namespace ek::platform
