// The frame's rules allocate nothing: built once against each program's rules.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>

#include "ek_game.h"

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

TEST(NoAllocation, ThousandsOfFramesOfKeysAndUpdatesAllocateNothing) {
  // The swarm's lines would go to the console; nothing needs them here.
  std::cout.setstate(std::ios::badbit);
  std::vector<ball> balls;
  populate(balls);
  std::array<Uint8, SDL_NUM_SCANCODES> keys{};
  keys[SDL_SCANCODE_D] = 1;
  keys[SDL_SCANCODE_S] = 1;
  bool running = true;

  const long before = allocations;
  for (int frame = 0; frame < 20000; ++frame) {
    apply_key_rules(keys.data(), balls, running);
    update_pass(0.016F + 0.034F * static_cast<float>(frame % 5) / 4.0F, balls);
  }
  const long during = allocations - before;
  std::cout.clear();
  EXPECT_EQ(during, 0);
  EXPECT_GE(balls.size(), 2U);
}

}  // namespace
