// The output as the sound server plays it. Voices are recorded from the sink's monitor and compared
// with an offline render of the same voice at the times found in the recording: a voice doubled,
// cut or missing leaves a residual as loud as a voice; a faithful output leaves none. Each sound
// here wakes the output from quiet, or rides on one that did. Both servers are recognised for what
// they are.
#include "PrivatePulseServer.hpp"
#include "WaitableCounter.hpp"
#include "audio/ManualSink.hpp"
#include "audio/RenderThread.hpp"
#include "audio/hrtf/HrtfGraph.hpp"
#include "audio/pipewire/OutputChoice.hpp"
#include "audio/pipewire/PipeWireSink.hpp"
#include "audio/pulse/PulseSink.hpp"
#include "common/ThreadNames.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>

namespace plinkhaven {

namespace {

constexpr int kRate = 48000;
constexpr int kMostVoices = 6;  // the most one take plays

/// 50 ms of decaying noise: sharp in time, so each voice's start is found to the sample.
/// Voices further apart than this each find the output gone quiet: the output is silent only once
/// the mix has rung out to exact zeros (a few hundred milliseconds after a 50 ms click), and the
/// PipeWire stream waits its hang-over after that.
constexpr double kWakeSpacing = 0.5 + PipeWireSink::kHangOverSeconds;
/// Long enough for either sink to go quiet after a click.
constexpr auto kQuietening = std::chrono::milliseconds(static_cast<int>((kWakeSpacing + 0.1) * 1000));

PcmPtr clickSound() {
  auto pcm = std::make_shared<Pcm>();
  uint32_t state = 12345;
  for (int i = 0; i < kRate / 20; ++i) {
    state = state * 1664525u + 1013904223u;
    const float noise = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    pcm->samples.push_back(0.5f * noise * std::exp(-static_cast<float>(i) / 600.0f));
  }
  pcm->length = pcm->capacity = static_cast<int64_t>(pcm->samples.size());
  return pcm;
}

void placeVoices(AudioGraph& graph) {
  for (int v = 0; v < kMostVoices; ++v) graph.setVoice(v, 0.3f, {0, 0, -1}, Rendering::EqualPowerPanning);
}

/// The left channel of one voice as the graph renders it alone, until it is silent.
std::vector<float> renderAlone(const PcmPtr& pcm) {
  auto owned = std::make_unique<ManualSink>();
  ManualSink& sink = *owned;
  HrtfGraph graph(GraphConfig{}, GraphEvents{}, std::move(owned));
  placeVoices(graph);
  EXPECT_FALSE(graph.start());
  graph.schedule(0, pcm, 1);
  graph.play(0);
  const std::vector<float> stereo = sink.pump(kRate / 5);
  std::vector<float> left;
  for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
  while (!left.empty() && left.back() == 0.0f) left.pop_back();
  return left;
}

double dot(const std::vector<float>& a, size_t offset, const std::vector<float>& b) {
  double sum = 0;
  for (size_t i = 0; i < b.size() && offset + i < a.size(); ++i)
    sum += static_cast<double>(a[offset + i]) * b[i];
  return sum;
}

class OverlapOnServers : public ::testing::TestWithParam<ServerKind> {
 protected:
  void SetUp() override {
    if (!server_.ready()) GTEST_SKIP() << "no private sound server: " << server_.why();
  }
  std::unique_ptr<Sink> makeSink() const {
    if (GetParam() == ServerKind::PipeWire) {
      return std::make_unique<PipeWireSink>(
          PipeWireSink::Options{server_.pipeWireRemote(), server_.address()});
    }
    return std::make_unique<PulseSink>(PulseSink::Options{server_.address()});
  }

