#include "ui/settings/KeyboardEditorRules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace plinkhaven::ui {
namespace {

const KeyCap& capOf(const std::vector<KeyCap>& caps, std::uint16_t code) {
  const auto found =
      std::find_if(caps.begin(), caps.end(), [code](const KeyCap& cap) { return cap.code == code; });
  if (found == caps.end()) throw std::runtime_error("no cap for " + std::to_string(code));
  return *found;
}

TEST(KeyboardEditorRules, KeysShareEachRowsWidthAndRowsEndAtTheRightEdge) {
  const auto caps = editorCaps(600);
  ASSERT_EQ(caps.size(), 78u);
  EXPECT_EQ(std::count_if(caps.begin(), caps.end(), [](const KeyCap& cap) { return cap.code == 126; }), 1);

  EXPECT_NEAR(capOf(caps, 53).w, 603.0 / 14 - 3, 1e-9);
  EXPECT_NEAR(capOf(caps, 53).w, 40.0714, 1e-4);
  EXPECT_NEAR(capOf(caps, 12).w, 37.2, 1e-9);
  EXPECT_NEAR(capOf(caps, 49).w, 218.1, 1e-9);
  EXPECT_EQ(capOf(caps, 12).h, 27);
  EXPECT_EQ(capOf(caps, 12).glyphSize, 9);
  EXPECT_EQ(capOf(caps, 12).y, 58);
  EXPECT_EQ(capOf(caps, 53).x, 0);

  // Row index by the row pitch; the arrow halves sit inside the bottom row's band.
  std::map<int, double> rightEdge;
  for (const KeyCap& cap : caps) {
    const int row = static_cast<int>(cap.y / 29);
    rightEdge[row] = std::max(rightEdge[row], cap.x + cap.w);
  }
  ASSERT_EQ(rightEdge.size(), 6u);
  for (const auto& [row, edge] : rightEdge) EXPECT_NEAR(edge, 600, 1e-9) << "row " << row;
}

TEST(KeyboardEditorRules, TheArrowSlotHoldsTwoHalves) {
  const auto caps = editorCaps(600);
  const KeyCap& up = capOf(caps, 126);
  const KeyCap& down = capOf(caps, 125);
  const KeyCap& left = capOf(caps, 123);
  EXPECT_EQ(std::distance(caps.data(), &up) + 1, std::distance(caps.data(), &down));
  for (const KeyCap* half : {&up, &down}) {
    EXPECT_NEAR(half->w, 37.2, 1e-9);
    EXPECT_EQ(half->h, 13);
    EXPECT_EQ(half->glyphSize, 6);
    EXPECT_DOUBLE_EQ(half->x, up.x);
  }
  EXPECT_EQ(up.y, left.y);
  EXPECT_EQ(down.y, left.y + 14);
  EXPECT_NEAR(up.x, left.x + 40.2, 1e-9);
}

TEST(KeyboardEditorRules, NoWidthIsNegative) {
  for (double width : {0.0, -5.0}) {
    const auto caps = editorCaps(width);
    ASSERT_EQ(caps.size(), 78u);
    for (const KeyCap& cap : caps) {
      EXPECT_GE(cap.w, 0) << width << " " << cap.code;
      EXPECT_GE(cap.x, 0) << width << " " << cap.code;
    }
  }
}

TEST(KeyboardEditorRules, KindsAndPicks) {
  const struct {
    std::uint16_t code;
    std::string kind;
  } kinds[] = {
      {12, "Letter key"}, {57, "Caps_lock key"}, {49, "Space key"},
      {63, "Fn key"},     {36, "Enter key"},     {52, "Alpha key"},
  };
  for (const auto& c : kinds) EXPECT_EQ(keyKind(c.code), c.kind) << c.code;

  const KeyConfig neutral;
  EXPECT_TRUE(pickedConfig(neutral, "global", "global").isNeutral());
  const KeyConfig other = pickedConfig(neutral, "other", "global");
  EXPECT_EQ(other.profileID, "other");
  EXPECT_EQ(other.tone, neutral.tone);
  const KeyConfig own{.profileID = "other", .tone = {0.2, 0.7}, .volume = 0.4};
  EXPECT_EQ(pickedConfig(own, "other", "global"), own);
  EXPECT_EQ(pickedConfig(own, "global", "global"), (KeyConfig{.tone = {0.2, 0.7}, .volume = 0.4}));
}

// Key codes: Q 12, W 13, A 0, 1 18, Tab 48, backslash 42, Return 36, Shift 56 and 60, Fn 63, Control 59,
// Escape 53, F1 122, arrows: left 123, up 126, down 125, right 124.
TEST(KeyboardEditorRules, TheArrowsHomeAndEndMoveOverTheCaps) {
  const auto caps = editorCaps(840);
  const struct {
    std::uint16_t from;
    CapMove move;
    std::uint16_t to;
  } cases[] = {
      {12, CapMove::Left, 48},
      {12, CapMove::Right, 13},
      {48, CapMove::Left, 48},
      {42, CapMove::Right, 42},
      {12, CapMove::RowStart, 48},
      {12, CapMove::RowEnd, 42},
      {0, CapMove::RowEnd, 36},
      {122, CapMove::RowStart, 53},
      {48, CapMove::RowStart, 48},
      {63, CapMove::RowEnd, 124},
      {12, CapMove::Up, 18},
      {12, CapMove::Down, 0},
      {56, CapMove::Down, 59},
      {53, CapMove::Up, 53},
      {124, CapMove::Down, 124},
      // The arrow halves: the other half comes before the row beyond, and a tie goes to the upper.
      {126, CapMove::Down, 125},
      {125, CapMove::Up, 126},
      {126, CapMove::Up, 60},
      {125, CapMove::Down, 125},
      {60, CapMove::Down, 126},
      {123, CapMove::Right, 126},
      {124, CapMove::Left, 126},
      {125, CapMove::Right, 124},
  };
  for (const auto& c : cases) {
    const auto from = std::distance(caps.data(), &capOf(caps, c.from));
    EXPECT_EQ(caps[movedCap(caps, static_cast<std::size_t>(from), c.move)].code, c.to)
        << c.from << " by " << static_cast<int>(c.move);
  }
}

}  // namespace
}  // namespace plinkhaven::ui
