// Tone shaping of a key sound and of a two-minute sound, a tone-cache hit, and decoding a two-minute
// CD-quality stereo WAV, each printed as a ratio to a baseline measured in the same run.
#include "audio/PCMCache.hpp"
#include "audio/ToneDSP.hpp"
#include "audio/decode/AudioDecoder.hpp"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

using namespace plinkhaven;

namespace fs = std::filesystem;

namespace {

constexpr int64_t kKeyFrames = 7'200;       // 0.15 s
constexpr int64_t kLongFrames = 5'760'000;  // 120 s

PcmPtr noise(int64_t frames) {
  std::mt19937 random(1);
  std::uniform_real_distribution<float> sample(-0.8F, 0.8F);
  auto pcm = std::make_shared<Pcm>(Pcm::withCapacity(frames, frames));
  for (auto& value : pcm->samples) {
    value = sample(random);
  }
  return pcm;
}

const PcmPtr& source(int64_t frames) {
  static const PcmPtr key = noise(kKeyFrames);
  static const PcmPtr longSound = noise(kLongFrames);
  return frames == kKeyFrames ? key : longSound;
}

// Baseline: a new buffer of the same length, copied.
void BM_CopyBaseline(benchmark::State& state) {
  const PcmPtr& in = source(state.range(0));
  for (auto _ : state) {
    auto out = std::make_shared<Pcm>(Pcm::withCapacity(in->length, in->length));
    std::copy(in->samples.begin(), in->samples.end(), out->samples.begin());
    benchmark::DoNotOptimize(out->samples.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ToneRender(benchmark::State& state) {
  const PcmPtr& in = source(state.range(0));
  const Tone tone = state.range(1) == 0 ? Tone{0.2, 0.7} : Tone{0.9, 0.3};
  for (auto _ : state) {
    PcmPtr out = ToneDSP::render(in, tone);
    benchmark::DoNotOptimize(out->samples.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

const std::string kKey =
    ToneDSP::cacheKey("/usr/share/plinkhaven/Original/Sounds/some-profile/alpha_down_3.wav", {0.2, 0.7});

// Baseline: the same key found in a plain hash map.
void BM_MapLookupBaseline(benchmark::State& state) {
  std::unordered_map<std::string, PcmPtr> map;
  for (int i = 0; i < 255; ++i) {
    map.emplace(kKey + std::to_string(i), source(kKeyFrames));
  }
  map.emplace(kKey, source(kKeyFrames));
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.find(kKey)->second.get());
  }
}

void BM_CacheHit(benchmark::State& state) {
  PCMCache cache;
  for (int i = 0; i < 255; ++i) {
    cache.insert(std::make_shared<const Pcm>(Pcm{100, 100, {}}), kKey + std::to_string(i));
  }
  cache.insert(source(kKeyFrames), kKey);
  for (auto _ : state) {
    // Key formation is part of every lookup the engine makes.
    PcmPtr hit = cache.value(
        ToneDSP::cacheKey("/usr/share/plinkhaven/Original/Sounds/some-profile/alpha_down_3.wav", {0.2, 0.7}));
    benchmark::DoNotOptimize(hit.get());
  }
}

fs::path longWav() {
  static const fs::path file = [] {
    const fs::path path = fs::temp_directory_path() / "plinkhaven-bench-120s.wav";
    SF_INFO info{};
    info.samplerate = 44'100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sound = sf_open(path.c_str(), SFM_WRITE, &info);
    std::vector<float> chunk(2 * 44'100);
    for (int second = 0; second < 120; ++second) {
      for (size_t i = 0; i < chunk.size(); ++i) {
        chunk[i] = static_cast<float>(0.5 * std::sin(0.0627 * static_cast<double>(i + second)));
      }
      sf_writef_float(sound, chunk.data(), 44'100);
    }
    sf_close(sound);
    return path;
  }();
  return file;
}

// Baseline: the file's bytes read into memory.
void BM_ReadBaseline(benchmark::State& state) {
  const fs::path file = longWav();
  for (auto _ : state) {
    std::vector<char> bytes(fs::file_size(file));
    std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
}

void BM_Decode(benchmark::State& state) {
  const fs::path file = longWav();
  for (auto _ : state) {
    auto pcm = AudioDecoder::decode(file);
    if (!pcm) {
      state.SkipWithError(pcm.error().description().c_str());
      break;
    }
    benchmark::DoNotOptimize(pcm.value().get());
  }
}

BENCHMARK(BM_CopyBaseline)->Arg(kKeyFrames)->Arg(kLongFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToneRender)
    ->Args({kKeyFrames, 0})
    ->Args({kKeyFrames, 1})
    ->Args({kLongFrames, 0})
    ->Args({kLongFrames, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapLookupBaseline);
BENCHMARK(BM_CacheHit);
BENCHMARK(BM_ReadBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);

/// Keeps every run's time per iteration (in nanoseconds) by name, as well as printing it.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime() * unitToNanoseconds(run.time_unit);
    }
  }
  static double unitToNanoseconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond:
        return 1e9;
      case benchmark::kMillisecond:
        return 1e6;
      case benchmark::kMicrosecond:
        return 1e3;
      case benchmark::kNanosecond:
        break;
    }
    return 1;
  }
  std::map<std::string, double> nanoseconds;
};

void printRatio(const CollectingReporter& reporter, const std::string& name, const std::string& baseline,
                double budgetNanoseconds) {
  const auto run = reporter.nanoseconds.find(name);
  const auto base = reporter.nanoseconds.find(baseline);
  if (run == reporter.nanoseconds.end() || base == reporter.nanoseconds.end()) {
    return;
  }
  std::printf("%-34s %12.1f us  %6.2fx %-28s budget %10.1f us  %s\n", name.c_str(), run->second / 1e3,
              run->second / base->second, ("of " + baseline).c_str(), budgetNanoseconds / 1e3,
              run->second <= budgetNanoseconds ? "within" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios against the baselines of this run:\n");
  for (const char* tone : {"0", "1"}) {
    printRatio(reporter, std::string("BM_ToneRender/7200/") + tone, "BM_CopyBaseline/7200", 50e3);
    printRatio(reporter, std::string("BM_ToneRender/5760000/") + tone, "BM_CopyBaseline/5760000", 40e6);
  }
  printRatio(reporter, "BM_CacheHit", "BM_MapLookupBaseline", 1e3);
  printRatio(reporter, "BM_Decode", "BM_ReadBaseline", 400e6);
  std::error_code ignored;
  fs::remove(fs::temp_directory_path() / "plinkhaven-bench-120s.wav", ignored);
  benchmark::Shutdown();
  return 0;
}
