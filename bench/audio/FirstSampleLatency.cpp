// Enqueue to first rendered sample: the real engine, with its own queues, renders through the HRTF graph
// into a NullSink whose renderer is wrapped so that every period is logged with the time it began
// and the frame of its first audible sample. A key's delay is that period's start + frame / 48 kHz
// − the key's stamp, taken just before playKey(). Keys come 50 ms apart on a tone-cache hit, on a
// miss (the tone changes before every key) and while 120 s custom sounds decode on the preparation
// queue; then single keys after the idle pause.
//
// Baseline of the same run: for each key, the start of the first period after its stamp — the
// delay an engine taking no time would show. The difference is the engine's own share.
// Not run in CI: `build/bench/engine_first_sample [keys per condition]` (default 800: under 3 minutes).
#include "AudioFixtures.hpp"
#include "Onsets.hpp"
#include "audio/AudioService.hpp"
#include "audio/NullSink.hpp"
#include "audio/RenderThread.hpp"
#include "audio/hrtf/HrtfGraph.hpp"
#include "common/Clock.hpp"
#include "common/MainLoop.hpp"
#include "settings/AppSettings.hpp"
#include "shell/modes/OriginalFolder.hpp"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace plinkhaven;

namespace fs = std::filesystem;

namespace {

constexpr double kGapSeconds = 0.05;
constexpr double kPeriodMs = 1000.0 * RenderThread::kPeriodFrames / RenderThread::kSampleRate;
constexpr int kWarmUpKeys = 40;  // fills the tone cache with every variant of the key
constexpr int kIdleRounds = 5;
constexpr int kCustomSounds = 4;  // at 23 MB each more than the custom cache holds: every request decodes

// Every period rendered: when it began and the frame of its first audible sample (-1: silent).
// Fixed capacity; the render thread appends without allocating, and readers see what it published.
class PeriodLog {
 public:
  explicit PeriodLog(size_t capacity) : starts_(capacity), onsets_(capacity) {}

  void add(double start, int onset) noexcept {
    const size_t n = count_.load(std::memory_order_relaxed);
    if (n == starts_.size()) return;
    starts_[n] = start;
    onsets_[n] = onset;
    count_.store(n + 1, std::memory_order_release);
  }
  size_t count() const { return count_.load(std::memory_order_acquire); }
  double start(size_t i) const { return starts_[i]; }
  int onset(size_t i) const { return onsets_[i]; }
  /// The first period that began at or after `time`; count() when none did yet.
  size_t firstFrom(double time) const {
    const auto end = starts_.begin() + static_cast<std::ptrdiff_t>(count());
    return static_cast<size_t>(std::lower_bound(starts_.begin(), end, time) - starts_.begin());
  }

 private:
  std::vector<double> starts_;
  std::vector<int> onsets_;
  std::atomic<size_t> count_{0};
};

// A NullSink that logs each period between the graph's rendering and the hand-over.
class LoggedNullSink final : public Sink, private SinkRenderer {
 public:
  explicit LoggedNullSink(PeriodLog& log) : log_(log) {}
  // The render thread calls back into this object: it ends before the object comes apart.
  ~LoggedNullSink() override { sink_.stop(); }

  int route(const std::string& uid, RouteMode mode) override { return sink_.route(uid, mode); }
  std::error_code start(SinkRenderer& renderer, std::function<void()> changed) override {
    renderer_.store(&renderer, std::memory_order_release);
    return sink_.start(*this, std::move(changed));
  }
  void pause() override { sink_.pause(); }
  void stop() override { sink_.stop(); }
  bool isRunning() const override { return sink_.isRunning(); }

 private:
  void renderPeriod(float* interleaved, int frames) noexcept override {
    const double start = monotonicSeconds();
    renderer_.load(std::memory_order_acquire)->renderPeriod(interleaved, frames);
    int onset = -1;
    for (int i = 0; i < frames && onset < 0; ++i) {
      if (std::fabs(interleaved[2 * i]) > kOnsetThreshold ||
          std::fabs(interleaved[2 * i + 1]) > kOnsetThreshold) {
        onset = i;
      }
    }
    log_.add(start, onset);
  }
  void renderingEnds() noexcept override { renderer_.load(std::memory_order_acquire)->renderingEnds(); }

