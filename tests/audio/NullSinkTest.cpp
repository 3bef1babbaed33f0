#include "audio/NullSink.hpp"

#include "WaitableCounter.hpp"

#include <gtest/gtest.h>

#include <atomic>

namespace plinkhaven {

namespace {

class Counter final : public SinkRenderer {
 public:
  void renderPeriod(float* interleaved, int frames) noexcept override {
    std::fill(interleaved, interleaved + frames * 2, 0.0f);
    periods.raise();
  }
  void renderingEnds() noexcept override { ended = true; }

  WaitableCounter periods;
  std::atomic<bool> ended{false};
};

TEST(NullSink, PullsPeriodsUntilPausedAndEndsRenderingWhenStopped) {
  Counter counter;
  NullSink sink;
  EXPECT_EQ(sink.route("", RouteMode::FollowDefault), 0);
  ASSERT_FALSE(sink.start(counter, {}));
  EXPECT_TRUE(sink.isRunning());
  ASSERT_TRUE(counter.periods.waitFor(3));
  sink.pause();
  EXPECT_FALSE(sink.isRunning());
  ASSERT_FALSE(sink.start(counter, {}));
  const int resumedAt = counter.periods.count();
  EXPECT_TRUE(counter.periods.waitFor(resumedAt + 2));
  sink.stop();
  EXPECT_TRUE(counter.ended.load());
  EXPECT_FALSE(sink.isRunning());
}

}  // namespace

}  // namespace plinkhaven
