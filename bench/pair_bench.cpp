// What one frame of the pair costs: its key rules and update pass.
#include <benchmark/benchmark.h>

#include <array>

#include "ek_game.h"

namespace {

void BM_PairKeysAndUpdatePass(benchmark::State& state) {
  std::vector<ball> balls;
  frame_rules::populate(balls);
  std::array<Uint8, SDL_NUM_SCANCODES> keys{};
  bool running = true;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    frame_rules::apply_key_rules(keys.data(), balls, running);
    frame_rules::update_pass(0.0167F, balls);
    benchmark::DoNotOptimize(balls.data());
  }
}
BENCHMARK(BM_PairKeysAndUpdatePass);

}  // namespace

BENCHMARK_MAIN();
