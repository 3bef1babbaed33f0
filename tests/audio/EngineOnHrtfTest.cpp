// The engine on the real HRTF graph, rendered by hand through a ManualSink: what the fake graph
// cannot show (sides, previews heard, voices freed by the render thread's completions).
#include "EngineFixture.hpp"
#include "audio/ManualSink.hpp"
#include "audio/hrtf/HrtfGraph.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace plinkhaven {

namespace {

struct Levels {
  double left = 0, right = 0;
};

Levels levels(const std::vector<float>& out) {
  Levels l;
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    l.left += double{out[i]} * out[i];
    l.right += double{out[i + 1]} * out[i + 1];
  }
  return l;
}

class EngineOnHrtf : public ::testing::Test {
 protected:
  EngineOnHrtf() {
    EngineFixture::Setup setup;
    setup.graphs = HrtfGraph::factory([this] {
      auto sink = std::make_unique<ManualSink>();
      sink_ = sink.get();
      return sink;
    });
    f_ = std::make_unique<EngineFixture>(setup);
  }

  // Completions come from the graph's own thread: run the queue until the snapshot shows `bytes`.
  bool waitForActiveBytes(int64_t bytes) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      if (f_->snapshot().at("activeVoiceBytes").get<int64_t>() == bytes) return true;
      std::this_thread::yield();
    }
    return false;
  }

  ManualSink* sink_ = nullptr;
  std::unique_ptr<EngineFixture> f_;
};

TEST_F(EngineOnHrtf, AKeyLeftOfCentreIsLouderOnTheLeft) {
  f_->engine().playKey(KeyPress::typed(0, KeyAction::Down));  // A
  f_->run();
  const Levels a = levels(sink_->pump(1024));
  EXPECT_GT(a.left, 4 * a.right);
  f_->engine().playKey(KeyPress::typed(37, KeyAction::Down));  // L, right of centre
  f_->run();
  const Levels l = levels(sink_->pump(1024));
  EXPECT_GT(l.right, l.left);
}

TEST_F(EngineOnHrtf, APreviewSoundsWhileSoundsAreOff) {
  AppSettings s;
  s.enabled = false;
  f_->apply(s);
  f_->engine().playKey(KeyPress::typed(0, KeyAction::Down));
  f_->run();
  EXPECT_EQ(levels(sink_->pump(1024)).left, 0.0);
  f_->engine().playKey(KeyPress::preview(0, KeyAction::Down, KeyOverrides::Ignore, 1));
  f_->run();
  EXPECT_GT(levels(sink_->pump(1024)).left, 1.0);
}

TEST_F(EngineOnHrtf, FinishedVoicesAreFreedAndAStolenVoiceNeverReportsItsOldSound) {
  for (int i = 0; i < 41; ++i) f_->engine().playKey(KeyPress::typed(0, KeyAction::Down));
  f_->run();
  EXPECT_EQ(f_->snapshot().at("activeVoiceBytes").get<int64_t>(), 40 * 4000);
  sink_->pump(1280);  // every 1000-frame sound has ended
  ASSERT_TRUE(waitForActiveBytes(0));
  f_->engine().playKey(KeyPress::typed(0, KeyAction::Down));
  f_->run();
  EXPECT_EQ(f_->snapshot().at("activeVoiceBytes").get<int64_t>(), 4000);
  EXPECT_EQ(f_->snapshot().at("scheduledVoices").get<int64_t>(), 42);
}

}  // namespace

}  // namespace plinkhaven
