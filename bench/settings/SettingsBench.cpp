// Costs of the settings model on its hot paths: validation on every commit, copy and comparison in
// the central state, encoding on every save, decoding at launch, the durable save, and the key-map
// lookups the engine makes per key event. Each result is printed with its ratio to a baseline
// measured in the same run.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "settings/AppSettings.hpp"
#include "settings/KeyMap.hpp"
#include "settings/SettingsStore.hpp"

using namespace plinkhaven;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

Uuid numbered(uint32_t n) {
  Uuid id;
  id.bytes[0] = 0x5E;
  for (int i = 0; i < 4; ++i) id.bytes[15 - i] = static_cast<uint8_t>(n >> (8 * i));
  return id;
}

// 20 per-key entries, 6 favourites, 10 custom sounds: a well-used installation.
AppSettings realistic() {
  AppSettings s;
  for (size_t i = 0; i < 20; ++i) {
    s.perKey[perKeyText(KeyMap::all()[i * 3].code)] =
        KeyConfig{.profileID = "topre-classic", .tone = {0.3, 0.6}, .volume = 0.8};
  }
  for (uint32_t i = 0; i < 6; ++i) {
    s.favorites.push_back(
        Favorite{.id = numbered(i), .profileID = "gateron-ink-red", .tone = {0.1 * i, 0.4}, .volume = 0.7});
  }
  for (uint32_t i = 0; i < 10; ++i) {
    s.customSounds.push_back(CustomSound{.id = numbered(100 + i),
                                         .name = "Sound " + std::to_string(i),
                                         .category = i % 2 ? "mouse" : "enter",
                                         .downFile = "press.wav",
                                         .upFile = "release.wav"});
  }
  s.mouseEffect = numbered(101).str();
  return s;
}

// What an 8 MiB file can hold: 116 oddly spelled per-key keys, 50 favourites, 50,000 custom sounds.
AppSettings adversarial() {
  AppSettings s;
  for (const KeySpec& key : KeyMap::all())
    s.perKey["+00" + std::to_string(key.code)] = KeyConfig{.volume = 0.5};
  for (uint32_t i = 0; i < 50; ++i)
    s.favorites.push_back(Favorite{.id = numbered(i % 7), .profileID = "nope"});
  for (uint32_t i = 0; i < 50000; ++i) {
    s.customSounds.push_back(CustomSound{.id = numbered(1000 + i % 40000),
                                         .name = "Imported sound",
                                         .category = i % 3 ? "mouse" : "enter",
                                         .downFile = "press.wav"});
  }
  s.mouseEffect = numbered(1000 + 39999).str();
  return s;
}

