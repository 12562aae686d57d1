// What one frame of the swarm costs: the update pass at several sizes, and drawing 100 balls.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "ek_game.h"
#include "quiet_console.h"

namespace {

// A seeded swarm of `count` new balls, in a list with room for the whole swarm, as the frame's.
std::vector<ball> swarm_of(std::size_t count) {
  std::srand(1);
  std::vector<ball> balls;
  balls.reserve(max_balls);
  while (balls.size() < count) {
    balls.push_back(random_ball());
  }
  return balls;
}

// Every iteration starts from the same swarm, so a spawn cannot change the size being measured;
// the copy back is part of the figure (it is small next to the pass).
void BM_SwarmUpdatePass(benchmark::State& state) {
  const quiet_console quiet;
  const std::vector<ball> start = swarm_of(static_cast<std::size_t>(state.range(0)));
  // A copy would have room for the start balls alone, and a spawn would move the list.
  std::vector<ball> balls;
  balls.reserve(max_balls);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    balls.assign(start.begin(), start.end());
    frame_rules::update_pass(0.0167F, balls);
    benchmark::DoNotOptimize(balls.data());
  }
}
BENCHMARK(BM_SwarmUpdatePass)->Arg(10)->Arg(50)->Arg(100);

// One frame's drawing into a software renderer: the blue clear, then the balls (Arg 1), or the
// clear alone (Arg 0) to tell the two apart.
void BM_SwarmDraw100(benchmark::State& state) {
  const quiet_console quiet;
  const std::vector<ball> balls = swarm_of(100);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  const bool with_balls = state.range(0) != 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_RenderClear(renderer);
    if (with_balls) {
      for (const ball& b : balls) {
        b.Draw(renderer);
      }
    }
    SDL_RenderFlush(renderer);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_SwarmDraw100)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
