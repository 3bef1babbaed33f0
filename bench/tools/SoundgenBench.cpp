// Cost of generating the whole sound library, which the build does on every change of the
// generator (budget: 10 s). The threaded run is printed as a ratio to a one-thread run and to the
// budget, both measured in the same run.
#include "soundgen/LibraryGenerator.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr uint64_t kSeed = 20240501;
constexpr double kBudgetSeconds = 10.0;

double generateSeconds(const fs::path& dir, unsigned threads) {
  const auto start = std::chrono::steady_clock::now();
  soundgen::LibraryGenerator::generate(dir, kSeed, threads);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_GenerateLibrary(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("soundgen-bench-" + std::to_string(::getpid()));
  const double serial = generateSeconds(dir, 1);
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  double total = 0;
  for (auto _ : state) {
    const double seconds = generateSeconds(dir, threads);
    state.SetIterationTime(seconds);
    total += seconds;
  }
  const double perRun = total / static_cast<double>(state.iterations());
  state.counters["threads"] = threads;
  state.counters["ratio_to_one_thread"] = perRun / serial;
  state.counters["ratio_to_budget"] = perRun / kBudgetSeconds;
  fs::remove_all(dir);
}
BENCHMARK(BM_GenerateLibrary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
