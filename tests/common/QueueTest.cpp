#include "common/MainLoop.hpp"
#include "common/ManualQueue.hpp"
#include "common/SerialQueue.hpp"
#include "common/ThreadNames.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace plinkhaven {

namespace {

constexpr auto kWaitLimit = std::chrono::seconds(10);

TEST(ManualQueue, RunsReadyWorkFirstThenTimersByDeadlineWithTiesInPostingOrder) {
  ManualQueue queue;
  std::vector<std::string> log;
  queue.asyncAfter(1.0, [&] { log.push_back("a@1"); });
  queue.asyncAfter(0.5, [&] { log.push_back("b@0.5"); });
  queue.asyncAfter(1.0, [&] { log.push_back("c@1"); });
  queue.asyncAfter(-2.0, [&] { log.push_back("d@0"); });
  queue.async([&] {
    log.push_back("e");
    queue.async([&] { log.push_back("f"); });
  });

  EXPECT_EQ(queue.runUntilIdle(), 3u);
  EXPECT_EQ(log, (std::vector<std::string>{"e", "d@0", "f"}));
  EXPECT_EQ(queue.advance(0.99), 1u);
  EXPECT_EQ(queue.advance(0.01), 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"e", "d@0", "f", "b@0.5", "a@1", "c@1"}));
}

TEST(ManualQueue, TimersRunAtTheirDeadlineInVirtualTime) {
  FakeClock clock(100.0);
  ManualQueue queue(clock);
  std::vector<double> ticks;
  std::vector<double> once;
  const TimerId timer = queue.every(0.5, 2.0, [&] { ticks.push_back(clock.uptime()); });
  queue.asyncAfter(3.0, [&] {
    once.push_back(clock.uptime());
    queue.asyncAfter(1.0, [&] { once.push_back(clock.uptime()); });
  });

  queue.advance(5.0);
  EXPECT_EQ(ticks, (std::vector<double>{100.5, 102.5, 104.5}));
  EXPECT_EQ(once, (std::vector<double>{103.0, 104.0}));
  EXPECT_EQ(clock.uptime(), 105.0);

  queue.cancel(timer);
  queue.advance(10.0);
  EXPECT_EQ(ticks.size(), 3u);
}

TEST(ManualQueue, CancelledTimerStaysSilentEvenWhenAlreadyDue) {
  ManualQueue queue;
  int ticks = 0;
  TimerId timer = 0;
  // Same deadline, posted first: the cancel runs after the tick became due but before it ran.
  queue.asyncAfter(1.0, [&] { queue.cancel(timer); });
  timer = queue.every(1.0, 1.0, [&] { ++ticks; });
  EXPECT_NE(timer, 0u);
  queue.advance(5.0);
  EXPECT_EQ(ticks, 0);

  // A timer that cancels itself ticks once.
  TimerId self = 0;
  self = queue.every(0.0, 0.0, [&] {
    ++ticks;
    queue.cancel(self);
  });
  queue.advance(1.0);
  EXPECT_EQ(ticks, 1);
}

TEST(ManualQueue, WorkHoldingAWeakOwnerDoesNothingOnceTheOwnerIsGone) {
  struct Impl {
    int played = 0;
  };
  ManualQueue queue;
  auto impl = std::make_shared<Impl>();
  const auto play = [&queue](const std::weak_ptr<Impl>& weak) {
    queue.async([weak] {
      if (auto self = weak.lock()) {
        ++self->played;
      }
    });
  };
  play(impl);
  queue.runUntilIdle();
  EXPECT_EQ(impl->played, 1);

  std::weak_ptr<Impl> watch = impl;
  play(impl);
  impl.reset();
  EXPECT_EQ(queue.runUntilIdle(), 1u);
  EXPECT_TRUE(watch.expired());
}

TEST(SerialQueue, RunsWorkFromManyThreadsInPostingOrderPerThread) {
  constexpr int kPerThread = 500;
  std::vector<int> seen[2];
  std::promise<void> done;
  {
    SerialQueue queue("plinkhaven.test-queue-name");
    std::vector<std::thread> posters;
    for (int t = 0; t < 2; ++t) {
      posters.emplace_back([&, t] {
        for (int i = 0; i < kPerThread; ++i) {
          queue.async([&, t, i] { seen[t].push_back(i); });
        }
      });
    }
    for (auto& poster : posters) {
      poster.join();
    }
    queue.async([&] { done.set_value(); });
    ASSERT_EQ(done.get_future().wait_for(kWaitLimit), std::future_status::ready);
  }
  for (const auto& values : seen) {
    ASSERT_EQ(values.size(), static_cast<size_t>(kPerThread));
    for (int i = 0; i < kPerThread; ++i) {
      EXPECT_EQ(values[static_cast<size_t>(i)], i);
    }
  }
}

