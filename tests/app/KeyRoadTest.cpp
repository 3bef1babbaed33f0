#include "AppStateHarness.hpp"
#include "settings/SettingsStore.hpp"

#include <QSignalSpy>

#include <linux/input-event-codes.h>

#include <optional>
#include <thread>

namespace plinkhaven {

namespace {

using KeyRoad = AppStateHarness;

using namespace KeyCode;
constexpr uint64_t kShiftFlags = ModifierFlag::Shift | ModifierFlag::LeftShift;
constexpr uint64_t kShiftOptionFlags = kShiftFlags | ModifierFlag::Option | ModifierFlag::LeftOption;

struct Step {
  enum Kind { Key, Mouse, Wait } kind = Key;
  uint16_t code = 0;
  bool down = true;
  uint64_t flags = 0;
  bool repeat = false;
  double seconds = 0;
};

Step down(uint16_t code, uint64_t flags = 0) { return {Step::Key, code, true, flags}; }
Step up(uint16_t code, uint64_t flags = 0) { return {Step::Key, code, false, flags}; }
Step repeat(uint16_t code) { return {Step::Key, code, true, 0, true}; }
Step click(int button, bool pressed) { return {Step::Mouse, static_cast<uint16_t>(button), pressed}; }
Step wait(double seconds) { return {.kind = Step::Wait, .seconds = seconds}; }
/// Command-K pressed and released, then a pause.
std::vector<Step> commandK(double pause = 0.2) { return {down(kK, kCommand), up(kK, kCommand), wait(pause)}; }

TEST_F(KeyRoad, ScriptedSequences) {
  struct Case {
    std::string name;
    AppSettings settings;
    bool secureInput;
    std::vector<std::vector<Step>> script;
    std::vector<std::string> expected;
    bool enabledAfter;
  };
  const std::vector<Case> cases = {
      {"a typed key sounds and reaches the overlays",
       {},
       false,
       {{down(kA), up(kA)}},
       {"key 0 down", "overlay 0 down", "key 0 up", "overlay 0 up"},
       true},
      {"auto-repeats and a second key-down of a held key are silent",
       {},
       false,
       {{down(kA), repeat(kA), down(kA), up(kA), up(kA)}},
       {"key 0 down", "overlay 0 down", "key 0 up", "overlay 0 up"},
       true},
      {"sounds off: keys are silent, clicks go to the engine",
       {.enabled = false},
       false,
       {{down(kA), up(kA), click(0, true)}},
       {"mouse 0 down"},
       false},
      {"secure input: keys are silent, clicks sound",
       {},
       true,
       {{down(kA), up(kA), click(2, true), click(2, false)}},
       {"mouse 2 down", "mouse 2 up"},
       true},
      {"three Command-K taps switch sounds off; the third plays feedback, not a click",
       {},
       false,
       {commandK(), commandK(), commandK()},
       {"key 40 down", "overlay 40 down", "key 40 up", "overlay 40 up", "key 40 down", "overlay 40 down",
        "key 40 up", "overlay 40 up", "reset", "stop", "update", "feedback pindle-disable"},
       false},
      {"the shortcut works while sounds are off",
       {.enabled = false},
       false,
       {commandK(), commandK(), commandK()},
       {"update", "feedback pindle-enable"},
       true},
      {"another key between the taps resets the count",
       {},
       false,
       {commandK(), {down(kA), up(kA)}, commandK(), commandK()},
       {"key 40 down", "overlay 40 down", "key 40 up", "overlay 40 up", "key 0 down", "overlay 0 down",
        "key 0 up", "overlay 0 up", "key 40 down", "overlay 40 down", "key 40 up", "overlay 40 up",
        "key 40 down", "overlay 40 down", "key 40 up", "overlay 40 up"},
       true},
      {"auto-repeats and key-ups neither count nor reset the taps",
       {.shortcutTaps = 2},
       false,
       {{down(kK, kCommand), repeat(kK), up(kK, kCommand), up(kA)}, {down(kK, kCommand)}},
       {"key 40 down", "overlay 40 down", "key 40 up", "overlay 40 up", "reset", "stop", "update",
        "feedback pindle-disable"},
       false},
      {"a pause over 0.7 s restarts the count",
       {.shortcutTaps = 2},
       false,
       {commandK(0.8), commandK()},
       {"key 40 down", "overlay 40 down", "key 40 up", "overlay 40 up", "key 40 down", "overlay 40 down",
        "key 40 up", "overlay 40 up"},
       true},
      {"a key held while sounds go off is silent on its key-up",
       {.shortcutTaps = 1},
       false,
       {{down(kA), down(kK, kCommand), up(kK, kCommand), down(kK, kCommand), up(kK, kCommand), up(kA)}},
       {"key 0 down", "overlay 0 down", "reset", "stop", "update", "feedback pindle-disable", "update",
        "feedback pindle-enable"},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store(c.settings);
    start();
    if (c.secureInput) secure->set(true);
    log.clear();
    for (const auto& part : c.script) {
      for (const Step& step : part) {
        if (step.kind == Step::Key) state->handle(KeyEvent{step.code, step.down, step.flags, step.repeat});
        if (step.kind == Step::Mouse) state->input().mouseEvent(step.down, step.code);
        if (step.kind == Step::Wait) clock.advance(step.seconds);
      }
    }
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(state->settings().enabled, c.enabledAfter);
    state.reset();
  }
}

TEST_F(KeyRoad, TheOnOffShortcutIsSavedBeforeAnythingHearsOfIt) {
  start();
  std::optional<bool> savedWhenHeard;
  QObject::connect(state.get(), &AppState::settingsPublished, [&] {
    if (!savedWhenHeard) savedWhenHeard = SettingsStore(folder).load().enabled;
  });
  for (int tap = 0; tap < 3; ++tap) {
    for (const Step& step : commandK()) {
      if (step.kind == Step::Key) state->handle(KeyEvent{step.code, step.down, step.flags, step.repeat});
      if (step.kind == Step::Wait) clock.advance(step.seconds);
    }
  }
  ASSERT_TRUE(savedWhenHeard.has_value());
  EXPECT_FALSE(*savedWhenHeard) << "the file still said on when the views were told";
}

TEST_F(KeyRoad, KeyDownsUpdateTheActivityAndTheAnimationCounters) {
  start();
  QSignalSpy pulses(state.get(), &AppState::pulseChanged);
  state->handle(KeyEvent::press(kJ));
  clock.advance(0.1);
  state->handle(KeyEvent::press(kA));
  EXPECT_EQ(state->held(), (std::set<uint16_t>{kA, kJ}));
  EXPECT_EQ(state->lastKey(), kA);
  EXPECT_EQ(state->pulse(), 2);
  EXPECT_EQ(pulses.count(), 2);
  EXPECT_EQ(state->activity().combo(), 2);
  EXPECT_EQ(state->activity().lastPress(), 1000.1);

  state->clearActivity();
  EXPECT_TRUE(state->held().empty());
  EXPECT_EQ(state->activity(), TypingActivity{});
  // Cleared activity keeps the last key and the pulse.
  EXPECT_EQ(state->lastKey(), kA);
  EXPECT_EQ(state->pulse(), 2);
}

TEST_F(KeyRoad, GlobalKeyDownsAreCountedBeforeAnyFilter) {
  store({.enabled = false});
  start();
  platform->backend->pressAndRelease(KEY_A);
  state->setRecordingShortcut(true);
  platform->backend->pressAndRelease(KEY_J);
  secure->set(true);
  platform->backend->evdevKey(KEY_K, 1);
  platform->backend->evdevKey(KEY_K, 2);
  EXPECT_EQ(state->globalEventCount(), 3);
  EXPECT_TRUE(logged("key").empty());
}

TEST_F(KeyRoad, RecordingTheShortcut) {
  struct Case {
    std::string name;
    std::vector<Step> steps;
    uint16_t key;
    uint64_t modifiers;
  };
  const std::vector<Case> cases = {
      {"Shift alone keeps recording; Shift-Option-J is stored with the family bits only",
       {down(kLeftShift, kShiftFlags), down(kJ, kShiftOptionFlags), up(kJ, kShiftOptionFlags),
        up(kLeftShift)},
       kJ,
       0xA0000},
      {"Escape ends recording with the old shortcut",
       {down(kLeftShift, kShiftFlags), down(kEscape, kShiftFlags), up(kEscape, kShiftFlags), up(kLeftShift)},
       kK,
       kCommand},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    state->setRecordingShortcut(true);
    state->handle(KeyEvent{c.steps[0].code, c.steps[0].down, c.steps[0].flags, false});
    EXPECT_TRUE(state->recordingShortcut()) << "a modifier alone goes on recording";
    for (std::size_t i = 1; i < c.steps.size(); ++i) {
      state->handle(KeyEvent{c.steps[i].code, c.steps[i].down, c.steps[i].flags, false});
    }
    EXPECT_FALSE(state->recordingShortcut());
    EXPECT_EQ(state->settings().shortcutKey, c.key);
    EXPECT_EQ(state->settings().shortcutModifiers, c.modifiers);
    EXPECT_TRUE(logged("key").empty());
    EXPECT_TRUE(state->held().empty());
    state.reset();
  }
}

TEST_F(KeyRoad, RecordingIsSafeInEitherDeliveryOrder) {
  // The same press reaches the state through global capture (handle) and through the recording
  // monitor of our own windows (consumeShortcutEvent), in either order.
  for (const bool captureFirst : {true, false}) {
    SCOPED_TRACE(captureFirst ? "capture first" : "window first");
    start();
    state->setRecordingShortcut(true);
    const auto viaCapture = [&](bool pressed) { state->handle(KeyEvent{kJ, pressed, kCommand, false}); };
    const auto viaWindow = [&](bool pressed) {
      return state->consumeShortcutEvent(KeyEvent{kJ, pressed, kCommand, false});
    };
    if (captureFirst) {
      viaCapture(true);
      EXPECT_TRUE(viaWindow(true));
      viaCapture(false);
      EXPECT_FALSE(viaWindow(false)) << "the key-up already ended the capture";
    } else {
      EXPECT_TRUE(viaWindow(true));
      viaCapture(true);
      EXPECT_TRUE(viaWindow(false));
      viaCapture(false);
    }
    EXPECT_EQ(state->settings().shortcutKey, kJ);
    EXPECT_TRUE(logged("key").empty());
    EXPECT_TRUE(logged("overlay").empty());
    // Typing goes on normally afterwards.
    state->handle(KeyEvent::press(kA));
    EXPECT_EQ(logged("key"), std::vector<std::string>{"key 0 down"});
    state.reset();
  }
}

TEST_F(KeyRoad, KeysFromAnotherThreadSoundThereAndReachTheStateInOrder) {
  start();
  constexpr uint16_t kKeys = 50;
  // The main thread is busy joining, as it may be building a window: the sounds must not wait for it.
  std::thread typist([&] {
    for (uint16_t code = 0; code < kKeys; ++code) {
      state->handle(KeyEvent::press(code));
      state->handle(KeyEvent::release(code));
    }
  });
  typist.join();
  const auto expected = [&](const std::string& kind) {
    std::vector<std::string> lines;
    for (uint16_t code = 0; code < kKeys; ++code) {
      lines.push_back(kind + " " + std::to_string(code) + " down");
      lines.push_back(kind + " " + std::to_string(code) + " up");
    }
    return lines;
  };
  EXPECT_EQ(logged("key"), expected("key"));
  EXPECT_TRUE(logged("overlay").empty()) << "the state changes on the main thread only";
  EXPECT_TRUE(state->held().empty());
  QCoreApplication::sendPostedEvents(state.get());
  EXPECT_EQ(logged("overlay"), expected("overlay"));
  EXPECT_EQ(state->pulse(), kKeys);
}

TEST_F(KeyRoad, InputStatusRule) {
  struct Case {
    std::string name;
    InputHealth before, after;
    bool clears;
  };
  const std::vector<Case> cases = {
      {"monitoring lost", {true, true, false}, {true, false, false}, true},
      {"permission withdrawn", {true, true, false}, {false, false, false}, true},
      {"secure input begins", {true, true, false}, {true, true, true}, true},
      {"secure input goes on", {true, true, true}, {true, true, true}, false},
      {"secure input ends", {true, true, true}, {true, true, false}, false},
      {"capture starts", {false, false, false}, {true, true, false}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(false);
    state->input().statusPublished(c.before);
    state->handle(KeyEvent::press(kA));
    log.clear();
    QSignalSpy health(state.get(), &AppState::inputHealthPublished);
    QSignalSpy permission(state.get(), &AppState::permissionPublished);
    QSignalSpy secureSpy(state.get(), &AppState::secureInputPublished);
    state->input().statusPublished(c.after);
    EXPECT_EQ(log, c.clears ? std::vector<std::string>{"reset"} : std::vector<std::string>{});
    EXPECT_EQ(state->inputHealth(), c.after);
    EXPECT_EQ(state->permission(), c.after.permission);
    EXPECT_EQ(state->secureInput(), c.after.secureInput);
    // Published every time, changed or not.
    EXPECT_EQ(health.count() + permission.count() + secureSpy.count(), 3);
    state.reset();
  }
}

// The capture thread routes keys while the status rule runs; here one lands just after the reset.
TEST_F(KeyRoad, AKeyRoutedAsSecureInputBeginsIsNotHeldThroughIt) {
  start();
  bool typed = false;
  QObject::connect(state.get(), &AppState::activityReset, state.get(), [&] {
    if (!std::exchange(typed, true)) state->handle(KeyEvent::press(kA));
  });
  secure->set(true);
  state->handle(KeyEvent::release(kA));
  ASSERT_TRUE(typed);
  EXPECT_TRUE(logged("key").empty());
  EXPECT_TRUE(state->held().empty());

  secure->set(false);
  log.clear();
  state->handle(KeyEvent::press(kA));
  EXPECT_EQ(logged("key"), (std::vector<std::string>{"key 0 down"}));
  EXPECT_EQ(state->held(), (std::set<uint16_t>{kA}));
}

TEST_F(KeyRoad, AnInterruptionClearsTheActivityAndStopsTheVoices) {
  start();
  state->handle(KeyEvent::press(kA));
  log.clear();
  platform->backend->dropEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"reset", "stop"}));
  EXPECT_TRUE(state->held().empty());
}

}  // namespace

}  // namespace plinkhaven
