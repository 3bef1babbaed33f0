#include "settings/KeyMap.hpp"

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

namespace plinkhaven {

namespace {

TEST(KeyMap, TableOrderCountsAndRows) {
  const auto all = KeyMap::all();
  ASSERT_EQ(all.size(), 116u);
  EXPECT_EQ(all[49], (KeySpec{.code = 38, .label = "J", .width = 1, .row = 3, .x = 7.75}));
  EXPECT_EQ(all[77], (KeySpec{.code = 126, .label = "\u2191", .width = 1, .row = 5, .x = 13}));
  EXPECT_EQ(all[78].code, 10);
  EXPECT_EQ(all[115].code, 90);

  const std::array<size_t, 6> sizes{14, 14, 14, 13, 12, 10};
  const auto rows = KeyMap::rows();
  size_t offset = 0;
  for (size_t r = 0; r < sizes.size(); ++r) {
    ASSERT_EQ(rows[r].size(), sizes[r]) << "row " << r;
    EXPECT_EQ(rows[r].data(), all.data() + offset);
    for (const KeySpec& key : rows[r]) EXPECT_EQ(key.row, static_cast<int64_t>(r));
    const KeySpec& last = rows[r].back();
    EXPECT_EQ(last.x + last.width, r == 0 ? 14 : 15) << "row " << r;
    offset += sizes[r];
  }
  EXPECT_TRUE(KeyMap::row(6).empty());
  EXPECT_EQ(KeyMap::additional().size(), 38u);
  EXPECT_EQ(KeyMap::additional().data(), all.data() + 78);

  std::set<uint16_t> codes;
  for (const KeySpec& key : all) codes.insert(key.code);
  EXPECT_EQ(codes.size(), 116u);
  std::unordered_set<KeySpec> hashed(all.begin(), all.end());
  EXPECT_EQ(hashed.size(), 116u);
}

TEST(KeyMap, XFollowsTheWidthsOfEachRow) {
  const struct {
    uint16_t code;
    int64_t row;
    double x;
  } cases[] = {
      {117, 0, 13},   {51, 1, 13},    {24, 1, 12},  {42, 2, 13.5}, {30, 2, 12.5},  {57, 3, 0},
      {36, 3, 12.75}, {41, 3, 10.75}, {56, 4, 0},   {6, 4, 2.25},  {60, 4, 12.25}, {55, 5, 3},
      {49, 5, 4.25},  {54, 5, 9.75},  {124, 5, 14}, {10, 4, 1},    {93, 2, 14},
  };
  for (const auto& c : cases) {
    const auto all = KeyMap::all();
    const auto it = std::find_if(all.begin(), all.end(), [&](const KeySpec& k) { return k.code == c.code; });
    ASSERT_NE(it, all.end()) << c.code;
    EXPECT_EQ(it->row, c.row) << c.code;
    EXPECT_EQ(it->x, c.x) << c.code;
  }
}

TEST(KeyMap, Positions) {
  const struct {
    uint16_t code;
    double x, y;
  } cases[] = {
      {53, -14.0 / 15, -0.5}, {49, -1.0 / 15, 0.5},   {36, 0.85, 0.1},
      {40, 7.0 / 30, 0.1},    {125, 0.8, 0.5},        {126, 0.8, 0.5},
      {10, -0.8, 0.3},        {115, 14.0 / 15, -0.1}, {52, 0, 0},
      {65535, 0, 0},          {124, 14.0 / 15, 0.5},
  };
  for (const auto& c : cases) {
    const auto [x, y] = KeyMap::position(c.code);
    EXPECT_DOUBLE_EQ(x, c.x) << c.code;
    EXPECT_DOUBLE_EQ(y, c.y) << c.code;
  }
}

TEST(KeyMap, Categories) {
  const struct {
    uint16_t code;
    std::string_view category;
  } cases[] = {
      {24, "alpha"},      {27, "alpha"},   {92, "number"},    {76, "enter"},     {36, "enter"},
      {117, "backspace"}, {62, "control"}, {57, "caps_lock"}, {52, "alpha"},     {65535, "alpha"},
      {18, "number"},     {29, "number"},  {82, "number"},    {91, "number"},    {90, "function"},
      {123, "arrow"},     {126, "arrow"},  {64, "function"},  {122, "function"}, {63, "fn"},
      {49, "space"},      {48, "tab"},     {53, "escape"},    {54, "command"},   {60, "shift"},
      {61, "option"},     {81, "alpha"},   {114, "alpha"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyMap::category(c.code), c.category) << c.code;
}

TEST(KeyMap, LabelsAndSpokenNames) {
  const struct {
    uint16_t code;
    std::string label, spoken;
  } cases[] = {
      {49, "Space", "Space"},
      {52, "Key 52", "Key 52"},
      {65535, "Key 65535", "Key 65535"},
      {0, "A", "A"},
      {62, "Right Control", "Right Control"},
      {27, "\xE2\x88\x92", "\xE2\x88\x92"},
      {122, "F1", "F1"},
      {96, "F5", "F5"},
      {100, "F8", "F8"},
      {111, "F12", "F12"},
      {63, "Fn", "Function"},
      {102, "\xE8\x8B\xB1\xE6\x95\xB0", "\xE8\x8B\xB1\xE6\x95\xB0"},
      {93, "\xC2\xA5", "\xC2\xA5"},
      {78, "Keypad \xE2\x88\x92", "Keypad \xE2\x88\x92"},
      {42, "\\", "\\"},
      {50, "`", "`"},
      {126, "\xE2\x86\x91", "Up arrow"},
      {59, "Ctrl", "Left Control"},
      {58, "Alt", "Left Alt"},
      {61, "Alt", "Right Alt"},
      {55, "Super", "Left Super"},
      {54, "Super", "Right Super"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyMap::label(c.code), c.label) << c.code;
    EXPECT_EQ(KeyMap::accessibleLabel(c.code), c.spoken) << c.code;
  }
}

TEST(KeyMap, KeySets) {
  EXPECT_EQ(KeyMap::letters().size(), 26u);
  for (const uint16_t code : KeyMap::letters()) {
    const std::string label = KeyMap::label(code);
    EXPECT_TRUE(label.size() == 1 && label[0] >= 'A' && label[0] <= 'Z') << code;
  }
  for (uint16_t code = 54; code <= 63; ++code) EXPECT_TRUE(KeyMap::isModifier(code)) << code;
  EXPECT_FALSE(KeyMap::isModifier(53));
  EXPECT_FALSE(KeyMap::isModifier(64));
  EXPECT_EQ(KeyMap::modifiers().size(), 10u);
  EXPECT_EQ(KeyMap::home().size(), 8u);
  EXPECT_TRUE(KeyMap::isHome(41));
  EXPECT_FALSE(KeyMap::isHome(4));
  EXPECT_TRUE(KeyMap::contains(62));
  EXPECT_FALSE(KeyMap::contains(52));
}

}  // namespace

}  // namespace plinkhaven
