// What held voices cost the process: 0, 1, 10 and 40 voices sounding without pause on the HRTF
// graph, rendered in real time by a NullSink's render thread, each for a few seconds. Prints the
// share of one core the process used (user + system time over wall time) for each count, and each
// count's ratio to one voice. Baseline of the same run: no voice, where nothing is rendered.
// Not run in CI: `build/bench/voice_load [seconds per count]` (default 5).
#include "audio/NullSink.hpp"
#include "audio/hrtf/HrtfGraph.hpp"

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

using namespace plinkhaven;

namespace {

constexpr int64_t kToneFrames = 48000 * 3;

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

PcmPtr tone(int index) {
  auto pcm = std::make_shared<Pcm>(Pcm::withCapacity(kToneFrames, kToneFrames));
  for (int64_t i = 0; i < kToneFrames; ++i) {
    pcm->samples[static_cast<size_t>(i)] =
        0.02f * static_cast<float>(std::sin(0.01 * (index + 1) * static_cast<double>(i)));
  }
  return pcm;
}

// Percent of one core while `voices` voices sound for `seconds`, restarted before their tones end.
double load(int voices, double seconds, const std::vector<PcmPtr>& tones) {
  HrtfGraph graph(GraphConfig{}, {}, std::make_unique<NullSink>());
  if (graph.start()) {
    std::fprintf(stderr, "the graph does not start\n");
    std::exit(1);
  }
  const auto startAll = [&] {
    for (int v = 0; v < voices; ++v) {
      const float angle = static_cast<float>(v) * 0.157f;
      graph.setVoice(v, 0.65f, {1.2f * std::sin(angle), 0, -1.2f * std::cos(angle)}, Rendering::HRTF);
      graph.schedule(v, tones[static_cast<size_t>(v)], static_cast<uint64_t>(v + 1));
      graph.play(v);
    }
  };
  startAll();
  const double cpu = cpuSeconds();
  const auto begin = std::chrono::steady_clock::now();
  double elapsed = 0;
  while (elapsed < seconds) {
    std::this_thread::sleep_for(std::chrono::seconds(2));  // shorter than a tone
    startAll();
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  return 100 * (cpuSeconds() - cpu) / elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5;
  std::vector<PcmPtr> tones;
  for (int i = 0; i < 40; ++i) tones.push_back(tone(i));
  HrirSet::shared();  // read before any count is timed
  std::vector<std::pair<int, double>> shares;
  for (const int voices : {0, 1, 10, 40}) {
    shares.emplace_back(voices, load(voices, seconds, tones));
    std::printf("%2d voices: %6.2f %% of a core\n", voices, shares.back().second);
  }
  for (const auto& [voices, share] : shares) {
    std::printf("%2d voices: %6.2f x 1 voice\n", voices, share / shares[1].second);
  }
  return 0;
}
