// Records a program's window in a private X server as PNG frames for an animated picture,
// steering the program so that the picture shows what it is for.
// Usage: record swarm|pair|paddle PROGRAM TITLE OUT_DIR
// Writes OUT_DIR/frame-NNNN.png, NNNN the frame's slot (one every 100 ms; a slot missed under
// load is skipped, so gaps in the numbers are time that passed). Prints the slot of the frame
// that reads best as a still. Exits with 1 if the program did not show what its picture is for.
#include <SDL.h>
#include <SDL_image.h>
#include <X11/keysym.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "kippelfeld_view.h"
#include "x_harness.h"

namespace {

using namespace e2e;

const auto slot_length = 100ms;
const auto longest = 20s;

bool save_png(const image& shot, const std::string& path) {
  static_assert(sizeof(rgb) == 3, "pixels are packed RGB24 rows");
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<rgb*>(shot.pixels.data()), shot.width,
                                         shot.height, 24, shot.width * 3, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) {
    return false;
  }
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

// What a story has seen so far, and the key it holds down.
struct progress {
  int first_cover = -1;
  int leftmost_ball = 1 << 30;
  unsigned long held = NoSymbol;
};

void hold(const windowed_run& run, progress& p, unsigned long keysym) {
  if (p.held == keysym) {
    return;
  }
  if (p.held != NoSymbol) {
    key(run.display(), p.held, false);
  }
  if (keysym != NoSymbol) {
    move_pointer_into(run.display(), run.window());
    key(run.display(), keysym, true);
  }
  p.held = keysym;
}

// Told once the swarm covers twice the area it did at the start: it has spawned at least as
// many balls as it started with.
bool swarm_spawned(const windowed_run& /*run*/, const image& shot, clock::duration /*elapsed*/,
                   progress& p) {
  int cover = 0;
  for (const rgb pixel : shot.pixels) {
    cover += pixel == blue ? 0 : 1;
  }
  if (p.first_cover < 0) {
    p.first_cover = cover;
  }
  return cover >= 2 * p.first_cover;
}

struct push {
  clock::duration from;
  clock::duration to;
  unsigned long keysym;
};

// The first ball pushed right, down, left and up in turn.
const push pushes[] = {
    {500ms, 800ms, XK_d}, {1800ms, 2100ms, XK_s}, {3100ms, 3500ms, XK_a}, {4500ms, 4900ms, XK_w}};

// Told after the last push, while the colours are still bright.
bool pair_steered(const windowed_run& run, const image& /*shot*/, clock::duration elapsed,
                  progress& p) {
  unsigned long wanted = NoSymbol;
  for (const push& each : pushes) {
    if (elapsed >= each.from && elapsed < each.to) {
      wanted = each.keysym;
    }
  }
  hold(run, p, wanted);
  return elapsed >= std::end(pushes)[-1].to;
}

// The paddle follows the ball; told once the ball, having come to the paddle, runs right again.
bool paddle_returned(const windowed_run& run, const image& shot, clock::duration /*elapsed*/,
                     progress& p) {
  const auto ball = ball_corner(shot);
  const int top = paddle_top(shot);
  if (!ball || top < 0) {
    hold(run, p, NoSymbol);
    return false;
  }
  const int offset = ball->y - top - 50 + 7;  // ball centre below paddle centre
  hold(run, p, offset > 15 ? XK_s : offset < -15 ? XK_w : NoSymbol);
  p.leftmost_ball = std::min(p.leftmost_ball, ball->x);
  return p.leftmost_ball <= 40 && ball->x >= p.leftmost_ball + 10;
}

using story = bool (*)(const windowed_run&, const image&, clock::duration, progress&);

struct picture {
  std::string_view name;
  story told;
  clock::duration tail;  // recorded after the story is told
};

const picture pictures[] = {
    {"swarm", swarm_spawned, 4s},
    {"pair", pair_steered, 2s},
    {"paddle", paddle_returned, 1500ms},
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s swarm|pair|paddle PROGRAM TITLE OUT_DIR\n", argv[0]);
    return 2;
  }
  const picture* chosen = nullptr;
  for (const picture& each : pictures) {
    chosen = each.name == argv[1] ? &each : chosen;
  }
  if (chosen == nullptr) {
    std::fprintf(stderr, "record: no picture '%s'\n", argv[1]);
    return 2;
  }
  windowed_run run(argv[2], argv[3]);
  if (!run.ready()) {
    std::fprintf(stderr, "record: no window \"%s\"\n%s", argv[3], run.app().err().c_str());
    return 1;
  }
  progress seen;
  std::optional<clock::time_point> told_at;
  long still = -1;
  const auto start = clock::now();
  for (long slot = 0; !run.app().wait(0s);) {
    std::this_thread::sleep_until(start + slot * slot_length);
    const std::optional<image> shot = run.capture();
    const auto now = clock::now();
    if (!shot) {
      break;
    }
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%04ld.png", slot);
    if (!save_png(*shot, argv[4] + std::string(name))) {
      std::fprintf(stderr, "record: could not write %s%s: %s\n", argv[4], name, SDL_GetError());
      return 1;
    }
    // Asked on every frame, so that it steers on through the tail.
    if (chosen->told(run, *shot, now - start, seen) && !told_at) {
      told_at = now;
      still = slot;
    }
    if ((told_at && now - *told_at >= chosen->tail) || now - start >= longest) {
      break;
    }
    slot = (clock::now() - start) / slot_length + 1;
  }
  hold(run, seen, NoSymbol);
  send_close_request(run.display(), run.window());
  run.app().wait(10s);
  if (!told_at) {
    std::fprintf(stderr, "record: %s did not show what its picture is for\n", argv[2]);
    return 1;
  }
  std::printf("%04ld\n", still);
  return 0;
}
