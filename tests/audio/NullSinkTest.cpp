#include "audio/NullSink.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

class Counter final : public SinkRenderer {
 public:
  void renderPeriod(float* interleaved, int frames) noexcept override {
    std::fill(interleaved, interleaved + frames * 2, 0.0f);
    std::lock_guard lock(mutex_);
    ++periods_;
    changed_.notify_all();
  }
  void renderingEnds() noexcept override {
    std::lock_guard lock(mutex_);
    ended_ = true;
  }
  bool waitFor(int periods) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return periods_ >= periods; });
  }
  int periods() {
    std::lock_guard lock(mutex_);
    return periods_;
  }
  bool ended() {
    std::lock_guard lock(mutex_);
    return ended_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int periods_ = 0;
  bool ended_ = false;
};

TEST(NullSink, PullsPeriodsUntilPausedAndEndsRenderingWhenStopped) {
  Counter counter;
  NullSink sink;
  EXPECT_EQ(sink.route("", RouteMode::FollowDefault), 0);
  ASSERT_FALSE(sink.start(counter, {}));
  EXPECT_TRUE(sink.isRunning());
  ASSERT_TRUE(counter.waitFor(3));
  sink.pause();
  EXPECT_FALSE(sink.isRunning());
  ASSERT_FALSE(sink.start(counter, {}));
  const int resumedAt = counter.periods();
  EXPECT_TRUE(counter.waitFor(resumedAt + 2));
  sink.stop();
  EXPECT_TRUE(counter.ended());
  EXPECT_FALSE(sink.isRunning());
}

}  // namespace
