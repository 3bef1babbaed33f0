#include "audio/hrtf/HrtfGraph.hpp"

#include "GraphEventLog.hpp"
#include "audio/ManualSink.hpp"
#include "audio/RenderThread.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace plinkhaven {

namespace {

constexpr int kRate = 48000;

// A 4 kHz tone, where the head shadows the far ear clearly: short enough to finish within a test, loud enough
// to measure.
PcmPtr tone(int frames, float amplitude = 0.5f) {
  auto pcm = std::make_shared<Pcm>();
  pcm->capacity = pcm->length = frames;
  pcm->samples.resize(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    pcm->samples[static_cast<size_t>(i)] =
        amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * 4000.0 * i / kRate));
  }
  return pcm;
}

struct Levels {
  double left = 0, right = 0;
  float peak = 0;
};

Levels levels(const std::vector<float>& out) {
  Levels l;
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    l.left += double{out[i]} * out[i];
    l.right += double{out[i + 1]} * out[i + 1];
    l.peak = std::max({l.peak, std::fabs(out[i]), std::fabs(out[i + 1])});
  }
  l.left = std::sqrt(l.left);
  l.right = std::sqrt(l.right);
  return l;
}

class HrtfGraphTest : public ::testing::Test {
 protected:
  HrtfGraphTest() {
    auto sink = std::make_unique<ManualSink>();
    sink_ = sink.get();
    GraphConfig config;
    config.meter = true;
    graph_ = std::make_unique<HrtfGraph>(config, log_.events(), std::move(sink));
  }

  void SetUp() override {
    if (graph_->start()) {
      GTEST_SKIP() << "the graph does not start";
    }
  }

  // Plays a tone on voice 0 at `position` and returns what the first 4800 frames sound like.
  Levels render(Vec3 position, Rendering rendering, float volume = 1.0f) {
    graph_->setVoice(0, volume, position, rendering);
    EXPECT_TRUE(graph_->schedule(0, tone(4800), 1));
    graph_->play(0);
    return levels(sink_->pump(4800));
  }

  GraphEventLog log_;
  ManualSink* sink_ = nullptr;
  std::unique_ptr<HrtfGraph> graph_;
};

TEST_F(HrtfGraphTest, ReadsTheMeasuredResponses) { EXPECT_TRUE(graph_->hrtfEnabled()); }

TEST_F(HrtfGraphTest, PlacesVoicesAroundTheListener) {
  const Levels left = render({-1.7f, 0, -0.8f}, Rendering::HRTF);
  EXPECT_GT(left.left, 3 * left.right);
  const Levels right = render({1.7f, 0, -0.8f}, Rendering::HRTFHQ);
  EXPECT_GT(right.right, 3 * right.left);
  const Levels centre = render({-1.7f, 0, -0.8f}, Rendering::EqualPowerPanning);
  EXPECT_GT(centre.left, 0.01);
  EXPECT_FLOAT_EQ(static_cast<float>(centre.left), static_cast<float>(centre.right));
}

TEST_F(HrtfGraphTest, TurningTheHeadRightMovesAFrontSoundToTheLeftEar) {
  graph_->setListener(90, 0, 0);
  const Levels turned = render({0, 0, -1}, Rendering::HRTF);
  EXPECT_GT(turned.left, 2 * turned.right);
  graph_->setListener(-90, 0, 0);
  const Levels back = render({0, 0, -1}, Rendering::HRTF);
  EXPECT_GT(back.right, 2 * back.left);
}

TEST_F(HrtfGraphTest, VolumeScalesTheAmplitude) {
  const Levels full = render({0, 0, -1}, Rendering::EqualPowerPanning, 1.0f);
  const Levels quiet = render({0, 0, -1}, Rendering::EqualPowerPanning, 0.65f);
  EXPECT_NEAR(quiet.left / full.left, 0.65, 0.01);
}

