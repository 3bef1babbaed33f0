// The engine's hot paths, each printed as a ratio to a baseline of the same run:
// - one render period of 0, 1, 10 and 40 HRTF voices, against a plain stereo mix of 40 buffers
//   (the least any mixer does), with the period's real-time budget alongside;
// - a key press on the engine queue (tone cache hit and miss), against an empty job on the same queue;
// - loading a bank of 2,299 short recordings (construction to ready), against reading their bytes.
#include "EngineFixture.hpp"
#include "audio/ManualSink.hpp"
#include "audio/RenderThread.hpp"
#include "audio/hrtf/HrtfGraph.hpp"
#include "common/Clock.hpp"
#include "common/MainLoop.hpp"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace plinkhaven;

namespace {

constexpr int kVoices = 40;
constexpr int kFrames = RenderThread::kPeriodFrames;
constexpr int64_t kToneFrames = 48000 * 20;
constexpr int64_t kPeriodsPerTone = kToneFrames / kFrames - 10;

PcmPtr longTone(int index) {
  constexpr int64_t frames = kToneFrames;
  auto pcm = std::make_shared<Pcm>(Pcm::withCapacity(frames, frames));
  for (int64_t i = 0; i < frames; ++i) {
    pcm->samples[static_cast<size_t>(i)] =
        0.02f * static_cast<float>(std::sin(0.01 * (index + 1) * static_cast<double>(i)));
  }
  return pcm;
}

const std::vector<PcmPtr>& tones() {
  static const std::vector<PcmPtr> all = [] {
    std::vector<PcmPtr> v;
    for (int i = 0; i < kVoices; ++i) v.push_back(longTone(i));
    return v;
  }();
  return all;
}

// Baseline: 40 mono buffers mixed into stereo with a gain per side.
void BM_PlainMixBaseline(benchmark::State& state) {
  tones();  // made before the clock runs
  std::vector<float> out(kFrames * 2);
  int64_t position = 0;
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (int v = 0; v < kVoices; ++v) {
      const float* in = tones()[static_cast<size_t>(v)]->samples.data() + position;
      const float left = 0.5f + 0.01f * static_cast<float>(v), right = 1 - left;
      for (int i = 0; i < kFrames; ++i) {
        out[static_cast<size_t>(2 * i)] += in[i] * left;
        out[static_cast<size_t>(2 * i + 1)] += in[i] * right;
      }
    }
    position = (position + kFrames) % (48000 * 10);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["budget_us"] = 1e6 * kFrames / 48000.0;
}

// One period with the given number of voices placed around the listener; with none, the period
// is the fill with zeros the sink gets while nobody types.
template <typename Graph>
void BM_RenderPeriod(benchmark::State& state) {
  auto sink = std::make_unique<ManualSink>();
  ManualSink* manual = sink.get();
  Graph graph(GraphConfig{}, {}, std::move(sink));
  if (graph.start()) {
    state.SkipWithError("the graph does not start");
    return;
  }
  const auto voices = static_cast<int>(state.range(0));
  const auto startAll = [&] {
    for (int v = 0; v < voices; ++v) {
      const float angle = static_cast<float>(v) * 0.157f;
      graph.setVoice(v, 0.65f, {1.2f * std::sin(angle), 0, -1.2f * std::cos(angle)}, Rendering::HRTF);
      graph.schedule(v, tones()[static_cast<size_t>(v)], static_cast<uint64_t>(v + 1));
      graph.play(v);
    }
  };
  startAll();
  int64_t periods = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(manual->pump(kFrames).data());
    if (++periods % kPeriodsPerTone == 0) {  // the voices start again before their tones end
      state.PauseTiming();
      startAll();
      state.ResumeTiming();
    }
  }
  state.counters["budget_us"] = 1e6 * kFrames / 48000.0;
}

// Baseline: an empty job through the same manual queue.
void BM_QueueJobBaseline(benchmark::State& state) {
  FakeClock clock;
  ManualQueue queue(clock);
  for (auto _ : state) {
    queue.async([] {});
    queue.runUntilIdle();
  }
}

// A live key press from the call to the voice scheduled: a cache hit, or with range 1 a new tone
// every time (a miss: the recording is shaped first).
void BM_KeyPress(benchmark::State& state) {
  EngineFixture f;
  AppSettings s;
  s.keyboardTone = Tone{0.3, 0.6};
  f.apply(s);
  int64_t n = 0;
  for (auto _ : state) {
    if (state.range(0) != 0) {
      state.PauseTiming();
      s.keyboardTone.x = 0.2 + 0.5 * static_cast<double>(++n % 1000) / 1000;
      f.apply(s);
      state.ResumeTiming();
    }
    f.engine().playKey(KeyPress::typed(0, KeyAction::Down));
    f.queue->runUntilIdle();
  }
}

