#include "app/TypingActivity.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace plinkhaven {

namespace {

std::vector<uint16_t> toVector(std::span<const uint16_t> s) { return {s.begin(), s.end()}; }

TEST(TypingActivity, NineKeyDownsKeepTheLastEightOldestFirst) {
  TypingActivity activity;
  for (uint16_t code = 0; code < 9; ++code) {
    ASSERT_TRUE(activity.press(code, code * 0.1, true, 1.2));
    ASSERT_TRUE(activity.release(code));
  }
  EXPECT_EQ(toVector(activity.recent()), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(activity.combo(), 9);
  EXPECT_EQ(activity.lastPress(), 0.8);
  EXPECT_TRUE(activity.held().empty());
}

TEST(TypingActivity, ComboTimeout) {
  struct Case {
    bool comboReset;
    double gap;
    int64_t combo;
  };
  for (const auto& c : {Case{true, 1.5, 2}, Case{true, 1.5000001, 1}, Case{false, 100.0, 2}}) {
    SCOPED_TRACE(testing::Message() << "reset " << c.comboReset << " gap " << c.gap);
    TypingActivity activity;
    activity.press(0, 10.0, c.comboReset, 1.5);
    activity.release(0);
    activity.press(1, 10.0 + c.gap, c.comboReset, 1.5);
    EXPECT_EQ(activity.combo(), c.combo);
  }
}

TEST(TypingActivity, HeldKeysAndLostKeyUps) {
  TypingActivity activity;
  EXPECT_TRUE(activity.press(40, 1.0, true, 1.2));
  EXPECT_TRUE(activity.press(2, 1.1, true, 1.2));
  // A second key-down of a held key changes nothing.
  const TypingActivity before = activity;
  EXPECT_FALSE(activity.press(40, 1.2, true, 1.2));
  EXPECT_EQ(activity, before);
  EXPECT_EQ(toVector(activity.held()), (std::vector<uint16_t>{2, 40}));

  EXPECT_TRUE(activity.release(40));
  EXPECT_FALSE(activity.release(40));
  EXPECT_FALSE(activity.release(7));
  EXPECT_EQ(toVector(activity.held()), (std::vector<uint16_t>{2}));

  activity.clear();
  EXPECT_EQ(activity, TypingActivity{});
  EXPECT_FALSE(activity.lastPress().has_value());
}

}  // namespace

}  // namespace plinkhaven