TEST_F(HrtfGraphTest, SixteenBitVoicesSoundExactlyAsTheirFloatTwins) {
  std::vector<float> values(2400);
  for (size_t i = 0; i < values.size(); ++i) {
    values[i] = static_cast<float>(std::lround(16000 * std::sin(0.52 * static_cast<double>(i)))) / 32768.0F;
  }
  const auto sixteen = std::make_shared<const Pcm>(Pcm::holding(values, 2400));
  ASSERT_FALSE(sixteen->samples16.empty());
  const auto twin = std::make_shared<const Pcm>(Pcm{2400, 2400, values});
  std::vector<std::vector<float>> outputs;
  for (const PcmPtr& pcm : {sixteen, twin}) {
    graph_->setVoice(2, 0.8f, {-1.2f, 0.3f, -0.8f}, Rendering::HRTFHQ);
    ASSERT_TRUE(graph_->schedule(2, pcm, 9));
    graph_->play(2);
    outputs.push_back(sink_->pump(4096));
  }
  EXPECT_GT(levels(outputs[0]).peak, 0.05f);
  EXPECT_EQ(outputs[0], outputs[1]);
}

TEST_F(HrtfGraphTest, ReportsCompletionAfterTheBufferHasPlayed) {
  graph_->setVoice(3, 1, {0, 0, -1}, Rendering::HRTF);
  ASSERT_TRUE(graph_->schedule(3, tone(1000), 77));
  graph_->play(3);
  EXPECT_TRUE(graph_->isPlaying(3));
  sink_->pump(RenderThread::kPeriodFrames * 7);  // 896 frames: not yet done
  EXPECT_TRUE(graph_->isPlaying(3));
  EXPECT_TRUE(log_.played().empty());
  sink_->pump(RenderThread::kPeriodFrames * 2);
  ASSERT_TRUE(log_.waitPlayed(1));
  EXPECT_EQ(log_.played().front(), std::make_pair(3, uint64_t{77}));
  EXPECT_FALSE(graph_->isPlaying(3));
}

// A sink that holds periods written ahead starts a new voice inside them: the output is the same as
// when the voice was played at that point, and the voice runs on and completes from there.
TEST_F(HrtfGraphTest, AVoiceStartedInsideWhatWasRenderedSoundsAsIfPlayedThere) {
  constexpr int kAhead = 1000, kEarlier = 300, kAfter = 3000;
  const auto playBoth = [](HrtfGraph& graph, ManualSink& sink, bool early) {
    graph.setVoice(0, 1, {-1, 0, -1}, Rendering::HRTF);
    graph.setVoice(1, 0.7f, {1, 0.2f, 0}, Rendering::HRTF);
    EXPECT_TRUE(graph.schedule(0, tone(4800), 1));
    graph.play(0);
    std::vector<float> out = sink.pump(early ? kAhead : kAhead - kEarlier);
    EXPECT_FALSE(sink.startWaitingVoicesEarlier(out, kEarlier)) << "nothing waits yet";
    EXPECT_TRUE(graph.schedule(1, tone(1200, 0.3f), 2));
    graph.play(1);
    if (early) {
      EXPECT_TRUE(sink.startWaitingVoicesEarlier(out, kEarlier));
    }
    const std::vector<float> rest = sink.pump(early ? kAfter : kAfter + kEarlier);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
  };
  GraphEventLog playedLog;
  auto owned = std::make_unique<ManualSink>();
  ManualSink& playedSink = *owned;
  HrtfGraph played({}, playedLog.events(), std::move(owned));
  ASSERT_FALSE(played.start());
  const std::vector<float> reference = playBoth(played, playedSink, false);
  const std::vector<float> early = playBoth(*graph_, *sink_, true);
  ASSERT_EQ(early.size(), reference.size());
  float worst = 0;
  for (size_t i = 0; i < early.size(); ++i) worst = std::max(worst, std::fabs(early[i] - reference[i]));
  EXPECT_LT(worst, 1e-6f);
  EXPECT_GT(levels(early).peak, 0.05f);
  ASSERT_TRUE(log_.waitPlayed(1));
  EXPECT_EQ(log_.played().front(), std::make_pair(1, uint64_t{2})) << "the early voice ends first";
}

