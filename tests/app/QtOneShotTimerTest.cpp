#include "app/QtOneShotTimer.hpp"

#include "TestApplication.hpp"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace plinkhaven {

namespace {

TEST(QtOneShotTimer, RunsTheLatestWorkOnceAndDropsStoppedWork) {
  ensureApplication();
  QtOneShotTimer timer;
  int first = 0;
  int latest = 0;
  timer.start(0.0, [&] { ++first; });
  timer.start(0.001, [&] {
    ++latest;
    EXPECT_FALSE(timer.active());
  });
  EXPECT_TRUE(timer.active());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !timer.active(); }, 5000));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(latest, 1);

  timer.start(0.0, [&] { ++first; });
  timer.stop();
  EXPECT_FALSE(timer.active());
  QCoreApplication::processEvents();
  QTest::qWait(5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(latest, 1);
}

}  // namespace

}  // namespace plinkhaven
