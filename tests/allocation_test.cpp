// The frame's rules allocate nothing: built once against each program's rules.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "ek_game.h"
#include "support/standard_output.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// A counting allocator must sit on malloc itself; the compiler, seeing free() behind a delete,
// would call the pair mismatched.
// NOLINTBEGIN(cppcoreguidelines-no-malloc)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t /*size*/) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop
// NOLINTEND(cppcoreguidelines-no-malloc)

namespace {

TEST(NoAllocation, TheCounterSeesAnAllocation) {
  const long before = allocations;
  const auto probe = std::make_unique<int>(42);
  EXPECT_EQ(allocations - before, 1);
}

// The swarm draws its start from rand(), which its populate seeds from the clock: here it is
// seeded with a fixed value instead. Only the swarm's rules declare fill_start_population (found
// through the list's element type); the pair's start draws nothing.
template <typename List>
void fixed_start(List& balls) {
  if constexpr (requires { fill_start_population(balls); }) {
    std::srand(20261223);
    fill_start_population(balls);
  } else {
    frame_rules::populate(balls);
  }
}

TEST(NoAllocation, ThousandsOfFramesOfKeysAndUpdatesAllocateNothing) {
  long during = 0;
  {
    // The swarm's lines, the balls' last ones included, are not for the console.
    const silenced_standard_output quiet;
    std::vector<ball> balls;
    fixed_start(balls);
    std::array<Uint8, SDL_NUM_SCANCODES> keys{};
    keys[SDL_SCANCODE_D] = 1;
    keys[SDL_SCANCODE_S] = 1;
    bool running = true;

    const long before = allocations;
    for (int frame = 0; frame < 20000; ++frame) {
      frame_rules::apply_key_rules(keys.data(), balls, running);
      frame_rules::update_pass(0.016F + 0.034F * static_cast<float>(frame % 5) / 4.0F, balls);
    }
    during = allocations - before;
  }
  EXPECT_EQ(during, 0);
}

}  // namespace
