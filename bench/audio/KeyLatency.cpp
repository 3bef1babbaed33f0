// Key-to-output latency through a private PulseAudio server: the engine plays into a null sink
// whose monitor is recorded; each key's onset is found in the recording and timed against the
// moment playKey() was called. Prints median, 90th percentile and worst case, the underflows, and
// the same after the engine fell idle. Not run in CI: `build/bench/engine_key_latency [keys]`.
#include "Onsets.hpp"
#include "PrivatePulseServer.hpp"
#include "audio/AudioService.hpp"
#include "audio/hrtf/HrtfGraph.hpp"
#include "audio/pulse/PulseDevices.hpp"
#include "audio/pulse/PulseSink.hpp"
#include "common/Clock.hpp"
#include "common/MainLoop.hpp"
#include "settings/AppSettings.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

using namespace plinkhaven;

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 48000;

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// For each key, the first sample above the threshold that sounds between its call and the next
// one, timed by the arrival of its fragment less the frames that follow it in the fragment. A key
// with no onset in its window counts as missing.
std::vector<double> latencies(const MonitorRecorder& recorder, const std::vector<float>& samples,
                              const std::vector<double>& calls) {
  std::vector<double> out;
  size_t i = 0;
  for (size_t k = 0; k < calls.size(); ++k) {
    const double until = k + 1 < calls.size() ? calls[k + 1] : 1e300;
    for (; i < samples.size(); i += 2) {
      if (std::fabs(samples[i]) <= kOnsetThreshold && std::fabs(samples[i + 1]) <= kOnsetThreshold) continue;
      const double arrival = recorder.arrival(i);
      size_t end = i;
      while (end < samples.size() && recorder.arrival(end) == arrival) end += 2;
      const double onset = arrival - static_cast<double>(end - i) / 2 / kRate;
      if (onset < calls[k]) continue;  // the tail of an earlier key
      if (onset >= until) break;       // this key made no sound
      out.push_back((onset - calls[k]) * 1000);
      if (out.back() > 8) std::printf("slow key %zu: %.2f ms\n", k, out.back());
      i += 2 * 2400;  // past this click (50 ms)
      break;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const int keys = argc > 1 ? std::atoi(argv[1]) : 200;
  PrivatePulseServer server;
  if (!server.ready()) {
    std::printf("skipped: %s\n", server.why().c_str());
    return 0;
  }
  const fs::path root = fs::temp_directory_path() / ("plinkhaven-latency-" + std::to_string(getpid()));
  fs::create_directories(root / "Sounds/keychron-k2-max-red");
  for (const char* name : {"alpha_down_1.wav", "alpha_up_1.wav"}) {
    std::ofstream(root / "Sounds/keychron-k2-max-red" / name).put('x');
  }

  MainLoop main;
  SystemClock clock;
  std::atomic<PulseSink*> sink{nullptr};
  std::atomic<bool> ready{false};
  AudioService::Options options;
  options.root = root;
  options.main = &main;
  options.clock = &clock;
  options.onReady = [&](int64_t) { ready = true; };
  options.onError = [](const std::string& text) { std::printf("engine: %s\n", text.c_str()); };
  options.graphs = HrtfGraph::factory([&] {
    auto made =
        std::make_unique<PulseSink>(PulseSink::Options{server.address(), PulseSink::Options{}.bufferPeriods});
    sink = made.get();
    return made;
  });
  options.devices = std::make_shared<PulseDevices>(server.address());
  const PcmPtr sound = click();
  options.decode = [&](const fs::path&) -> Result<PcmPtr, AudioError> { return sound; };

  MonitorRecorder recorder(server, 480);
  AudioService engine(std::move(options));
  AppSettings settings;
  settings.allowLoud = true;
  settings.perKeyFeel = false;
  engine.update(settings);
  while (!ready) main.runFor(0.01);
  main.runFor(0.5);

  std::vector<double> calls;
  for (int k = 0; k < keys; ++k) {
    // Spread the calls over the render period so every phase of it is sampled.
    std::this_thread::sleep_for(std::chrono::microseconds(60000 + (k * 317) % 2667));
    calls.push_back(now());
    engine.playKey(KeyPress::typed(0, KeyAction::Down));
  }
  main.runFor(0.2);
  const uint64_t typingUnderflows = sink.load() != nullptr ? sink.load()->underflows() : 0;
  std::vector<double> idleCalls;
  for (int k = 0; k < 3; ++k) {
    main.runFor(8);  // the engine pauses after 4 to 7 s without sound
    idleCalls.push_back(now());
    engine.playKey(KeyPress::typed(0, KeyAction::Down));
  }
  main.runFor(0.3);
  const uint64_t underflows = sink.load() != nullptr ? sink.load()->underflows() : 0;
  const std::vector<float> samples = recorder.stop();
  const Figures typing = figures(latencies(recorder, samples, calls));
  const Figures afterIdle = figures(latencies(recorder, samples, idleCalls));
  std::string sinks;
  server.pactl({"list", "sinks"}, &sinks);
  const size_t latency = sinks.find("Latency:");
  std::printf("period %d frames, buffer %d periods\n", RenderThread::kPeriodFrames,
              PulseSink::Options{}.bufferPeriods);
  std::printf("typing: %zu/%d onsets, median %.2f ms, p90 %.2f ms, worst %.2f ms\n", typing.found, keys,
              typing.median, typing.p90, typing.worst);
  std::printf("after idle: %zu/3 onsets, median %.2f ms, worst %.2f ms\n", afterIdle.found, afterIdle.median,
              afterIdle.worst);
  std::printf("underflows: %llu while typing, %llu in all\n",
              static_cast<unsigned long long>(typingUnderflows), static_cast<unsigned long long>(underflows));
  if (latency != std::string::npos)
    std::printf("sink %s\n", sinks.substr(latency, sinks.find('\n', latency) - latency).c_str());
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return 0;
}