  PeriodLog& log_;
  std::atomic<SinkRenderer*> renderer_{nullptr};
  NullSink sink_;
};

struct Delays {
  std::vector<double> ms;       ///< stamp to first rendered sample
  std::vector<double> floorMs;  ///< stamp to the start of the next period
  std::vector<double> ownMs;    ///< the difference, per key
  size_t missing = 0;
};

// Each key's sound is the first audible period that began after its stamp and before the next
// key's (the clicks last 20 ms of the 50 ms between keys, so the earlier one has faded).
Delays delays(const PeriodLog& log, const std::vector<double>& stamps) {
  Delays d;
  for (size_t k = 0; k < stamps.size(); ++k) {
    const double until = k + 1 < stamps.size() ? stamps[k + 1] : stamps[k] + kGapSeconds;
    size_t i = log.firstFrom(stamps[k]);
    if (i == log.count()) {
      ++d.missing;
      continue;
    }
    const double floorMs = (log.start(i) - stamps[k]) * 1000;
    while (i < log.count() && log.start(i) < until && log.onset(i) < 0) ++i;
    if (i == log.count() || log.start(i) >= until) {
      ++d.missing;
      continue;
    }
    const double ms = (log.start(i) + log.onset(i) / double{RenderThread::kSampleRate} - stamps[k]) * 1000;
    d.ms.push_back(ms);
    d.floorMs.push_back(floorMs);
    d.ownMs.push_back(ms - floorMs);
  }
  return d;
}

void waitUntil(MainLoop& main, double time) {
  const double left = time - monotonicSeconds();
  if (left > 0) main.runFor(left);
}

// Keys 50 ms apart, each at another phase of the render period; `between(k)` runs halfway to key
// k. The warm-up keys (k < 0) are not timed. Returns the stamps of the timed keys.
std::vector<double> type(AudioService& engine, MainLoop& main, int keys,
                         const std::function<void(int)>& between) {
  std::vector<double> stamps;
  double next = monotonicSeconds() + kGapSeconds;
  for (int k = -kWarmUpKeys; k < keys; ++k) {
    waitUntil(main, next - kGapSeconds / 2);
    between(k);
    waitUntil(main, next + 1e-6 * ((k + kWarmUpKeys) * 317 % 2667));
    const double stamp = monotonicSeconds();
    engine.playKey(KeyPress::typed(0, KeyAction::Down));
    if (k >= 0) stamps.push_back(stamp);
    next += kGapSeconds;
  }
  waitUntil(main, next);
  return stamps;
}

std::string loadAverage() {
  std::string text;
  std::getline(std::ifstream("/proc/loadavg"), text);
  return text.substr(0, text.find(' ', text.find(' ', text.find(' ') + 1) + 1));
}

void printRow(const char* name, const Delays& d, int keys) {
  const Figures f = figures(d.ms), base = figures(d.floorMs), own = figures(d.ownMs);
  // A key whose engine work outlasted the wait for the next period sounds one period later.
  const auto late =
      std::count_if(d.ownMs.begin(), d.ownMs.end(), [](double ms) { return ms > kPeriodMs / 2; });
  std::printf("%-14s %4zu/%-4d %6.2f %6.2f %6.2f | %6.2f %6.2f | %5.2f x %5.2f x | %6.3f %6.3f %5td\n", name,
              f.found, keys, f.median, f.p99, f.worst, base.median, base.p99, f.median / base.median,
              f.p99 / base.p99, own.median, own.p99, late);
}

const char* verdict(bool ok) { return ok ? "ok" : "OVER"; }

}  // namespace

