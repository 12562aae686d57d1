// The draws rand() gives after srand(seed), so expected values come from the same generator.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <vector>

inline std::vector<int> draws_after(unsigned seed, int n) {
  std::srand(seed);
  std::vector<int> draws;
  draws.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    draws.push_back(std::rand());
  }
  return draws;
}
