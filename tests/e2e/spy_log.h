// What the SDL spy (sdl_spy.cpp, preloaded into a program run) recorded: the program's calls
// across the SDL boundary, in order, and the frames they drew.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace e2e {

struct call {
  std::string name;
  std::vector<long long> args;
  bool operator==(const call&) const = default;
};

void PrintTo(const call& c, std::ostream* os);

inline constexpr long long quit_event = 0x100;    // SDL_QUIT
inline constexpr long long escape_scancode = 41;  // SDL_SCANCODE_ESCAPE
inline constexpr long long d_scancode = 7;        // SDL_SCANCODE_D
inline constexpr long long s_scancode = 22;       // SDL_SCANCODE_S
inline constexpr long long w_scancode = 26;       // SDL_SCANCODE_W

// A log of its own for one run, removed with this object.
class sdl_spy {
  std::string path_;

 public:
  sdl_spy();
  sdl_spy(const sdl_spy&) = delete;
  sdl_spy& operator=(const sdl_spy&) = delete;
  ~sdl_spy();

  // What the run's environment needs: the spy preloaded after whatever this process preloads
  // (the sanitized runs' own preload must stay), and the log. With `virtual_clock`, every frame
  // lasts 17 ms of game time.
  [[nodiscard]] std::vector<std::string> environment(bool virtual_clock = false) const;
  // The same with a clock that gains `gain` ms at every reading: from 16 on, every frame lasts
  // twice that, and so does a refresh.
  [[nodiscard]] std::vector<std::string> environment_with_clock(int gain) const;
  // `changes` followed by the spy's.
  [[nodiscard]] std::vector<std::string> environment_after(std::vector<std::string> changes) const;
  [[nodiscard]] std::vector<call> calls() const;
};

struct rect {
  long long x, y, w, h;
  bool operator==(const rect&) const = default;
};

void PrintTo(const rect& r, std::ostream* os);

// One presented frame: the rectangles filled since the previous present, in order.
struct frame {
  std::vector<rect> fills;
  std::size_t presented_at;  // index of its SDL_RenderPresent in the calls
};

std::vector<frame> frames(const std::vector<call>& calls);

// What a presented frame asked SDL for before it was presented: its polls in order (the type of
// the event each took, none where it found the queue empty) and its keyboard snapshots (how many
// polls came before each), with the keys the last snapshot held.
struct frame_input {
  std::vector<std::optional<long long>> polls;
  std::vector<std::size_t> snapshots;
  std::vector<long long> held;
};

std::vector<frame_input> frame_inputs(const std::vector<call>& calls);

// Whether the frame's last keyboard snapshot held the key, and how many frames' did.
bool holds(const frame_input& input, long long scancode);
int frames_holding(const std::vector<call>& calls, long long scancode);

// How many bytes the program had written to its standard output when it began to release SDL.
std::optional<long long> output_at_release(const std::vector<call>& calls);

std::optional<std::size_t> first_close_request(const std::vector<call>& calls);
std::optional<std::size_t> first_escape_held(const std::vector<call>& calls);

// How every program of this tree sets SDL up, with the handles this run got: video alone, a
// 1024 x 768 window at (100, 100) without flags, then the first renderer that is accelerated and
// synchronised to the display.
std::vector<call> expected_setup(const std::vector<call>& calls);
// What the end of a run must release, given what it created: the renderer, then the window
// (null handles for those it never got), then SDL.
std::vector<call> expected_release(const std::vector<call>& calls);
std::vector<call> first_calls(const std::vector<call>& calls, std::size_t n);
std::vector<call> last_calls(const std::vector<call>& calls, std::size_t n);

// The frames presented after the call at `asked`, the one that asked the run to end, and
// rectangle `moving` in the last of them and in the frame before it.
struct ending {
  int frames_after = 0;
  std::optional<rect> before;
  std::optional<rect> last;
};

ending ending_after(const std::vector<call>& calls, std::size_t asked, std::size_t moving);

}  // namespace e2e
