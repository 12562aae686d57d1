// Where a frame's time goes in a real window: the frame clock's busy wait, the program's own work
// (a full swarm's update pass and drawing) and the synchronised present. Prints one summary line.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "ek_game.h"
#include "frame_clock.h"
#include "platform.h"
#include "quiet_console.h"

namespace {

using steady = std::chrono::steady_clock;

// The floating-point target keeps fractions without a cast: 1500 microseconds give 1.5.
double milliseconds(steady::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char* argv[]) {
  const int frames = argc > 1 ? static_cast<int>(std::strtol(argv[1], nullptr, 10)) : 600;
  const quiet_console quiet;
  // Must come before SDL_Init, which is where SDL picks its video driver.
  ek::platform::prefer_display_drivers();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  // A failed window needs no check of its own: SDL_CreateRenderer fails on a null window, and the
  // check below reports it.
  SDL_Window* window = SDL_CreateWindow("Ersted Fenster", 100, 100, 1024, 768, 0);
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) {
    std::fprintf(stderr, "SDL_CreateRenderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);

  // A fixed seed gives repeated runs the same random sequence, so their figures can be compared.
  std::srand(1);
  std::vector<ball> balls;
  fill_start_population(balls);
  while (balls.size() < max_balls) {
    balls.push_back(random_ball());
  }

  // SDL counts ticks from its own start, so the set-up has usually used up the first step's 16 ms,
  // and that step hardly waits.
  Uint32 tick = 0;
  steady::duration wait{};
  steady::duration work{};
  steady::duration present{};
  long spins = 0;
  // Counts every reading frame_clock_step takes, not just the waiting ones: where the clock waits,
  // a step already due still makes three, for the test, the elapsed time and the new tick.
  const auto counting_ticks = [&spins] {
    ++spins;
    return SDL_GetTicks();
  };
  const auto start = steady::now();
  for (int frame = 0; frame < frames; ++frame) {
    SDL_Event event;
    // Polled before t0, so this time enters the total but none of the three parts, which can add
    // up to less than a frame.
    while (SDL_PollEvent(&event) != 0) {
    }
    const auto t0 = steady::now();
    const float delta_time = frame_clock_step(tick, counting_ticks);
    const auto t1 = steady::now();
    frame_rules::update_pass(delta_time, balls);
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_RenderClear(renderer);
    for (const ball& b : balls) {
      b.Draw(renderer);
    }
    // SDL may queue draw calls until the present, so work covers issuing them, and their execution
    // can fall under present.
    const auto t2 = steady::now();
    SDL_RenderPresent(renderer);
    const auto t3 = steady::now();
    wait += t1 - t0;
    work += t2 - t1;
    present += t3 - t2;
  }
  const double total = milliseconds(steady::now() - start);
  // The tick reads divide as integers and round down: 1500 reads over 600 frames print as 2.
  std::printf(
      "renderer %s (vsync %s), video driver %s, %d frames: %.2f ms a frame; busy wait %.2f ms "
      "(%.0f %%, %ld tick reads a frame), update and draw calls %.3f ms, present %.2f ms\n",
      info.name,
      (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? "asked and granted" : "not granted",
      SDL_GetCurrentVideoDriver(), frames, total / frames, milliseconds(wait) / frames,
      100.0 * milliseconds(wait) / total, spins / frames, milliseconds(work) / frames,
      milliseconds(present) / frames);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
