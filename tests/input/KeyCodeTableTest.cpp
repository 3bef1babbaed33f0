#include "input/KeyCodeTable.hpp"

#include "settings/KeyMap.hpp"

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include <optional>
#include <set>

namespace {

TEST(KeyCodeTable, SpotChecks) {
  struct Row {
    uint32_t evdev;
    std::optional<uint16_t> mac;
  };
  const Row rows[] = {
      {KEY_K, 40},         {KEY_ENTER, 36},   {KEY_102ND, 10},        {KEY_LEFTMETA, 55},  {KEY_RIGHTMETA, 54},
      {KEY_FN, 63},        {KEY_SPACE, 49},   {KEY_UP, 126},          {KEY_KPENTER, 76},   {KEY_NUMLOCK, 71},
      {KEY_MUTE, 109},     {KEY_F1, 122},     {KEY_BRIGHTNESSDOWN, 122}, {KEY_HANGEUL, 104}, {KEY_A, 0},
      // The PC keys in the place of F13–F15, and the context-menu key.
      {KEY_SYSRQ, 105},    {KEY_SCROLLLOCK, 107}, {KEY_PAUSE, 113},   {KEY_F13, 105},      {KEY_F15, 113},
      {KEY_COMPOSE, kContextMenu}, {KEY_MENU, kContextMenu},
      {KEY_POWER, std::nullopt}, {BTN_TOUCH, std::nullopt}, {BTN_LEFT, std::nullopt}, {KEY_RESERVED, std::nullopt},
      {KEY_MAX + 1, std::nullopt}, {0xFFFFFFFF, std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(macKeyCode(row.evdev), row.mac) << "evdev " << row.evdev;
}

TEST(KeyCodeTable, CoversExactlyTheKeyMapAndTheContextMenuKey) {
  // The context-menu key is the one code outside the drawn keyboard; it must sound as a plain key.
  EXPECT_FALSE(KeyMap::contains(kContextMenu));
  EXPECT_EQ(KeyMap::category(kContextMenu), "alpha");
  std::set<uint16_t> reached;
  for (uint32_t code = 0; code <= KEY_MAX; ++code) {
    if (const auto mac = macKeyCode(code)) {
      if (*mac == kContextMenu) continue;
      EXPECT_TRUE(KeyMap::contains(*mac)) << "evdev " << code << " gives " << *mac << ", unknown to the key map";
      reached.insert(*mac);
    }
  }
  for (const KeySpec& key : KeyMap::all()) EXPECT_EQ(reached.count(key.code), 1u) << "no Linux key gives " << key.code;
  EXPECT_EQ(reached.size(), KeyMap::all().size());
}

TEST(KeyCodeTable, MouseButtons) {
  EXPECT_EQ(mouseButton(BTN_LEFT), 0);
  EXPECT_EQ(mouseButton(BTN_RIGHT), 1);
  EXPECT_EQ(mouseButton(BTN_MIDDLE), 2);
  EXPECT_EQ(mouseButton(BTN_BACK), 6);
  EXPECT_EQ(mouseButton(BTN_TOUCH), std::nullopt);
  EXPECT_EQ(mouseButton(BTN_TOOL_PEN), std::nullopt);
  EXPECT_EQ(mouseButton(KEY_A), std::nullopt);
}

}  // namespace
