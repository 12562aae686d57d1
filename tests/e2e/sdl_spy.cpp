// Preloaded in front of SDL (LD_PRELOAD) by the end-to-end tests. Each call below goes on to the
// real SDL function and is written as one line, its name and then numbers (arguments, then the
// result), to the file that EK_SPY_LOG names:
//   SDL_Init flags result            SDL_CreateWindow x y w h flags window
//   SDL_CreateRenderer window index flags renderer
//   SDL_SetRenderDrawColor r g b a   SDL_RenderClear   SDL_RenderFillRect x y w h
//   SDL_RenderPresent                SDL_PollEvent type (no type: the queue was empty)
//   SDL_GetKeyboardState held...     SDL_DestroyRenderer renderer   SDL_DestroyWindow window
//   SDL_Quit
// Handles are written as numbers, null as 0. SDL's calls among its own functions do not pass
// through here, so the lines are the program's calls alone. Right before SDL_DestroyRenderer, a
// line "output bytes" says how much the program has written to its standard output by then,
// where that is a file.
// With EK_SPY_CLOCK set to a number of milliseconds N, SDL_GetTicks is a clock that gains N at
// every reading, so that every frame of the frame clock lasts the same game time however loaded
// the machine is: 17 ms for N = 1, and 2N from N = 16 on, where the wait's first reading is
// already late, as on a desktop that stalls. A present returns no sooner than 16 ms (or 2N) after
// the one before, as with a display's refresh, so that a test has the time to act within a given
// number of frames.
// With EK_SPY_NO_WINDOW set, SDL_CreateWindow fails, as it does when the display refuses a window.
// With EK_SPY_SIGNAL set to a signal's number, the program sends itself that signal at each of the
// calls that EK_SPY_SIGNAL_AT names (separated by spaces): as SDL_Init or SDL_DestroyRenderer is
// called, before SDL runs it, and once SDL_Quit has returned; a line "signal number" notes each.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// The next definition of `name` after this library: SDL's own.
template <typename Function>
Function* real(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

int log_file() {
  static const int fd = [] {
    const char* path = std::getenv("EK_SPY_LOG");
    return path == nullptr ? -1 : open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }();
  return fd;
}

// One line, built in place: no allocation, as the programs under test may count or check theirs.
class line {
  std::array<char, 8192> text_{};
  std::size_t size_ = 0;

  void append(const char* s) {
    const std::size_t n = std::min(std::strlen(s), text_.size() - 1 - size_);
    std::memcpy(text_.data() + size_, s, n);
    size_ += n;
  }

 public:
  explicit line(const char* name) { append(name); }

  // Written with one call, so that a line never tears.
  void record() {
    text_[size_++] = '\n';
    if (log_file() >= 0) {
      (void)write(log_file(), text_.data(), size_);
    }
  }

  line& operator<<(long long value) {
    std::array<char, 24> digits{};
    *std::to_chars(digits.data(), digits.data() + digits.size() - 1, value).ptr = '\0';
    append(" ");
    append(digits.data());
    return *this;
  }
  line& operator<<(const void* handle) {
    return *this << static_cast<long long>(reinterpret_cast<std::uintptr_t>(handle));
  }
};

// What the clock gains at every reading, in milliseconds; 0 for SDL's own clock.
Uint32 clock_gain() {
  static const Uint32 gain = [] {
    const char* set = std::getenv("EK_SPY_CLOCK");
    return set == nullptr ? 0U : static_cast<Uint32>(std::strtoul(set, nullptr, 10));
  }();
  return gain;
}

// Waits until a refresh has passed since the last present returned.
void pace_present() {
  static timespec last{};
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long elapsed = (now.tv_sec - last.tv_sec) * 1000000000LL + now.tv_nsec - last.tv_nsec;
  const long long refresh = std::max(16LL, 2LL * clock_gain()) * 1000000LL;
  if (last.tv_sec != 0 && elapsed < refresh) {
    const timespec rest{0, static_cast<long>(refresh - elapsed)};
    nanosleep(&rest, nullptr);
  }
  clock_gettime(CLOCK_MONOTONIC, &last);
}

// Sends EK_SPY_SIGNAL where EK_SPY_SIGNAL_AT names `point`; the handler has run when it returns.
void signal_at(const char* point) {
  const char* number = std::getenv("EK_SPY_SIGNAL");
  const char* points = std::getenv("EK_SPY_SIGNAL_AT");
  if (number == nullptr || points == nullptr) {
    return;
  }
  const std::size_t length = std::strlen(point);
  for (const char* at = std::strstr(points, point); at != nullptr;
       at = std::strstr(at + 1, point)) {
    const bool word_starts = at == points || at[-1] == ' ';
    if (word_starts && (at[length] == ' ' || at[length] == '\0')) {
      const auto signal_number = static_cast<int>(std::strtol(number, nullptr, 10));
      (line("signal") << signal_number).record();
      kill(getpid(), signal_number);
      return;
    }
  }
}

}  // namespace

