/*
 * Prepares the environment that loads the spy into a program run, then turns the log the run
 * leaves into data a test can check. The text becomes a list of calls, and everything further on
 * is computed from that list: drawn frames, the input each frame read, the set-up and release to
 * expect, and how a run ended. Positions are indices into that same list, so a result such as a
 * close request's can be compared with a frame's `presented_at` only if both come from one
 * reading.
 */
#include "spy_log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "x_harness.h"

namespace e2e {

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it must stay in
// the namespace of `call`.
void PrintTo(const call& c, std::ostream* os) {
  *os << c.name;
  for (const long long a : c.args) {
    *os << ' ' << a;
  }
}

void PrintTo(const rect& r, std::ostream* os) {
  *os << '{' << r.x << ", " << r.y << ", " << r.w << ", " << r.h << '}';
}

sdl_spy::sdl_spy() : path_(temp_file("spy")) {}

sdl_spy::~sdl_spy() {
  unlink(path_.c_str());
}

std::vector<std::string> sdl_spy::environment(bool virtual_clock) const {
  return environment_with_clock(virtual_clock ? 1 : 0);
}

std::vector<std::string> sdl_spy::environment_with_clock(int gain) const {
  const char* preloaded = std::getenv("LD_PRELOAD");
  // An empty LD_PRELOAD counts as none, so the list never starts with a bare colon.
  std::string preload = preloaded != nullptr && *preloaded != '\0'
                            ? std::string(preloaded) + ":" + SDL_SPY_PATH
                            : std::string(SDL_SPY_PATH);
  std::vector<std::string> changes{"LD_PRELOAD=" + preload, "EK_SPY_LOG=" + path_};
  // With no gain the entry is the bare name, without "=" or a value.
  changes.emplace_back(gain != 0 ? "EK_SPY_CLOCK=" + std::to_string(gain) : "EK_SPY_CLOCK");
  return changes;
}

std::vector<std::string> sdl_spy::environment_after(std::vector<std::string> changes) const {
  // Taken with the default argument, so these runs keep SDL's own clock.
  const std::vector<std::string> own = environment();
  changes.insert(changes.end(), own.begin(), own.end());
  return changes;
}

// Reads the whole log afresh each time, so a test can poll it while the program still runs; a log
// that can't be opened gives an empty list. The line "SDL_PollEvent 256" becomes that name with
// {256}, and "SDL_PollEvent" alone has no arguments.
std::vector<call> sdl_spy::calls() const {
  std::ifstream in(path_);
  std::vector<call> result;
  for (std::string text; std::getline(in, text);) {
    std::istringstream words(text);
    call c;
    words >> c.name;
    for (long long a = 0; words >> a;) {
      c.args.push_back(a);
    }
    result.push_back(std::move(c));
  }
  return result;
}

std::vector<frame> frames(const std::vector<call>& calls) {
  std::vector<frame> result;
  std::vector<rect> fills;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const call& c = calls[i];
    // A fill without a rectangle is logged with no numbers and is left out, which shifts the
    // positions of later fills in the frame.
    if (c.name == "SDL_RenderFillRect" && c.args.size() == 4) {
      fills.push_back({c.args[0], c.args[1], c.args[2], c.args[3]});
    } else if (c.name == "SDL_RenderPresent") {
      result.push_back({fills, i});
      fills.clear();
    }
  }
  // Fills after the last present belong to no frame and are dropped.
  return result;
}

std::vector<frame_input> frame_inputs(const std::vector<call>& calls) {
  std::vector<frame_input> result;
  frame_input input;
  for (const call& c : calls) {
    if (c.name == "SDL_PollEvent") {
      input.polls.push_back(c.args.empty() ? std::nullopt : std::optional(c.args.front()));
    } else if (c.name == "SDL_GetKeyboardState") {
      // The count so far places the snapshot among the polls: one event, one empty poll, then a
      // snapshot gives 2.
      input.snapshots.push_back(input.polls.size());
      input.held = c.args;
    } else if (c.name == "SDL_RenderPresent") {
      result.push_back(std::move(input));
      // A moved-from object has no guaranteed contents, so the next frame starts from a fresh one.
      input = {};
    }
  }
  return result;
}