TEST_F(HrtfGraphTest, ReusedOrStoppedVoicesReportOnlyTheirLatestBuffer) {
  graph_->setVoice(0, 1, {0, 0, -1}, Rendering::HRTF);
  ASSERT_TRUE(graph_->schedule(0, tone(20000), 1));
  graph_->play(0);
  sink_->pump(RenderThread::kPeriodFrames);
  ASSERT_TRUE(graph_->schedule(0, tone(500), 2));  // stolen before its first buffer ended
  graph_->play(0);
  graph_->setVoice(1, 1, {0, 0, -1}, Rendering::HRTF);
  ASSERT_TRUE(graph_->schedule(1, tone(500), 3));
  graph_->play(1);
  graph_->stopVoice(1);
  sink_->pump(RenderThread::kPeriodFrames * 8);
  ASSERT_TRUE(log_.waitPlayed(1));
  EXPECT_EQ(log_.played(), (std::vector<std::pair<int, uint64_t>>{{0, 2}}));
}

TEST_F(HrtfGraphTest, PauseFreezesPlaybackUntilTheNextStart) {
  graph_->setVoice(0, 1, {0, 0, -1}, Rendering::HRTF);
  ASSERT_TRUE(graph_->schedule(0, tone(600), 5));
  graph_->play(0);
  graph_->pause();
  EXPECT_FALSE(graph_->isRunning());
  EXPECT_TRUE(sink_->pump(4800).empty());
  EXPECT_TRUE(graph_->isPlaying(0));
  ASSERT_FALSE(graph_->start());
  sink_->pump(RenderThread::kPeriodFrames * 6);
  EXPECT_TRUE(log_.waitPlayed(1));
}

TEST_F(HrtfGraphTest, TapMeasuresTheOutputBeforeTheClamp) {
  EXPECT_EQ(graph_->drainMeter().frames, 0u);
  sink_->pump(512);
  const OutputMeter silent = graph_->drainMeter();
  EXPECT_EQ(silent.frames, 512u);
  EXPECT_EQ(silent.energy, 0.0);
  EXPECT_EQ(silent.peak, 0.0f);
  graph_->setVoice(0, 1, {0, 0, -1}, Rendering::EqualPowerPanning);
  ASSERT_TRUE(graph_->schedule(0, tone(4800, 1.0f), 1));
  graph_->play(0);
  // Four overlapping full-scale voices sum above 1: the sink gets clamped samples, the meter the sum.
  for (int v = 1; v < 4; ++v) {
    graph_->setVoice(v, 1, {0, 0, -1}, Rendering::EqualPowerPanning);
    ASSERT_TRUE(graph_->schedule(v, tone(4800, 1.0f), 1));
    graph_->play(v);
  }
  const Levels out = levels(sink_->pump(2400));
  const OutputMeter loud = graph_->drainMeter();
  EXPECT_EQ(loud.frames, 2400u);
  EXPECT_LE(out.peak, 1.0f);
  EXPECT_GT(loud.peak, 1.0f);
  EXPECT_GT(loud.energy, out.left * out.left);
}

// Silent periods skip the mixer: they must be exact zeros, and a voice after them must start on
// time and in full, as it did before the silence.
TEST_F(HrtfGraphTest, AVoiceSoundsInFullAfterASilentStretch) {
  const auto onset = [](const std::vector<float>& out) {
    return std::find_if(out.begin(), out.end(), [](float s) { return s != 0.0f; }) - out.begin();
  };
  const auto silent = [](const std::vector<float>& out) {
    return std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; });
  };
  EXPECT_TRUE(silent(sink_->pump(4800)));
  graph_->setVoice(0, 1, {-1.7f, 0, -0.8f}, Rendering::HRTF);
  const auto play = [&] {
    EXPECT_TRUE(graph_->schedule(0, tone(1000), 1));
    graph_->play(0);
    return sink_->pump(2400);
  };
  const std::vector<float> first = play();
  ASSERT_TRUE(log_.waitPlayed(1));
  EXPECT_TRUE(silent(sink_->pump(4800)));
  const std::vector<float> again = play();
  EXPECT_EQ(onset(again), onset(first));
  const Levels a = levels(first), b = levels(again);
  EXPECT_GT(a.left, 1.0);
  EXPECT_NEAR(b.left / a.left, 1.0, 0.01);
  EXPECT_NEAR(b.right / a.right, 1.0, 0.01);
}