int main(int argc, char** argv) {
  const int keys = argc > 1 ? std::max(1, std::atoi(argv[1])) : 800;
  const fs::path root = originalFolder();
  if (!fs::is_directory(root / "Sounds")) {
    std::printf("skipped: no sound library at %s (build the sound_library target)\n", root.c_str());
    return 0;
  }
  const std::string loadBefore = loadAverage();
  fixtures::TempDir custom;
  fixtures::writeSound(custom / "long-1.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, 120 * 44100,
                       [](int64_t frame, int channel) { return fixtures::sine(frame, channel, 44100); });
  if (!fs::exists(custom / "long-1.flac")) return 1;
  for (int i = 2; i <= kCustomSounds; ++i) {
    fs::create_hard_link(custom / "long-1.flac", custom / ("long-" + std::to_string(i) + ".flac"));
  }

  MainLoop main;
  SystemClock clock;
  const double seconds = 3 * (keys + kWarmUpKeys) * kGapSeconds + kIdleRounds * 10 + 60;
  PeriodLog log(static_cast<size_t>(seconds * RenderThread::kSampleRate / RenderThread::kPeriodFrames));
  std::atomic<bool> ready{false};
  std::atomic<int> decoding{0}, decodes{0};
  std::atomic<int64_t> decodeMicros{0};
  AudioService::Options options;
  options.root = root;
  options.customDirectory = custom.path();
  options.main = &main;
  options.clock = &clock;
  options.onReady = [&](int64_t) { ready = true; };
  options.onError = [](const std::string& text) { std::printf("engine: %s\n", text.c_str()); };
  options.graphs = HrtfGraph::factory([&] { return std::make_unique<LoggedNullSink>(log); });
  // Everything is really decoded; the library's recordings keep their length (and so the cost of
  // shaping them) but sound as a click, whose onset is its first sample.
  options.decode = [&](const fs::path& file) -> Result<PcmPtr, AudioError> {
    if (file.parent_path() != custom.path()) {
      auto decoded = AudioService::decode(file);
      if (!decoded) return decoded;
      return click(decoded.value()->length);
    }
    ++decoding;
    const double begin = monotonicSeconds();
    auto decoded = AudioService::decode(file);
    decodeMicros += static_cast<int64_t>((monotonicSeconds() - begin) * 1e6);
    ++decodes;
    --decoding;
    return decoded;
  };

  AudioService engine(std::move(options));
  AppSettings settings;
  settings.keyboardTone = Tone{0.3, 0.6};
  for (int i = 1; i <= kCustomSounds; ++i) {
    const std::string name = "long-" + std::to_string(i) + ".flac";
    settings.customSounds.push_back(CustomSound{Uuid::random(), name, "enter", name, std::nullopt});
  }
  engine.update(settings);
  while (!ready) main.runFor(0.01);

  const Delays hit = delays(log, type(engine, main, keys, [](int) {}));

  const Delays miss =
      delays(log, type(engine, main, keys, [&](int k) {
               settings.keyboardTone = (k + kWarmUpKeys) % 2 == 0 ? Tone{0.6, 0.3} : Tone{0.3, 0.6};
               engine.update(settings);
             }));

  settings.keyboardTone = Tone{0.3, 0.6};
  const double decodeBegin = monotonicSeconds();
  const int decodesBefore = decodes;
  const int64_t microsBefore = decodeMicros;
  const Delays duringDecode =
      delays(log, type(engine, main, keys, [&](int k) {
               settings.enterEffect =
                   settings.customSounds[static_cast<size_t>(k + kWarmUpKeys) % kCustomSounds].id.str();
               engine.update(settings);
             }));
  const double decodeSpan = monotonicSeconds() - decodeBegin;
  const int decodesDuring = decodes - decodesBefore;
  const double decodeBusy = static_cast<double>(decodeMicros - microsBefore) * 1e-6;

  // After the idle pause (no period for 50 ms), one key at a time.
  while (decoding > 0) main.runFor(0.05);
  std::vector<double> idleStamps;
  for (int round = 0; round < kIdleRounds; ++round) {
    const double giveUp = monotonicSeconds() + 15;
    size_t seen = 0;
    do {
      seen = log.count();
      main.runFor(0.05);
    } while (log.count() != seen && monotonicSeconds() < giveUp);
    if (log.count() != seen) {
      std::printf("the engine never fell idle\n");
      break;
    }
    main.runFor(0.2 + 0.1 * round);
    idleStamps.push_back(monotonicSeconds());
    engine.playKey(KeyPress::typed(0, KeyAction::Down));
  }
  main.runFor(0.2);
  const Delays idle = delays(log, idleStamps);

  std::printf("%d keys per condition, %.0f ms apart; %d-frame periods (%.2f ms); %u cores, load %s -> %s\n",
              keys, kGapSeconds * 1000, RenderThread::kPeriodFrames, kPeriodMs,
              std::thread::hardware_concurrency(), loadBefore.c_str(), loadAverage().c_str());
  std::printf("%-14s %9s %6s %6s %6s | %13s | %17s | %13s %5s\n", "ms", "found", "p50", "p99", "worst",
              "floor p50 p99", "p50, p99 x floor", "own p50 p99", "late");
  printRow("tone hit", hit, keys);
  printRow("tone miss", miss, keys);
  printRow("during decode", duringDecode, keys);
  std::printf("decodes: %d of 120 s during the condition, %.2f s each, preparation queue busy %.0f %%\n",
              decodesDuring, decodesDuring > 0 ? decodeBusy / decodesDuring : 0.0,
              100 * decodeBusy / decodeSpan);

  const Figures h = figures(hit.ms), m = figures(miss.ms), dd = figures(duringDecode.ms),
                i = figures(idle.ms);
  std::printf("hit:    p50 %.2f ms (<= 4) %s, p99 %.2f ms (<= 7) %s\n", h.median, verdict(h.median <= 4),
              h.p99, verdict(h.p99 <= 7));
  std::printf("miss:   %+.3f ms at p50, %+.3f ms at p99 over hit (<= +0.2) %s\n", m.median - h.median,
              m.p99 - h.p99, verdict(m.median - h.median <= 0.2 && m.p99 - h.p99 <= 0.2));
  std::printf("decode: %+.3f ms at p99 over hit (<= +1) %s\n", dd.p99 - h.p99, verdict(dd.p99 - h.p99 <= 1));
  std::printf("idle:   %zu/%d keys, p50 %.2f ms, worst %.2f ms (<= hit p99 + 1 period = %.2f) %s\n", i.found,
              kIdleRounds, i.median, i.worst, h.p99 + kPeriodMs,
              verdict(i.found > 0 && i.worst <= h.p99 + kPeriodMs));
  const size_t missing = hit.missing + miss.missing + duringDecode.missing + idle.missing;
  if (missing > 0) std::printf("keys without a rendered onset: %zu\n", missing);
  return 0;
}
