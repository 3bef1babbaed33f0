// Costs of input capture on its paths: decoding a batch of 64 evdev records through the key table
// and the modifier state (every key press pays this on the main thread), and the 2-second health
// check over 30 known device nodes (a stat and an access check each, no open()). Each benchmark
// times its baseline in the same run and reports the ratio as the counter "x_baseline"; one
// iteration is a block of rounds, and the per-unit cost is its own counter.
#include "input/EvdevDecoder.hpp"
#include "input/InputService.hpp"
#include "input/LinuxInputPlatform.hpp"
#include "input/evdev/UdevDeviceDirectory.hpp"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace plinkhaven;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Typing "Hello" with Shift and a few repeats: presses, releases, repeats and frame ends.
std::vector<input_event> typingBatch() {
  const uint16_t keys[] = {KEY_H, KEY_E, KEY_L, KEY_L, KEY_O, KEY_SPACE, KEY_K, KEY_ENTER};
  std::vector<input_event> batch;
  const auto push = [&batch](uint16_t type, uint16_t code, int32_t value) {
    if (batch.size() < 64) batch.push_back(input_event{{}, type, code, value});
  };
  push(EV_KEY, KEY_LEFTSHIFT, 1);
  push(EV_SYN, SYN_REPORT, 0);
  while (batch.size() < 64) {
    for (uint16_t key : keys) {
      push(EV_MSC, MSC_SCAN, key);
      push(EV_KEY, key, 1);
      push(EV_SYN, SYN_REPORT, 0);
      push(EV_KEY, key, 2);
      push(EV_SYN, SYN_REPORT, 0);
      push(EV_KEY, key, 0);
      push(EV_SYN, SYN_REPORT, 0);
    }
  }
  return batch;
}

// Runs `work` `rounds` times and returns the seconds it took.
template <typename Work>
double timed(int rounds, Work&& work) {
  const auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_DecodeBatch64(benchmark::State& state) {
  const std::vector<input_event> batch = typingBatch();
  uint64_t sink = 0;
  const InputEvents events{
      [&sink] { ++sink; },
      [&sink](uint16_t code, bool down, uint64_t flags, bool) { sink += code + down + flags; },
      [&sink](bool, int button) { sink += static_cast<uint64_t>(button); }, [] {}};
  ModifierState modifiers;
  EvdevDecoder decoder(modifiers, events);
  const EvdevDecoder::StateQuery noQuery;
  constexpr int kRounds = 1000;
  double decodeTotal = 0;
  double baselineTotal = 0;
  for (auto _ : state) {
    const double decode = timed(kRounds, [&] { decoder.feed(batch, noQuery); });
    // Baseline: reading the same records once, which any decoder must do.
    baselineTotal += timed(kRounds, [&] {
      for (const input_event& e : batch) sink += e.code + static_cast<uint64_t>(e.value);
      benchmark::DoNotOptimize(sink);
    });
    decodeTotal += decode;
    state.SetIterationTime(decode);
  }
  benchmark::DoNotOptimize(sink);
  state.counters["x_baseline"] = decodeTotal / baselineTotal;
  state.counters["ns_per_batch"] = decodeTotal * 1e9 / (static_cast<double>(state.iterations()) * kRounds);
}
BENCHMARK(BM_DecodeBatch64)->UseManualTime()->Unit(benchmark::kNanosecond);

// Thirty FIFOs stand in for the event nodes of a well-equipped desk; they classify once, as nodes
// that send nothing, and are remembered afterwards.
class NodeFarm {
 public:
  NodeFarm() {
    char pattern[] = "/tmp/plinkhaven-input-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return;
    dir_ = pattern;
    for (int i = 0; i < 30; ++i) {
      const std::string path = (dir_ / ("event" + std::to_string(i))).string();
      if (::mkfifo(path.c_str(), 0600) == 0) paths_.push_back(path);
    }
  }
  ~NodeFarm() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  std::function<std::vector<std::string>()> lister() const {
    return [paths = paths_] { return paths; };
  }
  // Baseline: the one stat per node that noticing a replaced device needs.
  double statAll(int rounds) const {
    return timed(rounds, [this] {
      struct stat st {};
      for (const std::string& p : paths_) benchmark::DoNotOptimize(::stat(p.c_str(), &st));
    });
  }

 private:
  fs::path dir_;
  std::vector<std::string> paths_;
};

void BM_DirectoryScan30(benchmark::State& state) {
  const NodeFarm farm;
  UdevDeviceDirectory directory(farm.lister());
  directory.scan();
  constexpr int kRounds = 20;
  double scanTotal = 0;
  double baselineTotal = 0;
  for (auto _ : state) {
    const double scan = timed(kRounds, [&] { benchmark::DoNotOptimize(directory.scan()); });
    baselineTotal += farm.statAll(kRounds);
    scanTotal += scan;
    state.SetIterationTime(scan);
  }
  state.counters["x_baseline"] = scanTotal / baselineTotal;
  state.counters["us_per_scan"] = scanTotal * 1e6 / (static_cast<double>(state.iterations()) * kRounds);
}
BENCHMARK(BM_DirectoryScan30)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One whole health check without access: the preflight scan, no backend, the status report.
void BM_HealthCheck30(benchmark::State& state) {
  const NodeFarm farm;
  InputService service(
      std::make_unique<LinuxInputPlatform>(std::make_unique<UdevDeviceDirectory>(farm.lister()), false),
      nullptr);
  InputHealth last;
  QObject::connect(&service, &InputService::statusPublished, [&last](const InputHealth& h) { last = h; });
  service.checkHealth();
  constexpr int kRounds = 20;
  double checkTotal = 0;
  double baselineTotal = 0;
  for (auto _ : state) {
    const double check = timed(kRounds, [&] { service.checkHealth(); });
    baselineTotal += farm.statAll(kRounds);
    checkTotal += check;
    state.SetIterationTime(check);
  }
  benchmark::DoNotOptimize(last);
  state.counters["x_baseline"] = checkTotal / baselineTotal;
  state.counters["us_per_check"] = checkTotal * 1e6 / (static_cast<double>(state.iterations()) * kRounds);
}
BENCHMARK(BM_HealthCheck30)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