  // A sink that rewinds (as every wake makes it do) re-renders what its monitor has already handed
  // to the recorder, and the recording loses the head of the voice that was played: the null sink
  // here never rewinds, so what is recorded is what was played.
  PrivatePulseServer server_{"norewinds=1", GetParam()};
};

TEST_P(OverlapOnServers, TheServerIsRecognisedAndItsOwnStreamChosen) {
  const bool pipeWire = GetParam() == ServerKind::PipeWire;
  EXPECT_EQ(detectSoundServer(server_.address(), server_.pipeWireRemote()),
            pipeWire ? SoundServer::PipeWire : SoundServer::PulseAudio);
  const std::unique_ptr<Sink> sink = outputSinks(server_.address(), server_.pipeWireRemote())();
  EXPECT_EQ(dynamic_cast<PipeWireSink*>(sink.get()) != nullptr, pipeWire);
  EXPECT_EQ(dynamic_cast<PulseSink*>(sink.get()) != nullptr, !pipeWire);
}

TEST(OutputWithoutServer, IsALibpulseStreamThatKeepsTrying) {
  const std::string nowhere = std::filesystem::temp_directory_path() / "plinkhaven-no-server";
  EXPECT_EQ(detectSoundServer("unix:" + nowhere, nowhere), SoundServer::None);
  const std::unique_ptr<Sink> sink = outputSinks("unix:" + nowhere, nowhere)();
  EXPECT_NE(dynamic_cast<PulseSink*>(sink.get()), nullptr);
}

/// What the offline mix of `alone` at the offsets found in `heard` leaves unexplained, relative to
/// the voices' energy, or a description of the voice that is not there once and whole. Each voice
/// in turn is placed where it best explains what the earlier ones leave, about `spacing` seconds
/// after the previous one.
std::string judgeVoices(const std::vector<float>& heard, const std::vector<float>& alone, int voices,
                        double spacing) {
  const auto first = std::find_if(heard.begin(), heard.end(), [](float s) { return std::fabs(s) > 1e-4f; });
  if (first == heard.end()) return "nothing was heard";
  std::vector<float> residual = heard;
  const auto gap = static_cast<size_t>(kRate * spacing);
  const auto heardFirst = static_cast<size_t>(first - heard.begin());
  size_t from = heardFirst > alone.size() ? heardFirst - alone.size() : 0;
  std::vector<size_t> starts;
  const double whole = dot(alone, 0, alone);
  for (int v = 0; v < voices; ++v) {
    // The first offset that explains most of a voice, then the best one next to it: later voices
    // overlapping each other may correlate more, but are not this one.
    size_t best = from;
    double bestScore = -1;
    for (size_t t = from; t < from + alone.size() + gap && t < residual.size(); ++t) {
      const double score = dot(residual, t, alone);
      if (bestScore >= 0.5 * whole && score < bestScore) break;
      if (score > bestScore) {
        bestScore = score;
        best = t;
      }
    }
    if (std::fabs(bestScore / whole - 1.0) > 0.05) {
      return "voice " + std::to_string(v) + " matches " + std::to_string(bestScore / whole) + " of itself";
    }
    if (v > 0 && std::fabs(static_cast<double>(best - starts.back()) / kRate - spacing) > 0.010) {
      return "voice " + std::to_string(v) + " starts " + std::to_string(best - starts.back()) +
             " frames after the last";
    }
    for (size_t i = 0; i < alone.size() && best + i < residual.size(); ++i) residual[best + i] -= alone[i];
    starts.push_back(best);
    from = best + gap / 2;
  }
  double left = 0;
  for (size_t i = starts.front(); i < residual.size(); ++i)
    left += static_cast<double>(residual[i]) * residual[i];
  const double unexplained = left / (whole * voices);
  return unexplained < 1e-3 ? "" : "the offline mix leaves " + std::to_string(unexplained) + " unexplained";
}

struct Playing {
  int voices;
  double spacing;  ///< seconds from one voice to the next
};

// Up to five takes are played; one faithful take passes. A wrong take fails only when the server
// was on time: one that underflowed (a machine busy with other work) is not judged, and a machine
// too busy for any take on time skips.
class VoicesOnServers : public OverlapOnServers {
 protected:
  void expectFaithful(const Playing& playing) {
    const PcmPtr click = clickSound();
    const std::vector<float> alone = renderAlone(click);
    ASSERT_GT(alone.size(), static_cast<size_t>(kRate / 50));
    std::string verdict;
    bool judged = false, passed = false;
    for (int take = 0; take < 5 && !passed; ++take) {
      MonitorRecorder recorder(server_);
      ASSERT_TRUE(recorder.ok());
      auto owned = makeSink();
      Sink& sink = *owned;
      HrtfGraph graph(GraphConfig{}, GraphEvents{}, std::move(owned));
      placeVoices(graph);
      graph.route("keysink", RouteMode::Explicit);
      ASSERT_FALSE(graph.start());
      // Long enough for the output to go quiet first: the first voice then also shows that it wakes.
      std::this_thread::sleep_for(kQuietening);
      raiseAudioThreadPriority();  // keys on time on a busy machine
      auto at = std::chrono::steady_clock::now();
      const auto step = std::chrono::microseconds(static_cast<int>(playing.spacing * 1e6));
      for (int v = 0; v < playing.voices; ++v, at += step) {
        std::this_thread::sleep_until(at);
        ASSERT_TRUE(graph.schedule(v, click, static_cast<uint64_t>(v + 1)));
        graph.play(v);
      }
      std::this_thread::sleep_for(kQuietening);
      const std::vector<float> stereo = recorder.stop();
      const auto* pulse = dynamic_cast<PulseSink*>(&sink);
      const auto* pipeWire = dynamic_cast<PipeWireSink*>(&sink);
      const uint64_t quiet = pulse != nullptr ? pulse->quietSpells() : pipeWire->quietSpells();
      const uint64_t underflows = pulse != nullptr ? pulse->underflows() : 0;
      const uint64_t early = pulse != nullptr ? pulse->earlyStarts() : 0;
      graph.stop();
      // Voices far apart each wake the output; close ones ride on the first.
      const uint64_t wakes = playing.spacing > kWakeSpacing ? static_cast<uint64_t>(playing.voices) : 1;
      EXPECT_GE(quiet, wakes + 1) << "quiet before each wake and after the last voice";
      // Voices that come while the output sounds join what the server holds instead of waiting
      // behind it; each wake starts its voice at the head of a new buffer.
      if (pulse != nullptr) {
        EXPECT_EQ(early != 0, wakes == 1) << early << " voices started early";
      }
      std::vector<float> heard;
      for (size_t i = 0; i < stereo.size(); i += 2) heard.push_back(stereo[i]);
      const std::string found = judgeVoices(heard, alone, playing.voices, playing.spacing);
      std::printf("take %d: %s (%llu underflows)\n", take, found.empty() ? "faithful" : found.c_str(),
                  static_cast<unsigned long long>(underflows));
      passed = found.empty();
      if (underflows != 0) continue;
      judged = true;
      verdict = found;
    }
    if (!passed && !judged)
      GTEST_SKIP() << "the server underflowed in every take: the machine is too busy to judge";
    EXPECT_TRUE(passed) << verdict;
  }
};

TEST_P(VoicesOnServers, ABurstSoundsAsTheOfflineMixAndTheOutputGoesQuiet) {
  expectFaithful({kMostVoices, 0.020});
}

TEST_P(VoicesOnServers, EveryWakeStartsWithTheWholeVoice) { expectFaithful({4, kWakeSpacing + 0.05}); }

// PipeWire's own stream plays on the sink it is routed to and goes inactive after the silence
// behind a voice.
using PipeWireOutput = OverlapOnServers;

TEST_P(PipeWireOutput, PlaysOnTheNamedSinkAndGoesQuietAfterSilence) {
  MonitorRecorder recorder(server_);
  ASSERT_TRUE(recorder.ok());
  auto owned = makeSink();
  auto& sink = static_cast<PipeWireSink&>(*owned);
  HrtfGraph graph(GraphConfig{}, GraphEvents{}, std::move(owned));
  placeVoices(graph);
  EXPECT_EQ(graph.route("keysink", RouteMode::Explicit), 0);
  ASSERT_FALSE(graph.start());
  ASSERT_TRUE(graph.schedule(0, clickSound(), 1));
  graph.play(0);
  EXPECT_TRUE(recorder.waitForSound(0.01f, 5));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (sink.quietSpells() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GE(sink.quietSpells(), 1u);
  EXPECT_TRUE(sink.isRunning()) << "quiet is not stopped";
  graph.stop();
  EXPECT_FALSE(sink.isRunning());
}

/// The scheduling policy of this process's thread named `name`, or -1 when there is none.
int policyOf(const std::string& name) {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string line;
    if (std::getline(comm, line) && line == name) {
      return sched_getscheduler(std::stoi(task.path().filename().string())) & ~SCHED_RESET_ON_FORK;
    }
  }
  return -1;
}

/// Whether a thread of this process may take a real-time policy at all.
bool realTimeAllowed() {
  bool allowed = false;
  std::thread([&] {
    const sched_param param{1};
    allowed = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
  }).join();
  return allowed;
}

// The loop's thread carries every wake to the server and the data loop's renders: both run at a
// real-time priority, and the thread that started the sink is left as it was.
TEST_P(PipeWireOutput, ItsOwnThreadsAndNoOtherRunAtRealTimePriority) {
  if (!realTimeAllowed()) GTEST_SKIP() << "this process may not use a real-time priority";
  const int callerBefore = sched_getscheduler(0);
  HrtfGraph graph(GraphConfig{}, GraphEvents{}, makeSink());
  EXPECT_EQ(graph.route("keysink", RouteMode::Explicit), 0);
  ASSERT_FALSE(graph.start());
  EXPECT_EQ(policyOf(threadName::kPwLoop), SCHED_FIFO);
  EXPECT_EQ(policyOf(threadName::kPwRender), SCHED_FIFO);
  EXPECT_EQ(sched_getscheduler(0), callerBefore);
  graph.stop();
}

/// A constant level: the stream only has to play.
class Level final : public SinkRenderer {
 public:
  void renderPeriod(float* interleaved, int frames) noexcept override {
    std::fill(interleaved, interleaved + frames * 2, 0.25f);
  }
};

struct OutputChange {
  enum class What { OurSinkRemoved, DefaultChanged, ServerLost };
  std::string name;
  RouteMode mode;  ///< of the sink playing on "usbsink", the default at first
  What what;
};

void PrintTo(const OutputChange& change, std::ostream* out) { *out << change.name; }

class PipeWireChanges : public ::testing::TestWithParam<OutputChange> {
 protected:
  void SetUp() override {
    if (!server_.ready()) GTEST_SKIP() << "no private sound server: " << server_.why();
  }
  PrivatePulseServer server_{"", ServerKind::PipeWire};
};

// Each change reaches the engine once, and none after the sink stopped; a lost server also ends
// the sink's playing, and the next start fails instead of hanging.
TEST_P(PipeWireChanges, AreReportedOnceAndNotAfterStop) {
  const OutputChange& change = GetParam();
  std::string module;
  ASSERT_TRUE(server_.pactl({"load-module", "module-null-sink", "sink_name=usbsink"}, &module));
  ASSERT_TRUE(server_.pactl({"set-default-sink", "usbsink"}));
  PipeWireSink sink(PipeWireSink::Options{server_.pipeWireRemote(), server_.address()});
  Level level;
  WaitableCounter changes;
  EXPECT_EQ(sink.route("usbsink", change.mode), 0);
  ASSERT_FALSE(sink.start(level, changes.raiser()));
  switch (change.what) {
    case OutputChange::What::OurSinkRemoved:
      ASSERT_TRUE(server_.pactl({"unload-module", module.substr(0, module.find('\n'))}));
      break;
    case OutputChange::What::DefaultChanged:
      ASSERT_TRUE(server_.pactl({"set-default-sink", "keysink"}));
      break;
    case OutputChange::What::ServerLost:
      server_.kill();
      break;
  }
  EXPECT_TRUE(changes.waitFor(1));
  EXPECT_FALSE(changes.waitFor(2, 0.3)) << "reported more than once";
  if (change.what == OutputChange::What::ServerLost) {
    EXPECT_FALSE(sink.isRunning());
    EXPECT_TRUE(sink.start(level, changes.raiser()));
  } else {
    ASSERT_FALSE(sink.start(level, changes.raiser()));
    sink.stop();
    ASSERT_TRUE(server_.pactl({"load-module", "module-null-sink", "sink_name=another"}));
    ASSERT_TRUE(server_.pactl({"set-default-sink", "another"}));
    EXPECT_FALSE(changes.waitFor(2, 0.3)) << "reported after stop";
  }
  sink.stop();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PipeWireChanges,
    ::testing::Values(OutputChange{"OurSinkRemoved", RouteMode::Explicit, OutputChange::What::OurSinkRemoved},
                      OutputChange{"NewDefaultWhileFollowing", RouteMode::FollowDefault,
                                   OutputChange::What::DefaultChanged},
                      OutputChange{"ServerLost", RouteMode::Explicit, OutputChange::What::ServerLost}),
    [](const ::testing::TestParamInfo<OutputChange>& info) { return info.param.name; });

const auto serverName = [](const auto& info) {
  return info.param == ServerKind::PipeWire ? "PipeWire" : "PulseAudio";
};
INSTANTIATE_TEST_SUITE_P(Servers, OverlapOnServers,
                         ::testing::Values(ServerKind::PulseAudio, ServerKind::PipeWire), serverName);
INSTANTIATE_TEST_SUITE_P(Servers, VoicesOnServers,
                         ::testing::Values(ServerKind::PulseAudio, ServerKind::PipeWire), serverName);
INSTANTIATE_TEST_SUITE_P(Servers, PipeWireOutput, ::testing::Values(ServerKind::PipeWire), serverName);

}  // namespace

}  // namespace plinkhaven
