#include "app/ShortcutRecognizer.hpp"
#include "settings/KeyCode.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plinkhaven {

namespace {

using KeyCode::kJ;
using KeyCode::kK;
constexpr uint64_t kCommand = bits(ModifierFlag::Command);

struct Tap {
  uint16_t code;
  uint64_t flags;
  double time;
};

struct Case {
  std::string name;
  int64_t taps;
  std::vector<Tap> sequence;
  std::vector<bool> toggles;  // one verdict per tap
};

TEST(ShortcutRecognizer, TapSequences) {
  const std::vector<Case> cases = {
      {"three quick taps toggle on the third",
       3,
       {{kK, kCommand, 10.0}, {kK, kCommand, 10.5}, {kK, kCommand, 11.0}},
       {false, false, true}},
      {"the count starts again after a toggle",
       3,
       {{kK, kCommand, 1.0},
        {kK, kCommand, 1.1},
        {kK, kCommand, 1.2},
        {kK, kCommand, 1.3},
        {kK, kCommand, 1.4},
        {kK, kCommand, 1.5}},
       {false, false, true, false, false, true}},
      {"another key resets the count",
       3,
       {{kK, kCommand, 1.0}, {kJ, kCommand, 1.1}, {kK, kCommand, 1.2}, {kK, kCommand, 1.3}},
       {false, false, false, false}},
      {"the modifier's own key-down resets the count",
       3,
       {{kK, kCommand, 1.0},
        {KeyCode::kLeftCommand, kCommand, 1.1},
        {kK, kCommand, 1.2},
        {kK, kCommand, 1.3}},
       {false, false, false, false}},
      // 1.4 − 0.7 is exactly the double 0.7.
      {"a gap of exactly 0.7 s still counts", 2, {{kK, kCommand, 0.7}, {kK, kCommand, 1.4}}, {false, true}},
      {"a longer gap restarts at one",
       3,
       {{kK, kCommand, 1.0},
        {kK, kCommand, 1.5},
        {kK, kCommand, 2.3},
        {kK, kCommand, 2.4},
        {kK, kCommand, 2.5}},
       {false, false, false, false, true}},
      {"caps lock and side bits do not matter",
       3,
       {{kK, ModifierFlag::Command | ModifierFlag::CapsLock, 1.0},
        {kK, ModifierFlag::Command | ModifierFlag::LeftCommand, 1.1},
        {kK, ModifierFlag::Command | ModifierFlag::Function, 1.2}},
       {false, false, true}},
      {"an extra shift does not match and resets",
       3,
       {{kK, kCommand, 1.0},
        {kK, kCommand, 1.1},
        {kK, ModifierFlag::Command | ModifierFlag::Shift, 1.2},
        {kK, kCommand, 1.3}},
       {false, false, false, false}},
      {"K alone never matches", 1, {{kK, 0, 1.0}, {kK, 0, 1.1}}, {false, false}},
      {"one tap toggles at once, every time", 1, {{kK, kCommand, 1.0}, {kK, kCommand, 1.1}}, {true, true}},
      {"a clock that went backwards restarts the series",
       2,
       {{kK, kCommand, 5.0}, {kK, kCommand, 4.9}, {kK, kCommand, 5.0}},
       {false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShortcutRecognizer recognizer;
    ASSERT_EQ(c.sequence.size(), c.toggles.size());
    for (std::size_t i = 0; i < c.sequence.size(); ++i) {
      const auto& tap = c.sequence[i];
      EXPECT_EQ(recognizer.keyDown(tap.code, tap.flags, tap.time, kK, kCommand, c.taps), c.toggles[i])
          << "tap " << i;
    }
  }
}

TEST(ShortcutRecognizer, AResetKeepsTheLastTapTime) {
  ShortcutRecognizer recognizer;
  recognizer.keyDown(kK, kCommand, 3.0, kK, kCommand, 3);
  recognizer.keyDown(kJ, 0, 3.2, kK, kCommand, 3);
  EXPECT_EQ(recognizer, (ShortcutRecognizer{.count = 0, .lastTime = 3.0}));
}

}  // namespace

}  // namespace plinkhaven