// The name is what the thread carries, cut to what Linux keeps: a longer one is refused outright.
TEST(SerialQueue, NamesItsThreadCutToFifteenCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {threadName::kAudio, "ph-audio"}, {"ph-a-name-longer-than-linux-keeps", "ph-a-name-longe"}};
  for (const auto& [given, carried] : cases) {
    SerialQueue queue(given);
    std::promise<std::string> name;
    queue.async([&] {
      char buffer[16] = {};
      pthread_getname_np(pthread_self(), buffer, sizeof buffer);
      name.set_value(buffer);
    });
    auto future = name.get_future();
    ASSERT_EQ(future.wait_for(kWaitLimit), std::future_status::ready);
    EXPECT_EQ(future.get(), carried) << given;
  }
}

TEST(SerialQueue, EqualDeadlinesRunInPostingOrderAndCancelledTimersStaySilent) {
  SerialQueue queue(threadName::kAudio);
  std::vector<int> order;
  std::atomic<int> cancelledTicks{0};
  std::promise<void> done;
  // Everything is posted from the queue itself so the deadlines are taken in one go.
  queue.async([&] {
    const TimerId timer = queue.every(0.0, 0.001, [&] { ++cancelledTicks; });
    queue.cancel(timer);
    for (int i = 0; i < 50; ++i) {
      queue.asyncAfter(0.002, [&, i] { order.push_back(i); });
    }
    queue.asyncAfter(0.002, [&] { done.set_value(); });
  });
  ASSERT_EQ(done.get_future().wait_for(kWaitLimit), std::future_status::ready);
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(order[static_cast<size_t>(i)], i);
  }
  EXPECT_EQ(cancelledTicks.load(), 0);
}

TEST(SerialQueue, DestructorFinishesTheRunningItemDropsTheRestAndJoins) {
  std::promise<void> started;
  std::promise<void> release;
  std::atomic<bool> firstFinished{false};
  std::atomic<bool> secondRan{false};
  // Released only when the destructor drops the second item's captures.
  struct ReleaseOnDrop {
    std::promise<void>* release;
    ~ReleaseOnDrop() {
      if (release != nullptr) {
        release->set_value();
      }
    }
    ReleaseOnDrop(std::promise<void>* r) : release(r) {}
    ReleaseOnDrop(ReleaseOnDrop&& other) noexcept : release(std::exchange(other.release, nullptr)) {}
  };
  {
    SerialQueue queue(threadName::kPrep);
    queue.async([&] {
      started.set_value();
      release.get_future().wait();
      firstFinished = true;
    });
    auto guard = std::make_shared<ReleaseOnDrop>(&release);
    queue.async([&, guard] { secondRan = true; });
    guard.reset();
    ASSERT_EQ(started.get_future().wait_for(kWaitLimit), std::future_status::ready);
  }
  EXPECT_TRUE(firstFinished.load());
  EXPECT_FALSE(secondRan.load());
}

TEST(MainLoop, RealTimeLoopRunsWorkPostedFromOtherThreads) {
  MainLoop loop;
  std::atomic<bool> delayedRan{false};
  bool postedRan = false;
  std::thread poster([&] { loop.post([&] { postedRan = true; }); });
  loop.postAfter(0.001, [&] { delayedRan = true; });
  for (int i = 0; i < 200 && !(postedRan && delayedRan); ++i) {
    loop.runFor(0.05);
  }
  poster.join();
  EXPECT_TRUE(postedRan);
  EXPECT_TRUE(delayedRan.load());
}

TEST(MainLoop, VirtualTimeLoopJumpsFromDeadlineToDeadline) {
  FakeClock clock(10.0);
  MainLoop loop(clock);
  std::vector<double> ran;
  loop.postAfter(10.0, [&] { ran.push_back(clock.uptime()); });
  loop.postAfter(5.0, [&] {
    ran.push_back(clock.uptime());
    loop.postAfter(10.0, [&] { ran.push_back(clock.uptime()); });
  });
  loop.post([&] { ran.push_back(clock.uptime()); });

  loop.runFor(12.0);
  EXPECT_EQ(ran, (std::vector<double>{10.0, 15.0, 20.0}));
  EXPECT_EQ(clock.uptime(), 22.0);
  loop.runFor(3.0);
  EXPECT_EQ(ran, (std::vector<double>{10.0, 15.0, 20.0, 25.0}));
}

}  // namespace

}  // namespace plinkhaven
