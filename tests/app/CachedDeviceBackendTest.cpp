#include "AppStateFakes.hpp"
#include "app/CachedDeviceBackend.hpp"
#include "common/ManualQueue.hpp"

#include <gtest/gtest.h>

namespace plinkhaven {

namespace {

/// A cache on manual queues over a fake source that the test keeps reaching; it reads the source
/// only when its worker runs, so a test may set the source up after construction.
class CachedDeviceBackendOnQueues : public ::testing::Test {
 protected:
  FakeClock clock;
  ManualQueue main{clock};
  std::unique_ptr<ManualQueue> workerMade = std::make_unique<ManualQueue>(clock);
  std::unique_ptr<FakeDevices> sourceMade = std::make_unique<FakeDevices>();
  ManualQueue& worker = *workerMade;
  FakeDevices& source = *sourceMade;
  CachedDeviceBackend cache{std::move(sourceMade), main, std::move(workerMade)};
};

TEST_F(CachedDeviceBackendOnQueues, AnswersFromTheLastListingAndReportsChanges) {
  source.devices = {{7, "keysink", "Null Output", false}};
  source.defaultSink = "keysink";
  int changes = 0;
  QObject::connect(&cache, &CachedDeviceBackend::changed, [&] { ++changes; });

  EXPECT_TRUE(cache.list().empty()) << "nothing is listed on the caller's thread";
  cache.list();
  worker.runUntilIdle();
  EXPECT_EQ(source.listings, 1) << "one listing at a time";
  main.runUntilIdle();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(cache.list(), source.devices);
  EXPECT_EQ(cache.defaultUid(), "keysink");

  // The same answer again is no change, and does not wake the main thread.
  EXPECT_EQ(worker.runUntilIdle(), 1u);
  EXPECT_EQ(main.runUntilIdle(), 0u);
  EXPECT_EQ(changes, 1);

  source.defaultSink = "other";
  cache.list();
  worker.runUntilIdle();
  main.runUntilIdle();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(cache.defaultUid(), "other");
}

// A source that tells whether anything changed since the last listing spares the worker each
// refresh while nothing did.
TEST_F(CachedDeviceBackendOnQueues, ListsAgainOnlyWhenTheSourceTellsOfAChange) {
  source.devices = {{7, "keysink", "Null Output", false}};
  source.changeCount = 4;

  cache.list();
  EXPECT_EQ(worker.runUntilIdle(), 1u);
  main.runUntilIdle();
  EXPECT_EQ(cache.list(), source.devices);
  EXPECT_EQ(worker.runUntilIdle(), 0u) << "nothing changed since the listing";

  source.changeCount = 5;
  source.devices.push_back({8, "phones", "Phones", true});
  cache.list();
  EXPECT_EQ(worker.runUntilIdle(), 1u);
  main.runUntilIdle();
  EXPECT_EQ(cache.list(), source.devices);
  EXPECT_EQ(source.listings, 2);

  source.changeCount.reset();  // not connected: only a listing can tell
  cache.list();
  EXPECT_EQ(worker.runUntilIdle(), 1u);
}

TEST(CachedDeviceBackend, AListingThatOutlivesTheCacheChangesNothing) {
  FakeClock clock;
  ManualQueue main(clock);
  auto worker = std::make_unique<ManualQueue>(clock);
  ManualQueue& pending = *worker;
  int changes = 0;
  {
    CachedDeviceBackend cache(std::make_unique<FakeDevices>(), main, std::move(worker));
    QObject::connect(&cache, &CachedDeviceBackend::changed, [&] { ++changes; });
    cache.list();
    pending.runUntilIdle();
  }
  main.runUntilIdle();
  EXPECT_EQ(changes, 0);
}

}  // namespace

}  // namespace plinkhaven