// Whatever lies below -90 dBFS at the end of a sound is left out: the voice ends with the audible
// sound, which is heard exactly as without that tail. A quiet but audible tail plays in full.
TEST_F(HrtfGraphTest, AVoiceEndsWithItsAudibleSound) {
  constexpr int kHead = 1000, kTail = 2000;
  struct Case {
    const char* name;
    float tail;
    bool sixteenBit;
    bool heard;
  };
  const Case cases[] = {{"silence", 0.0F, true, false},
                        {"one 16-bit step, -90.3 dBFS", 1 / 32768.0F, true, false},
                        {"floats just under -90 dBFS", 3.1e-5F, false, false},
                        {"three 16-bit steps, -80.7 dBFS", 3 / 32768.0F, true, true}};
  const auto sound = [](int tailFrames, float tail, bool sixteenBit) {
    std::vector<float> values(static_cast<size_t>(kHead + tailFrames));
    for (size_t i = 0; i < values.size(); ++i) {
      values[i] =
          i < kHead
              ? static_cast<float>(std::lround(16000 * std::sin(0.52 * static_cast<double>(i)))) / 32768.0F
              : (i % 2 == 0 ? tail : -tail);
    }
    const auto frames = static_cast<int64_t>(values.size());
    return std::make_shared<const Pcm>(sixteenBit ? Pcm::holding(values, frames)
                                                  : Pcm{frames, frames, values});
  };
  const auto play = [&](const PcmPtr& pcm, bool& playingAfterHead) {
    graph_->setVoice(1, 1, {-1.2f, 0.3f, -0.8f}, Rendering::HRTF);
    EXPECT_TRUE(graph_->schedule(1, pcm, 5));
    graph_->play(1);
    std::vector<float> out = sink_->pump(kHead + 2 * RenderThread::kPeriodFrames);
    playingAfterHead = graph_->isPlaying(1);
    const std::vector<float> rest = sink_->pump(kTail + 2 * RenderThread::kPeriodFrames);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PcmPtr tailed = sound(kTail, c.tail, c.sixteenBit);
    ASSERT_EQ(tailed->samples16.empty(), !c.sixteenBit);
    bool playing = false;
    const std::vector<float> reference = play(sound(0, 0, c.sixteenBit), playing);
    ASSERT_FALSE(playing);
    const std::vector<float> heard = play(tailed, playing);
    EXPECT_GT(levels(heard).peak, 0.05f);
    EXPECT_EQ(playing, c.heard);
    EXPECT_EQ(heard != reference, c.heard);
  }
}

TEST(HrtfGraphPair, TwoGraphsRenderIndependentlyOnOneThread) {
  GraphEventLog logA, logB;
  auto sinkA = std::make_unique<ManualSink>();
  auto sinkB = std::make_unique<ManualSink>();
  ManualSink* a = sinkA.get();
  ManualSink* b = sinkB.get();
  HrtfGraph graphA({}, logA.events(), std::move(sinkA));
  HrtfGraph graphB({}, logB.events(), std::move(sinkB));
  if (graphA.start() || graphB.start()) {
    GTEST_SKIP() << "the graph does not start";
  }
  graphA.setVoice(0, 1, {-1, 0, 0}, Rendering::HRTF);
  ASSERT_TRUE(graphA.schedule(0, tone(4800), 1));
  graphA.play(0);
  const Levels quiet = levels(b->pump(2400));
  const Levels loud = levels(a->pump(2400));
  EXPECT_EQ(quiet.peak, 0.0f);
  EXPECT_GT(loud.peak, 0.05f);
  EXPECT_TRUE(logB.played().empty());
}

}  // namespace

}  // namespace plinkhaven