std::string fileText(const AppSettings& s) {
  return toJson(s).dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

void BM_SettingsCopy(benchmark::State& state) {
  const AppSettings source = state.range(0) ? adversarial() : realistic();
  for (auto _ : state) {
    AppSettings copy = source;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_SettingsCopy)->Arg(0)->Arg(1);

void BM_SettingsCopyAndCompare(benchmark::State& state) {
  const AppSettings source = realistic();
  for (auto _ : state) {
    AppSettings copy = source;
    benchmark::DoNotOptimize(copy == source);
  }
}
BENCHMARK(BM_SettingsCopyAndCompare);

void BM_ValidateRealistic(benchmark::State& state) {
  AppSettings settings = realistic();
  for (auto _ : state) {
    settings.validate();
    benchmark::DoNotOptimize(settings);
  }
}
BENCHMARK(BM_ValidateRealistic);

// A fresh adversarial copy each time, since validation repairs it; the copy is the baseline.
void BM_ValidateAdversarialWithCopy(benchmark::State& state) {
  const AppSettings source = adversarial();
  for (auto _ : state) {
    AppSettings copy = source;
    copy.validate();
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_ValidateAdversarialWithCopy)->Unit(benchmark::kMillisecond);

void BM_SettingsEncode(benchmark::State& state) {
  const AppSettings settings = state.range(0) ? adversarial() : realistic();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = fileText(settings);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SettingsEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SettingsParseOnly(benchmark::State& state) {
  const std::string text = fileText(state.range(0) ? adversarial() : realistic());
  for (auto _ : state) benchmark::DoNotOptimize(json::parse(text));
}
BENCHMARK(BM_SettingsParseOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The launch path: file read with its bounds and depth guard, merge, strict read and repair.
void BM_SettingsLoad(benchmark::State& state) {
  char pattern[] = "/tmp/settings-bench-load-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  const SettingsStore store(dir);
  store.save(state.range(0) ? adversarial() : realistic());
  state.counters["bytes"] = static_cast<double>(fs::file_size(store.settingsFile()));
  for (auto _ : state) benchmark::DoNotOptimize(store.load());
  fs::remove_all(dir);
}
BENCHMARK(BM_SettingsLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Save end to end on the real disk (the working folder), with p50 and p99 of the single saves.
void BM_SettingsSave(benchmark::State& state) {
  char pattern[] = "settings-bench-save-XXXXXX";
  const fs::path dir = fs::absolute(mkdtemp(pattern));
  const SettingsStore store(dir);
  const AppSettings settings = realistic();
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    store.save(settings);
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count() / 1e6);
    micros.push_back(elapsed.count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  fs::remove_all(dir);
}
BENCHMARK(BM_SettingsSave)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

// Baseline of the lookups: the same loop over all 65,536 codes doing no lookup.
void BM_KeyMapLoopBaseline(benchmark::State& state) {
  for (auto _ : state) {
    for (uint32_t code = 0; code <= 0xFFFF; ++code) benchmark::DoNotOptimize(code);
  }
}
BENCHMARK(BM_KeyMapLoopBaseline)->Unit(benchmark::kMicrosecond);

void BM_KeyMapPosition(benchmark::State& state) {
  for (auto _ : state) {
    for (uint32_t code = 0; code <= 0xFFFF; ++code)
      benchmark::DoNotOptimize(KeyMap::position(static_cast<uint16_t>(code)));
  }
}
BENCHMARK(BM_KeyMapPosition)->Unit(benchmark::kMicrosecond);

void BM_KeyMapCategory(benchmark::State& state) {
  for (auto _ : state) {
    for (uint32_t code = 0; code <= 0xFFFF; ++code)
      benchmark::DoNotOptimize(KeyMap::category(static_cast<uint16_t>(code)));
  }
}
BENCHMARK(BM_KeyMapCategory)->Unit(benchmark::kMicrosecond);

void BM_KeyMapLabel(benchmark::State& state) {
  for (auto _ : state) {
    for (uint32_t code = 0; code <= 0xFFFF; ++code)
      benchmark::DoNotOptimize(KeyMap::label(static_cast<uint16_t>(code)));
  }
}
BENCHMARK(BM_KeyMapLabel)->Unit(benchmark::kMicrosecond);

// Keeps every run's time per iteration so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.iterations > 0)
        nanos_[run.benchmark_name()] = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios() const {
    static const std::pair<const char*, const char*> kPairs[] = {
        {"BM_SettingsCopyAndCompare", "BM_SettingsCopy/0"},
        {"BM_ValidateRealistic", "BM_SettingsCopy/0"},
        {"BM_ValidateAdversarialWithCopy", "BM_SettingsCopy/1"},
        {"BM_SettingsEncode/0", "BM_SettingsParseOnly/0"},
        {"BM_SettingsLoad/0", "BM_SettingsParseOnly/0"},
        {"BM_SettingsEncode/1", "BM_SettingsParseOnly/1"},
        {"BM_SettingsLoad/1", "BM_SettingsParseOnly/1"},
        {"BM_SettingsSave/iterations:200/manual_time", "BM_SettingsEncode/0"},
        {"BM_KeyMapPosition", "BM_KeyMapLoopBaseline"},
        {"BM_KeyMapCategory", "BM_KeyMapLoopBaseline"},
        {"BM_KeyMapLabel", "BM_KeyMapLoopBaseline"},
    };
    std::printf("\n%-46s %14s %10s  baseline\n", "benchmark", "time/iter", "ratio");
    for (const auto& [name, baseline] : kPairs) {
      const auto measured = nanos_.find(name);
      const auto base = nanos_.find(baseline);
      if (measured == nanos_.end() || base == nanos_.end() || base->second <= 0) continue;
      std::printf("%-46s %11.3f us %9.2fx  %s\n", name, measured->second / 1e3,
                  measured->second / base->second, baseline);
    }
  }

 private:
  std::map<std::string, double> nanos_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