extern "C" {

int SDL_Init(Uint32 flags) {
  static auto* const forward = real<decltype(SDL_Init)>("SDL_Init");
  signal_at("SDL_Init");
  const int result = forward(flags);
  (line("SDL_Init") << flags << result).record();
  return result;
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  static auto* const forward = real<decltype(SDL_CreateWindow)>("SDL_CreateWindow");
  static auto* const set_error = real<decltype(SDL_SetError)>("SDL_SetError");
  static const bool refused = std::getenv("EK_SPY_NO_WINDOW") != nullptr;
  SDL_Window* const window = refused ? nullptr : forward(title, x, y, w, h, flags);
  if (refused) {
    set_error("no window for this run");
  }
  (line("SDL_CreateWindow") << x << y << w << h << flags << window).record();
  return window;
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
  static auto* const forward = real<decltype(SDL_CreateRenderer)>("SDL_CreateRenderer");
  SDL_Renderer* const renderer = forward(window, index, flags);
  (line("SDL_CreateRenderer") << window << index << flags << renderer).record();
  return renderer;
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  static auto* const forward = real<decltype(SDL_SetRenderDrawColor)>("SDL_SetRenderDrawColor");
  (line("SDL_SetRenderDrawColor") << r << g << b << a).record();
  return forward(renderer, r, g, b, a);
}

int SDL_RenderClear(SDL_Renderer* renderer) {
  static auto* const forward = real<decltype(SDL_RenderClear)>("SDL_RenderClear");
  line("SDL_RenderClear").record();
  return forward(renderer);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  static auto* const forward = real<decltype(SDL_RenderFillRect)>("SDL_RenderFillRect");
  line fill("SDL_RenderFillRect");
  if (rect != nullptr) {
    fill << rect->x << rect->y << rect->w << rect->h;
  }
  fill.record();
  return forward(renderer, rect);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto* const forward = real<decltype(SDL_RenderPresent)>("SDL_RenderPresent");
  line("SDL_RenderPresent").record();
  forward(renderer);
  if (clock_gain() != 0) {
    pace_present();
  }
}

int SDL_PollEvent(SDL_Event* event) {
  static auto* const forward = real<decltype(SDL_PollEvent)>("SDL_PollEvent");
  const int result = forward(event);
  line poll("SDL_PollEvent");
  if (result != 0 && event != nullptr) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access): SDL's events are a union
    poll << event->type;
  }
  poll.record();
  return result;
}

const Uint8* SDL_GetKeyboardState(int* numkeys) {
  static auto* const forward = real<decltype(SDL_GetKeyboardState)>("SDL_GetKeyboardState");
  int count = 0;
  const Uint8* const keys = forward(&count);
  line snapshot("SDL_GetKeyboardState");
  for (int scancode = 0; scancode < count; ++scancode) {
    if (keys[scancode] != 0) {
      snapshot << scancode;
    }
  }
  snapshot.record();
  if (numkeys != nullptr) {
    *numkeys = count;
  }
  return keys;
}

Uint32 SDL_GetTicks(void) {
  static auto* const forward = real<decltype(SDL_GetTicks)>("SDL_GetTicks");
  static Uint32 now = 0;
  if (clock_gain() == 0) {
    return forward();
  }
  const Uint32 reading = now;
  now += clock_gain();
  return reading;
}

void SDL_DestroyRenderer(SDL_Renderer* renderer) {
  static auto* const forward = real<decltype(SDL_DestroyRenderer)>("SDL_DestroyRenderer");
  signal_at("SDL_DestroyRenderer");
  struct stat output {};
  if (fstat(STDOUT_FILENO, &output) == 0 && S_ISREG(output.st_mode)) {
    (line("output") << static_cast<long long>(output.st_size)).record();
  }
  (line("SDL_DestroyRenderer") << renderer).record();
  forward(renderer);
}

void SDL_DestroyWindow(SDL_Window* window) {
  static auto* const forward = real<decltype(SDL_DestroyWindow)>("SDL_DestroyWindow");
  (line("SDL_DestroyWindow") << window).record();
  forward(window);
}

void SDL_Quit(void) {
  static auto* const forward = real<decltype(SDL_Quit)>("SDL_Quit");
  line("SDL_Quit").record();
  forward();
  signal_at("SDL_Quit");
}

}  // extern "C"
