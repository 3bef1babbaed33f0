#include "input/InputService.hpp"

#include "FakeServiceRig.hpp"
#include "TestApplication.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace plinkhaven {

namespace {

using testing::ElementsAre;

class InputServiceTest : public testing::Test, protected FakeServiceRig {
 protected:
  static void SetUpTestSuite() { ensureApplication(); }
};

TEST_F(InputServiceTest, StartInstallsWithPermissionAndPublishes) {
  service->start();
  ASSERT_NE(platform->backend, nullptr);
  EXPECT_TRUE(service->healthCheckRunning());
  EXPECT_EQ(last(), (InputHealth{true, true, false}));

  service->stop();
  EXPECT_FALSE(service->captureInstalled());
  EXPECT_FALSE(service->healthCheckRunning());
  EXPECT_EQ(platform->backend, nullptr);
}

TEST_F(InputServiceTest, TheHealthCheckPublishesWhetherPasswordFieldsAreRecognised) {
  service->start();
  EXPECT_FALSE(last().passwordFieldsRecognised);
  secure->recognised = true;  // the desktop's accessibility came on
  service->checkHealth();
  EXPECT_EQ(last(), (InputHealth{true, true, false, true}));
  secure->recognised = false;
  service->checkHealth();
  EXPECT_FALSE(last().passwordFieldsRecognised);
}

TEST_F(InputServiceTest, WithoutPermissionNothingIsMadeAndTheCheckRetries) {
  platform->granted = false;
  service->start();
  EXPECT_EQ(platform->created, 0);
  EXPECT_EQ(last(), (InputHealth{false, false, false}));

  service->checkHealth();
  EXPECT_EQ(platform->created, 0);
  platform->granted = true;
  service->checkHealth();
  EXPECT_EQ(platform->created, 1);
  EXPECT_EQ(last(), (InputHealth{true, true, false}));
}

TEST_F(InputServiceTest, AHealthCheckWithCaptureInPlaceAsksForThePermissionOnce) {
  service->start();
  const int before = platform->permissionQueries;
  service->checkHealth();
  EXPECT_EQ(platform->permissionQueries - before, 1) << "the devices are scanned once per check";
  EXPECT_EQ(last(), (InputHealth{true, true, false}));
}

TEST_F(InputServiceTest, RevokedPermissionRemovesTheBackendAtTheNextCheck) {
  service->start();
  platform->backend->evdevKey(KEY_LEFTSHIFT, 1);
  platform->granted = false;
  service->checkHealth();
  EXPECT_FALSE(service->captureInstalled());
  EXPECT_TRUE(service->modifiers.held.empty());
  EXPECT_EQ(last(), (InputHealth{false, false, false}));
}

TEST_F(InputServiceTest, DeadBackendIsReplacedInTheSameCheck) {
  service->start();
  platform->backend->evdevKey(KEY_RIGHTALT, 1);
  platform->backend->invalidate();
  EXPECT_FALSE(service->health().monitoring);
  out.lines.clear();

  service->checkHealth();
  EXPECT_THAT(out.lines, ElementsAre("interruption"));
  EXPECT_EQ(platform->created, 2);
  EXPECT_TRUE(service->modifiers.held.empty());
  EXPECT_EQ(last(), (InputHealth{true, true, false}));
}

TEST_F(InputServiceTest, CheckReenablesAndRefreshesALiveBackend) {
  service->start();
  platform->backend->disable();
  EXPECT_FALSE(service->health().monitoring);
  service->checkHealth();
  EXPECT_EQ(platform->created, 1);
  EXPECT_EQ(platform->backend->refreshes, 1);
  EXPECT_TRUE(last().monitoring);
}

TEST_F(InputServiceTest, FailedCreationStaysUnmonitoredUntilALaterCheck) {
  platform->failCreate = true;
  service->start();
  EXPECT_EQ(last(), (InputHealth{true, false, false}));
  platform->failCreate = false;
  service->checkHealth();
  EXPECT_EQ(platform->created, 2);
  EXPECT_TRUE(last().monitoring);
}

TEST_F(InputServiceTest, EventsReachTheCallbacks) {
  service->start();
  FakeInputBackend& backend = *platform->backend;
  backend.evdevKey(KEY_K, 1);
  backend.evdevKey(KEY_K, 2);
  backend.evdevKey(KEY_K, 0);
  backend.evdevButton(BTN_RIGHT, true);
  backend.evdevButton(BTN_RIGHT, false);
  EXPECT_THAT(out.lines, ElementsAre("activity", "40 down 0", "40 down 0 repeat", "40 up 0", "mouse 1 down",
                                     "mouse 1 up"));
}

TEST_F(InputServiceTest, DroppedEventsInterruptEmptyTheModifiersAndPublish) {
  service->start();
  platform->backend->evdevKey(KEY_LEFTCTRL, 1);
  platform->backend->disable();
  reports.clear();
  out.lines.clear();
  platform->backend->dropEvents();
  EXPECT_THAT(out.lines, ElementsAre("interruption"));
  EXPECT_TRUE(service->modifiers.held.empty());
  EXPECT_TRUE(platform->backend->enabled());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].monitoring);
}

TEST_F(InputServiceTest, RestartInterruptsAndMakesANewBackend) {
  service->start();
  platform->backend->evdevKey(KEY_LEFTMETA, 1);
  out.lines.clear();
  service->restart();
  EXPECT_THAT(out.lines, ElementsAre("interruption"));
  EXPECT_EQ(platform->created, 2);
  EXPECT_TRUE(service->modifiers.held.empty());
}

TEST_F(InputServiceTest, SecureInputIsPublishedAtOnceAndChecked) {
  service->start();
  reports.clear();
  secure->set(true);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].secureInput);
  service->checkHealth();
  EXPECT_EQ(secure->checks, 1);
  secure->set(false);
  EXPECT_FALSE(last().secureInput);
}

}  // namespace

}  // namespace plinkhaven