bool holds(const frame_input& input, long long scancode) {
  return std::find(input.held.begin(), input.held.end(), scancode) != input.held.end();
}

int frames_holding(const std::vector<call>& calls, long long scancode) {
  const std::vector<frame_input> inputs = frame_inputs(calls);
  return static_cast<int>(std::count_if(
      inputs.begin(), inputs.end(), [&](const frame_input& in) { return holds(in, scancode); }));
}

std::optional<long long> output_at_release(const std::vector<call>& calls) {
  // Starts at 1 because each step looks at the call before. The spy writes "output" only when
  // standard output is a regular file; otherwise the result is empty.
  for (std::size_t i = 1; i < calls.size(); ++i) {
    if (calls[i].name == "SDL_DestroyRenderer" && calls[i - 1].name == "output" &&
        calls[i - 1].args.size() == 1) {
      return calls[i - 1].args.front();
    }
  }
  return std::nullopt;
}

namespace {

// Index of the first call of that name with `arg` anywhere among its numbers, since a keyboard
// snapshot lists every held key.
std::optional<std::size_t> first(const std::vector<call>& calls, const char* name, long long arg) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const call& c = calls[i];
    if (c.name == name && std::find(c.args.begin(), c.args.end(), arg) != c.args.end()) {
      return i;
    }
  }
  return std::nullopt;
}

// The handle a creating call returned (its last number), or null if it never came.
long long created(const std::vector<call>& calls, const char* name) {
  // A creation that failed was logged with a null handle, so it gives 0 too.
  for (const call& c : calls) {
    if (c.name == name && !c.args.empty()) {
      return c.args.back();
    }
  }
  return 0;
}

}  // namespace

std::optional<std::size_t> first_close_request(const std::vector<call>& calls) {
  return first(calls, "SDL_PollEvent", quit_event);
}

std::optional<std::size_t> first_escape_held(const std::vector<call>& calls) {
  return first(calls, "SDL_GetKeyboardState", escape_scancode);
}

std::vector<call> expected_setup(const std::vector<call>& calls) {
  // Handles differ from run to run, so they come from the log itself; the comparison then checks
  // that the renderer was made for that very window.
  const long long window = created(calls, "SDL_CreateWindow");
  return {{"SDL_Init", {0x20, 0}},  // SDL_INIT_VIDEO, and it succeeded
          {"SDL_CreateWindow", {100, 100, 1024, 768, 0, window}},
          // SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC
          {"SDL_CreateRenderer", {window, -1, 6, created(calls, "SDL_CreateRenderer")}}};
}

std::vector<call> expected_release(const std::vector<call>& calls) {
  return {{"SDL_DestroyRenderer", {created(calls, "SDL_CreateRenderer")}},
          {"SDL_DestroyWindow", {created(calls, "SDL_CreateWindow")}},
          {"SDL_Quit", {}}};
}

std::vector<call> first_calls(const std::vector<call>& calls, std::size_t n) {
  // The smaller of the two counts keeps the iterators in range when the log is shorter than `n`.
  return {calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(std::min(n, calls.size()))};
}

std::vector<call> last_calls(const std::vector<call>& calls, std::size_t n) {
  return {calls.end() - static_cast<std::ptrdiff_t>(std::min(n, calls.size())), calls.end()};
}

// With presents at 10, 20 and 30 and `asked` at 15, two frames follow, and `before` and `last`
// come from those at 20 and 30. With `asked` at 25 only one follows, and `before` comes from the
// frame at 20, drawn ahead of the request. With none after it, both stay empty.
ending ending_after(const std::vector<call>& calls, std::size_t asked, std::size_t moving) {
  const std::vector<frame> all = frames(calls);
  ending result;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].presented_at < asked) {
      continue;
    }
    ++result.frames_after;
    // Both frames must have a fill at that position; a pair that lacks one leaves the earlier
    // values standing.
    if (i > 0 && moving < all[i - 1].fills.size() && moving < all[i].fills.size()) {
      result.before = all[i - 1].fills[moving];
      result.last = all[i].fills[moving];
    }
  }
  return result;
}

}  // namespace e2e
