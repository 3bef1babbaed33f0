#include "input/EvdevDecoder.hpp"

#include "InputEventRecorder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plinkhaven {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

input_event ev(uint16_t type, uint16_t code, int32_t value) { return input_event{{}, type, code, value}; }
input_event key(uint16_t code, int32_t value) { return ev(EV_KEY, code, value); }
input_event report() { return ev(EV_SYN, SYN_REPORT, 0); }
input_event dropped() { return ev(EV_SYN, SYN_DROPPED, 0); }

class EvdevDecoderTest : public testing::Test {
 protected:
  void feed(const std::vector<input_event>& events, const EvdevDecoder::StateQuery& query = {}) {
    decoder.feed(events, query);
  }

  InputEventRecorder out;
  ModifierState modifiers;
  EvdevDecoder decoder{modifiers, out.events()};
};

TEST_F(EvdevDecoderTest, PressRepeatRelease) {
  feed({key(KEY_K, 1), report(), key(KEY_K, 2), report(), key(KEY_K, 0), report()});
  EXPECT_THAT(out.lines, ElementsAre("activity", "40 down 0", "40 down 0 repeat", "40 up 0"));
}

TEST_F(EvdevDecoderTest, ModifierRepeatsAreDroppedAndFlagsFollowTheModifier) {
  feed({key(KEY_LEFTMETA, 1), key(KEY_LEFTMETA, 2), key(KEY_K, 1), key(KEY_K, 0), key(KEY_LEFTMETA, 0)});
  EXPECT_THAT(out.lines,
              ElementsAre("55 down 0x100008", "activity", "40 down 0x100008", "40 up 0x100008", "55 up 0"));
}

TEST_F(EvdevDecoderTest, SecondPressOfAHeldKeyIsARepeat) {
  decoder.key(KEY_ENTER, 1);
  decoder.key(KEY_ENTER, 1);
  EXPECT_THAT(out.lines, ElementsAre("activity", "36 down 0", "36 down 0 repeat"));
}

TEST_F(EvdevDecoderTest, UnmappedKeysAndTouchAreDropped) {
  feed({key(KEY_POWER, 1), key(KEY_POWER, 0), key(BTN_TOUCH, 1), key(BTN_TOOL_FINGER, 1),
        ev(EV_REL, REL_X, 4), ev(EV_MSC, MSC_SCAN, 7)});
  EXPECT_THAT(out.lines, IsEmpty());
}

TEST_F(EvdevDecoderTest, MouseButtons) {
  feed({key(BTN_LEFT, 1), key(BTN_LEFT, 0), key(BTN_RIGHT, 1), key(BTN_RIGHT, 0), key(BTN_MIDDLE, 1),
        key(BTN_SIDE, 1), key(BTN_TASK, 0)});
  EXPECT_THAT(out.lines, ElementsAre("mouse 0 down", "mouse 0 up", "mouse 1 down", "mouse 1 up",
                                     "mouse 2 down", "mouse 3 down", "mouse 7 up"));
}

TEST_F(EvdevDecoderTest, DroppedEventsAreSkippedUntilReportThenStateIsReseeded) {
  int queries = 0;
  const EvdevDecoder::StateQuery query = [&queries] {
    ++queries;
    DeviceKeyState state;
    state.keys.set(KEY_LEFTSHIFT);
    state.keys.set(KEY_J);
    state.capsLock = true;
    return std::optional<DeviceKeyState>(state);
  };
  // Right Control was held before the burst; its release is lost inside it.
  feed({key(KEY_RIGHTCTRL, 1), report(), dropped(), key(KEY_RIGHTCTRL, 0), key(KEY_J, 1), report(),
        key(KEY_L, 1), key(KEY_J, 2), key(KEY_LEFTSHIFT, 0)},
       query);
  EXPECT_EQ(queries, 1);
  EXPECT_THAT(out.lines, ElementsAre("62 down 0x42000", "interruption", "activity", "37 down 0x30002",
                                     "38 down 0x30002 repeat", "56 up 0x10000"));
  EXPECT_THAT(modifiers.held, ElementsAre(57));
}

TEST_F(EvdevDecoderTest, BurstWithoutDeviceStateForgetsEverything) {
  feed({key(KEY_LEFTALT, 1), key(KEY_A, 1), dropped(), report()});
  out.lines.clear();
  feed({key(KEY_A, 1), key(KEY_LEFTALT, 0)});
  // A is a fresh press, and the forgotten Alt makes no release.
  EXPECT_THAT(out.lines, ElementsAre("activity", "0 down 0"));
  EXPECT_THAT(modifiers.held, IsEmpty());
}

TEST_F(EvdevDecoderTest, DeviceGoneReleasesItsHeldKeys) {
  feed({key(KEY_K, 1), key(KEY_LEFTSHIFT, 1), key(KEY_CAPSLOCK, 1), key(BTN_LEFT, 1)});
  out.lines.clear();
  decoder.releaseAll();
  // Caps Lock stays engaged: its light does not go out with a release.
  EXPECT_THAT(out.lines, ElementsAre("40 up 0x30002", "56 up 0x10000"));
  decoder.releaseAll();
  EXPECT_EQ(out.lines.size(), 2u);
}

}  // namespace

}  // namespace plinkhaven
