#include "app/KeyRouter.hpp"

#include "settings/KeyCode.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace plinkhaven {

namespace {

using Kind = KeyRoute::Kind;
constexpr uint64_t kSuper = bits(ModifierFlag::Command);

KeyGate typing() {
  return KeyGate{.shortcutKey = KeyCode::kK, .shortcutModifiers = kSuper, .shortcutTaps = 1};
}

// The router acts on its own decisions at once; the central state republishes the gate only later.
TEST(KeyRouter, KeysThatFollowADecisionSeeItBeforeTheGateIsRepublished) {
  KeyRouter router;
  router.setGate(typing());
  EXPECT_EQ(router.key(KeyEvent{KeyCode::kA, true, 0, false}, 1.0).kind, Kind::Sound);
  const KeyRoute off = router.key(KeyEvent{KeyCode::kK, true, kSuper, false}, 1.1);
  EXPECT_EQ(off.kind, Kind::ToggleSounds);
  EXPECT_FALSE(off.enabledAfter);
  EXPECT_EQ(router.key(KeyEvent{KeyCode::kJ, true, 0, false}, 1.2).kind, Kind::Ignored) << "sounds are off";
  EXPECT_EQ(router.key(KeyEvent{KeyCode::kK, true, kSuper, false}, 1.3).enabledAfter, true);

  KeyGate recording = typing();
  recording.recordingShortcut = true;
  router.setGate(recording);
  EXPECT_EQ(router.key(KeyEvent{KeyCode::kLeftShift, true, bits(ModifierFlag::Shift), false}, 2.0).kind,
            Kind::ShortcutHeld);
  EXPECT_EQ(router.key(KeyEvent{KeyCode::kF, true, 0, false}, 2.1).kind, Kind::ShortcutRecorded);
  EXPECT_EQ(router.key(KeyEvent{KeyCode::kF, true, 0, true}, 2.2).kind, Kind::ShortcutHeld)
      << "its auto-repeat";
  EXPECT_EQ(router.key(KeyEvent{KeyCode::kF, false, 0, false}, 2.3).kind, Kind::ShortcutHeld) << "its key-up";
  EXPECT_EQ(router.key(KeyEvent{KeyCode::kJ, true, 0, false}, 2.4).kind, Kind::Sound) << "recording ended";
}

TEST(KeyRouter, AResetMakesEarlierSoundsStaleAndForgetsHeldKeys) {
  KeyRouter router;
  router.setGate(typing());
  const KeyRoute before = router.key(KeyEvent{KeyCode::kA, true, 0, false}, 1.0);
  router.reset();
  EXPECT_NE(before.generation, router.generation());
  EXPECT_EQ(router.key(KeyEvent{KeyCode::kA, false, 0, false}, 1.1).kind, Kind::Ignored) << "no longer held";
  const KeyRoute after = router.key(KeyEvent{KeyCode::kA, true, 0, false}, 1.2);
  EXPECT_EQ(after.kind, Kind::Sound);
  EXPECT_EQ(after.generation, router.generation());
}

// A capture thread routes while the main thread resets and republishes; a key-up sounds only after a
// key-down of the same key sounded. However the threads are scheduled, the capture routes its last
// pair after the final publication, whose gate is open: that press sounds unless its key is still held
// from a press that sounded.
TEST(KeyRouter, RoutesFromTheCaptureThreadWhileTheMainThreadPublishes) {
  KeyRouter router;
  router.setGate(typing());
  std::atomic<bool> published{false};
  int downs = 0;
  int ups = 0;
  std::thread capture([&] {
    bool last = false;
    for (int i = 0; !last; ++i) {
      last = i >= 100 && published;
      const auto code = static_cast<uint16_t>(i % 7);
      if (router.key(KeyEvent::press(code), i * 0.001).kind == Kind::Sound) ++downs;
      if (router.key(KeyEvent::release(code), i * 0.001).kind == Kind::Sound) ++ups;
      std::this_thread::yield();
    }
  });
  KeyGate gate = typing();
  for (int i = 0; i < 3000; ++i) {
    gate.secureInput = i % 3 == 0;
    router.setGate(gate);
    if (i % 5 == 0) router.reset();
    EXPECT_EQ(router.gate().secureInput, gate.secureInput);
    std::this_thread::yield();
  }
  router.setGate(typing());
  published = true;
  capture.join();
  EXPECT_GT(downs, 0);
  EXPECT_LE(ups, downs);
}

}  // namespace

}  // namespace plinkhaven
