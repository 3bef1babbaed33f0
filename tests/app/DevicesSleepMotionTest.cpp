#include "AppStateHarness.hpp"

#include <QSignalSpy>

#include <cmath>

namespace plinkhaven {

namespace {

using DevicesSleepMotion = AppStateHarness;

const OutputDevice kSpeakers{1, "alsa_output.speakers", "Speakers", false};
const OutputDevice kHeadset{2, "bluez_sink.headset", "Headset", true};
const OutputDevice kUsb{3, "alsa_output.usb", "USB Audio", false};

TEST_F(DevicesSleepMotion, HeadphonePause) {
  struct Case {
    std::string name;
    AppSettings settings;
    std::string defaultSink;
    bool paused;
  };
  const std::vector<Case> cases = {
      {"the default output is headphones", {.pauseOnHeadphones = true}, kHeadset.uid, true},
      {"pausing is off", {.pauseOnHeadphones = false}, kHeadset.uid, false},
      {"an override of false keeps headphones playing",
       {.pauseOnHeadphones = true, .headphoneOverrides = {{kHeadset.uid, false}}},
       kHeadset.uid,
       false},
      {"an override of true pauses speakers",
       {.pauseOnHeadphones = true, .headphoneOverrides = {{kSpeakers.uid, true}}},
       kSpeakers.uid,
       true},
      {"the chosen output wins over the default",
       {.pauseOnHeadphones = true, .outputUID = kSpeakers.uid},
       kHeadset.uid,
       false},
      {"the chosen output is headphones",
       {.pauseOnHeadphones = true, .outputUID = kHeadset.uid},
       kSpeakers.uid,
       true},
      {"no current device: no pause", {.pauseOnHeadphones = true}, "gone", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store(c.settings);
    initialDevices = {kHeadset, kSpeakers};
    initialDefault = c.defaultSink;
    start();
    EXPECT_EQ(state->devices().headphonesPaused(), c.paused);
    state->handle(KeyEvent::press(0));
    state->input().mouseEvent(true, 0);
    EXPECT_EQ(log.size(), c.paused ? 0u : 3u) << "keys and clicks are silent while paused";
    state.reset();
  }
}

TEST_F(DevicesSleepMotion, ThePauseStartsAtTheNextRefreshAndAnOverrideEndsItAtOnce) {
  store({.pauseOnHeadphones = true});
  initialDevices = {kSpeakers};
  initialDefault = kSpeakers.uid;
  start();
  state->handle(KeyEvent::press(0));
  log.clear();

  devices->devices = {kHeadset, kSpeakers};
  devices->defaultSink = kHeadset.uid;
  main.advance(2.0);
  EXPECT_TRUE(state->devices().headphonesPaused());
  EXPECT_EQ(log, (std::vector<std::string>{"reset", "stop"}));
  EXPECT_TRUE(state->held().empty());

  state->updateSettings([](AppSettings& s) { s.headphoneOverrides[kHeadset.uid] = false; });
  EXPECT_FALSE(state->devices().headphonesPaused());
}

TEST_F(DevicesSleepMotion, AnAbsentChosenDeviceIsKeptWhileTheDefaultPlays) {
  store({.outputUID = kUsb.uid});
  initialDevices = {kSpeakers, kUsb};
  initialDefault = kSpeakers.uid;
  start();
  EXPECT_EQ(state->devices().current(), kUsb);
  EXPECT_FALSE(state->devices().outputUnavailable());
  QSignalSpy unavailable(&state->devices(), &OutputDevices::outputUnavailableChanged);

  // A listing that failed says nothing about the device.
  devices->devices = {};
  main.advance(2.0);
  EXPECT_TRUE(log.empty());

  // The device drops out, as a Bluetooth output does while it reconnects: the default plays.
  devices->devices = {kSpeakers};
  main.advance(2.0);
  EXPECT_EQ(log, std::vector<std::string>{"recover"});
  EXPECT_EQ(state->devices().current(), kSpeakers);
  EXPECT_TRUE(state->devices().outputUnavailable());
  main.advance(2.0);
  EXPECT_EQ(log, std::vector<std::string>{"recover"}) << "routed once per change";

  // It returns: the output moves back to it.
  devices->devices = {kSpeakers, kUsb};
  main.advance(2.0);
  EXPECT_EQ(log, (std::vector<std::string>{"recover", "recover"}));
  EXPECT_EQ(state->devices().current(), kUsb);
  EXPECT_FALSE(state->devices().outputUnavailable());
  EXPECT_EQ(unavailable.count(), 2);
  EXPECT_EQ(state->settings().outputUID, kUsb.uid) << "only the user changes the choice";

  // The user's own choice of the default is what clears it.
  state->updateSettings([](AppSettings& s) { s.outputUID.clear(); });
  EXPECT_EQ(state->settings().outputUID, "");
}

TEST_F(DevicesSleepMotion, AnEqualListIsNotPublishedAgain) {
  initialDevices = {kSpeakers};
  start();
  QSignalSpy published(&state->devices(), &OutputDevices::rowsInserted);
  main.advance(2.0);
  main.advance(2.0);
  EXPECT_EQ(devices->listings, 3);
  EXPECT_EQ(published.count(), 0);
  devices->devices = {kSpeakers, kUsb};
  main.advance(2.0);
  EXPECT_EQ(published.count(), 1);
  EXPECT_EQ(state->devices().devices(), (std::vector<OutputDevice>{kSpeakers, kUsb}));
}

TEST_F(DevicesSleepMotion, SleepWaitsForTheEngineThenWakeRebuilds) {
  store({.headTracking = true});
  start();
  state->handle(KeyEvent::press(0));
  log.clear();

  emit sleep->willSleep();
  EXPECT_TRUE(state->sleeping());
  EXPECT_EQ(log, (std::vector<std::string>{"suspend", "reset"}));
  EXPECT_EQ(state->headTracking().status(), "Head tracking is off");
  main.runUntilIdle();
  EXPECT_EQ(sleep->releases, 0) << "the lock holds until the engine has paused";
  ASSERT_TRUE(audio->suspendDone);
  audio->suspendDone();
  main.runUntilIdle();
  EXPECT_EQ(sleep->releases, 1);

  // Head tracking cannot start while asleep; the wake starts it.
  state->headTracking().start();
  EXPECT_EQ(state->headTracking().status(), "Head tracking is off");
  log.clear();
  emit sleep->didWake();
  EXPECT_FALSE(state->sleeping());
  // The input restart reports an interruption: the activity is cleared again and the voices stop.
  EXPECT_EQ(log, (std::vector<std::string>{"reset", "recover", "reset", "stop"}));
  EXPECT_EQ(state->headTracking().status(), "Waiting for headphone motion…");
  EXPECT_NE(platform->backend, nullptr);
}

TEST_F(DevicesSleepMotion, WithoutInputCaptureTheOtherWatchersStillRun) {
  store({.headTracking = true});
  start(false);
  EXPECT_FALSE(state->input().captureInstalled());
  EXPECT_FALSE(state->input().healthCheckRunning());
  EXPECT_EQ(state->headTracking().status(), "Waiting for headphone motion…");
  main.advance(2.0);
  EXPECT_EQ(devices->listings, 2);
  emit sleep->didWake();
  EXPECT_EQ(logged("re"), (std::vector<std::string>{"reset", "recover"})) << "no input restart";
  EXPECT_EQ(platform->created, 0);
}

HeadAttitude yawTurn(double degrees) {
  const double half = degrees * 3.141592653589793 / 360.0;
  return {std::cos(half), 0, 0, std::sin(half)};
}

TEST_F(DevicesSleepMotion, HeadTrackingFollowsTheHeadFromItsOrigin) {
  store({.headTracking = true});
  start();
  ASSERT_NE(motion, nullptr);
  EXPECT_EQ(state->headTracking().status(), "Waiting for headphone motion…");

  motion->sample(yawTurn(30));
  motion->sample(yawTurn(120));
  ASSERT_EQ(audio->head.size(), 2u);
  EXPECT_EQ(audio->head[0].yaw, 0.0f);
  EXPECT_NEAR(audio->head[1].yaw, 90.0f, 1e-4);
  EXPECT_EQ(state->headTracking().status(), "Active · sounds are anchored to the screen");

  // Starting again while active changes nothing; recentring makes the next sample the origin.
  state->headTracking().start();
  EXPECT_EQ(motion->starts, 1);
  state->headTracking().recenter();
  motion->sample(yawTurn(120));
  EXPECT_EQ(audio->head.back().yaw, 0.0f);

  motion->sample(std::string("The motion sensor stopped."));
  EXPECT_EQ(state->headTracking().status(), "The motion sensor stopped.");
}

TEST_F(DevicesSleepMotion, DisconnectCentresAndReconnectResumes) {
  store({.headTracking = true});
  start();
  motion->sample(yawTurn(30));
  motion->sample(yawTurn(60));
  ASSERT_TRUE(motion->connection);
  motion->connection(false);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(audio->head.back().yaw, 0.0f);
  EXPECT_FALSE(state->headTracking().origin());
  EXPECT_EQ(state->headTracking().status(), "Connect motion-capable headphones to use head tracking.");

  motion->connection(true);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(motion->starts, 2);
  motion->sample(yawTurn(-45));
  EXPECT_EQ(audio->head.back().yaw, 0.0f) << "a new origin";
}

TEST_F(DevicesSleepMotion, MotionStatusWhenTrackingCannotRun) {
  struct Case {
    std::string name;
    bool fake;
    bool available;
    MotionAuthorization authorization;
    std::string status;
  };
  const std::vector<Case> cases = {
      {"Linux has no headphone motion", false, false, MotionAuthorization::Authorized,
       "Connect motion-capable headphones to use head tracking."},
      {"no motion-capable headphones", true, false, MotionAuthorization::Authorized,
       "Connect motion-capable headphones to use head tracking."},
      {"permission denied", true, true, MotionAuthorization::Denied,
       "Headphone motion permission is unavailable. Spatial sound still works without tracking."},
      {"permission restricted", true, true, MotionAuthorization::Restricted,
       "Headphone motion permission is unavailable. Spatial sound still works without tracking."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fakeMotion = c.fake;
    motionAvailable = c.available;
    motionAuthorization = c.authorization;
    start();
    state->updateSettings([](AppSettings& s) { s.headTracking = true; });
    EXPECT_EQ(state->headTracking().status(), c.status);
    state->updateSettings([](AppSettings& s) { s.headTracking = false; });
    EXPECT_EQ(state->headTracking().status(), "Head tracking is off");
    state.reset();
    motion = nullptr;
  }
}

}  // namespace

}  // namespace plinkhaven