// The size of the generated library: 0.15 s recordings at 44.1 kHz, so each is resampled.
const std::filesystem::path& bankFolder() {
  static const std::filesystem::path folder = [] {
    const auto root = std::filesystem::temp_directory_path() / "plinkhaven-bench-bank";
    std::filesystem::remove_all(root);
    std::vector<short> samples(6615);
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<short>(8000 * std::sin(0.3 * static_cast<double>(i)));
    for (int n = 0; n < 2299; ++n) {
      const auto dir = root / "Sounds" / ("profile-" + std::to_string(n % 22));
      std::filesystem::create_directories(dir);
      SF_INFO info{};
      info.samplerate = 44100;
      info.channels = 1;
      info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
      SNDFILE* file = sf_open((dir / ("alpha_down_" + std::to_string(n) + ".wav")).c_str(), SFM_WRITE, &info);
      sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
      sf_close(file);
    }
    return root;
  }();
  return folder;
}

// Baseline: every file of the bank read whole.
void BM_BankReadBaseline(benchmark::State& state) {
  const auto& root = bankFolder();
  for (auto _ : state) {
    size_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::vector<char> data(entry.file_size());
      in.read(data.data(), static_cast<std::streamsize>(data.size()));
      bytes += data.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}

// Construction to the ready callback, with the real queues and decoder and the fake graph.
void BM_BankLoad(benchmark::State& state) {
  const auto& root = bankFolder();
  for (auto _ : state) {
    MainLoop main;
    SystemClock clock;
    FakeGraphs graphs;
    std::atomic<int64_t> count{-1};
    AudioService::Options options;
    options.root = root;
    options.main = &main;
    options.clock = &clock;
    options.graphs = graphs.factory();
    options.onReady = [&](int64_t n) { count = n; };
    AudioService engine(std::move(options));
    while (count.load() < 0) main.runFor(0.005);
    state.counters["recordings"] = static_cast<double>(count.load());
  }
}

// What the first key of a profile not decoded yet pays on top of a key press: its recording decoded.
void BM_DecodeOneRecording(benchmark::State& state) {
  const auto file = bankFolder() / "Sounds" / "profile-0" / "alpha_down_0.wav";
  for (auto _ : state) benchmark::DoNotOptimize(AudioService::decode(file));
}

}  // namespace

BENCHMARK(BM_DecodeOneRecording);
BENCHMARK(BM_BankReadBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BankLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PlainMixBaseline);
BENCHMARK_TEMPLATE(BM_RenderPeriod, HrtfGraph)->Arg(0)->Arg(1)->Arg(10)->Arg(40)->ArgName("voices");
BENCHMARK(BM_QueueJobBaseline);
BENCHMARK(BM_KeyPress)->Arg(0)->Arg(1)->ArgName("toneMiss");

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Ratios against the baselines are printed after the runs by a reporter of our own.
  struct RatioReporter : benchmark::ConsoleReporter {
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
      ConsoleReporter::ReportRuns(runs);
      for (const Run& run : runs) {
        times[run.benchmark_name()] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto ratio = [&](const char* name, const char* baseline) {
    if (reporter.times.count(name) != 0 && reporter.times.count(baseline) != 0) {
      std::printf("%-28s %8.2f x %s\n", name, reporter.times[name] / reporter.times[baseline], baseline);
    }
  };
  for (const char* voices : {"0", "1", "10", "40"}) {
    const std::string ours = std::string("BM_RenderPeriod<HrtfGraph>/voices:") + voices;
    ratio(ours.c_str(), "BM_PlainMixBaseline");
  }
  ratio("BM_KeyPress/toneMiss:0", "BM_QueueJobBaseline");
  ratio("BM_KeyPress/toneMiss:1", "BM_QueueJobBaseline");
  ratio("BM_BankLoad/iterations:3/real_time", "BM_BankReadBaseline");
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / "plinkhaven-bench-bank", ignored);
  if (const auto forty = reporter.times.find("BM_RenderPeriod<HrtfGraph>/voices:40");
      forty != reporter.times.end()) {
    std::printf("render period of 40 HRTF voices: %.1f %% of its %d-frame real-time budget\n",
                100 * forty->second / (static_cast<double>(kFrames) / 48000.0), kFrames);
  }
  return 0;
}
