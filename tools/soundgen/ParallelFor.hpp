// Runs a job for every index on a few threads (the caller's among them) and returns when all are
// done. Jobs must not throw; each index runs exactly once.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace soundgen {

template <typename Job>
void parallelFor(size_t count, unsigned threads, const Job& job) {
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < count; i = next++) job(i);
  };
  std::vector<std::jthread> pool;
  for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(work);
  work();
}

}  // namespace soundgen
