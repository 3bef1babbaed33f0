#include "common/ManualOneShotTimer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace plinkhaven {

namespace {

TEST(ManualOneShotTimer, RunsOnceAtItsDeadlineAndARestartReplacesThePendingWork) {
  FakeClock clock(10.0);
  ManualQueue queue(clock);
  ManualOneShotTimer timer(queue);
  std::vector<double> ran;
  timer.start(1.0, [&] { ran.push_back(-1); });
  queue.advance(0.5);
  timer.start(1.0, [&] { ran.push_back(clock.uptime()); });
  EXPECT_TRUE(timer.active());

  queue.advance(0.99);
  EXPECT_TRUE(ran.empty());
  queue.advance(0.01);
  EXPECT_EQ(ran, (std::vector<double>{11.5}));
  EXPECT_FALSE(timer.active());
  queue.advance(10.0);
  EXPECT_EQ(ran.size(), 1u);
}

TEST(ManualOneShotTimer, StoppedOrDestroyedWorkNeverRunsEvenWhenDue) {
  ManualQueue queue;
  int ran = 0;
  ManualOneShotTimer timer(queue);
  timer.start(0.0, [&] { ++ran; });
  timer.stop();
  EXPECT_FALSE(timer.active());
  {
    ManualOneShotTimer gone(queue);
    gone.start(0.2, [&] { ++ran; });
  }
  queue.advance(1.0);
  EXPECT_EQ(ran, 0);
}

TEST(ManualOneShotTimer, WorkMayStartItsOwnTimerAgain) {
  FakeClock clock(0.0);
  ManualQueue queue(clock);
  ManualOneShotTimer timer(queue);
  std::vector<double> ran;
  std::function<void()> step = [&] {
    ran.push_back(clock.uptime());
    if (ran.size() < 3) timer.start(0.19, step);
  };
  timer.start(0.19, step);
  queue.advance(5.0);
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_DOUBLE_EQ(ran[2], 0.57);
  EXPECT_FALSE(timer.active());
}

}  // namespace

}  // namespace plinkhaven
