// Costs of the central state on its hot paths, each printed with its ratio to a baseline of the
// same run: a typed key from handle() to the engine's queue (and the allocations it makes), and one
// settings commit per slider step against the plain copy, validation and comparison it must do.
#include "RatioReporter.hpp"
#include "app/AppState.hpp"
#include "audio/DeviceBackend.hpp"
#include "audio/IAudioService.hpp"
#include "common/ManualQueue.hpp"
#include "input/FakeInputBackend.hpp"
#include "input/InputService.hpp"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

using namespace plinkhaven;

namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

/// An engine that only counts what it is asked.
class CountingAudio final : public IAudioService {
 public:
  void update(const AppSettings&) override { ++calls; }
  void stop() override {}
  void suspend(std::function<void()>) override {}
  void recover() override {}
  void playKey(const KeyPress&) override { ++calls; }
  void playMouse(const MouseClick&) override {}
  void feedback(FeedbackSound) override {}
  void setHead(float, float, float) override {}
  void previewEffect(EffectCategory, const std::string&) override {}
  void cancelEffectPreview() override {}
  void previewFarSideThump() override {}
  void diagnostics(std::function<void(const DiagnosticsSnapshot&)>) override {}
  uint64_t calls = 0;
};

struct Fixture {
  Fixture() {
    AppStateServices services;
    services.makeAudio = [](auto&&...) { return std::make_unique<CountingAudio>(); };
    services.input = std::make_unique<InputService>(std::make_unique<FakeInputPlatform>(), nullptr);
    services.devices = std::make_unique<NullDevices>();
    services.makeMotion = [] { return std::make_unique<NullHeadMotionSource>(); };
    services.importQueue = std::make_unique<ManualQueue>(clock);
    services.main = &main;
    services.clock = &clock;
    const auto folder = std::filesystem::temp_directory_path() / "plinkhaven-bench-state";
    state =
        std::make_unique<AppState>(folder / "Original", SettingsStore(folder), false, std::move(services));
  }
  FakeClock clock;
  ManualQueue main{clock};
  std::unique_ptr<AppState> state;
};

Fixture& fixture() {
  static Fixture made;
  return made;
}

void BM_EnqueueBaseline(benchmark::State& s) {
  IAudioService& audio = fixture().state->audio();
  for (auto _ : s) {
    audio.playKey(KeyPress::typed(0, KeyAction::Down));
    audio.playKey(KeyPress::typed(0, KeyAction::Up));
  }
}
BENCHMARK(BM_EnqueueBaseline);

void BM_HandleKeyDownAndUp(benchmark::State& s) {
  AppState& state = *fixture().state;
  uint16_t code = 0;
  state.handle(KeyEvent::press(code));  // the first press may size the activity's buffers
  state.handle(KeyEvent::release(code));
  const std::size_t before = allocations.load();
  for (auto _ : s) {
    code = static_cast<uint16_t>((code + 1) % 50);
    state.handle(KeyEvent::press(code));
    state.handle(KeyEvent::release(code));
  }
  s.counters["allocations/key"] = static_cast<double>(allocations.load() - before) /
                                  static_cast<double>(std::max<int64_t>(1, s.iterations()));
}
BENCHMARK(BM_HandleKeyDownAndUp);

void BM_CopyValidateCompareBaseline(benchmark::State& s) {
  AppSettings current;
  double volume = 0.5;
  for (auto _ : s) {
    AppSettings next = current;
    next.volume = volume = volume > 0.9 ? 0.1 : volume + 0.01;
    next.validate();
    benchmark::DoNotOptimize(next == current);
    current = std::move(next);
  }
}
BENCHMARK(BM_CopyValidateCompareBaseline);

void BM_CommitSliderStep(benchmark::State& s) {
  AppState& state = *fixture().state;
  double volume = 0.5;
  for (auto _ : s) {
    volume = volume > 0.9 ? 0.1 : volume + 0.01;
    state.updateSettings([volume](AppSettings& settings) { settings.volume = volume; });
  }
}
BENCHMARK(BM_CommitSliderStep);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  plinkhaven::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios({{"BM_HandleKeyDownAndUp", "BM_EnqueueBaseline"},
                        {"BM_CommitSliderStep", "BM_CopyValidateCompareBaseline"}});
  fixture().state.reset();
  benchmark::Shutdown();
  return 0;
}
