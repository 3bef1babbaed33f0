#include "ui/popover/PopoverRules.hpp"

#include <gtest/gtest.h>

namespace plinkhaven::ui {
namespace {

TEST(PopoverRules, StatusTakesTheFirstRuleThatHolds) {
  struct Case {
    StatusInputs inputs;
    std::string_view text;
  };
  // enabled, muted, volume, secureInput, headphonesPaused, monitoring, outputAvailable
  const Case cases[] = {
      {{false, true, 0.0, true, true, true}, "Typing sounds paused"},
      {{false, false, 0.5, false, false, false}, "Typing sounds paused"},
      {{false, false, 1.0, false, false, true, false}, "Typing sounds paused"},
      {{true, true, 0.6, true, true, true}, "Sounds muted"},
      {{true, false, 0.0, true, true, true}, "Sounds muted"},
      {{true, true, 1.0, false, false, true, false}, "Sounds muted"},
      {{true, false, 1.0, false, false, true, false}, "Sound output unavailable"},
      {{true, false, 0.01, true, true, false, false}, "Sound output unavailable"},
      {{true, false, 0.01, true, true, true}, "Paused during password entry"},
      {{true, false, 1.0, false, true, true}, "Paused on headphones"},
      {{true, false, 1.0, false, false, true}, "Typing sounds on"},
      {{true, false, 1.0, false, false, false}, "Input access needed"},
  };
  for (const Case& c : cases) EXPECT_EQ(popoverStatusText(soundStatus(c.inputs)), c.text);
}

// The tool tip names the dead output while the status line does, and is the program's line else.
TEST(PopoverRules, TrayToolTipReportsAnUnavailableOutput) {
  struct Case {
    StatusInputs inputs;
    std::string_view text;
  };
  const Case cases[] = {
      {{true, false, 1.0, false, false, true, false}, "Plinkhaven \u00B7 Sound output unavailable"},
      {{true, false, 1.0, false, false, false, false}, "Plinkhaven \u00B7 Sound output unavailable"},
      {{true, false, 1.0, false, false, true, true}, "Plinkhaven \u00B7 Mechanical keyboard sounds"},
      {{true, false, 1.0, false, false, false, true}, "Plinkhaven \u00B7 Mechanical keyboard sounds"},
      {{false, false, 1.0, false, false, true, false}, "Plinkhaven \u00B7 Mechanical keyboard sounds"},
  };
  for (const Case& c : cases) EXPECT_EQ(trayToolTip(soundStatus(c.inputs)), c.text);
}

TEST(PopoverRules, StatusClickFollowsMonitoringOnly) {
  EXPECT_EQ(statusClick(false), StatusClick::RequestPermission);
  EXPECT_EQ(statusClick(true), StatusClick::OpenSound);
}

TEST(PopoverRules, ModeTitleAndSelection) {
  EXPECT_EQ(modeTitle("keystrokes"), "Keystrokes");
  EXPECT_EQ(modeTitle("COMBO"), "Combo");
  EXPECT_EQ(modeTitle(""), "");
  EXPECT_TRUE(modeSelected(true, "combo", "combo"));
  EXPECT_FALSE(modeSelected(false, "combo", "combo"));
  EXPECT_FALSE(modeSelected(true, "combo", "keyboard"));
}

struct Option {
  std::string id;
  std::string label;
  bool operator==(const Option&) const = default;
};

TEST(PopoverRules, EffectRowsRelabelNoneAndNameTheCurrentOption) {
  const std::vector<Option> options{{"none", "None"},
                                    {"clicky", "Zozuruv \u00B7 Clicky"},
                                    {"0F8E2D4C-0000-4000-8000-000000000001", "My Click"}};
  const auto mouse = rowOptions("mouse", options);
  const auto enter = rowOptions("enter", options);
  EXPECT_EQ(mouse[0], (Option{"none", "Off"}));
  EXPECT_EQ(enter[0], (Option{"none", "Switch sound"}));
  EXPECT_EQ(mouse[1], options[1]);
  EXPECT_EQ(mouse.size(), options.size());

  struct Case {
    std::string_view current;
    std::string_view label;
    std::string_view value;
  };
  const Case cases[] = {
      {"none", "Off", "Off"},
      {"tick", "Custom sound", "tick"},
      {"0F8E2D4C-0000-4000-8000-000000000001", "My Click", "My Click"},
      {"", "Custom sound", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(currentLabel(mouse, c.current), c.label) << c.current;
    EXPECT_EQ(accessibleValue(mouse, c.current), c.value) << c.current;
  }
}

TEST(PopoverRules, RowTexts) {
  EXPECT_EQ(volumeItemText("Clicks"), "Adjust clicks volume\xE2\x80\xA6");
  EXPECT_EQ(volumeItemText("Return"), "Adjust return volume\xE2\x80\xA6");
  const SwitchProfile profile{"id", "Akko", "Piano Pro", "AABBCC"};
  EXPECT_EQ(switchRowLabel(profile), "Akko \xC2\xB7 Piano Pro");
  EXPECT_EQ(switchRowHelp(profile), "Akko \xC2\xB7 Piano Pro \xC2\xB7 Click to select and preview");
  EXPECT_EQ(kEnableHelp, "Enable or pause typing sounds across your computer");
  EXPECT_EQ(kQuitShortcut, "Ctrl+Q");
}

TEST(PopoverRules, HeightIsClampedToTheScreen) {
  const std::pair<std::optional<int>, int> cases[] = {
      {700, 650}, {600, 576}, {500, 476}, {2000, 650}, {210, 200},          {150, 150},
      {25, 25},   {224, 200}, {0, 650},   {-5, 650},   {std::nullopt, 650},
  };
  for (const auto& [available, height] : cases) {
    EXPECT_EQ(popoverHeight(available), height) << available.value_or(-999);
  }
}

TEST(PopoverRules, AnchorFallsBackToTheCursor) {
  const PointI cursor{300, 17};
  EXPECT_EQ(popoverAnchor(RectI{700, 0, 24, 24}, cursor), (RectI{700, 0, 24, 24}));
  EXPECT_EQ(popoverAnchor(RectI{0, 0, 0, 0}, cursor), (RectI{300, 17, 1, 1}));
  EXPECT_EQ(popoverAnchor(RectI{700, 0, 24, 0}, cursor), (RectI{300, 17, 1, 1}));
  EXPECT_EQ(popoverAnchor(std::nullopt, cursor), (RectI{300, 17, 1, 1}));
}

TEST(PopoverRules, OriginBesideTheAnchorAndOnScreen) {
  const RectI screen{0, 0, 1920, 1080};
  struct Case {
    const char* what;
    RectI anchor;
    RectI available;
    int w, h;
    PointI origin;
  };
  const Case cases[] = {
      {"tray at the top: below, centred", {1000, 0, 24, 24}, screen, 328, 650, {848, 28}},
      {"tray at the bottom: above", {1000, 1056, 24, 24}, screen, 328, 650, {848, 402}},
      {"left edge: clamped off the edge", {4, 0, 24, 24}, screen, 328, 650, {6, 28}},
      {"right edge: clamped off the edge", {1900, 1056, 20, 24}, screen, 328, 650, {1586, 402}},
      {"anchor centre exactly at half: above", {500, 530, 20, 20}, screen, 328, 400, {346, 126}},
      {"wider and taller than the screen", {100, 10, 24, 24}, {0, 0, 300, 200}, 328, 650, {0, 0}},
      {"second monitor, top bar", {2900, 1080, 24, 24}, {1920, 1080, 1280, 1024}, 328, 650, {2748, 1108}},
      {"second monitor, cursor low", {2000, 2000, 1, 1}, {1920, 1080, 1280, 1024}, 328, 650, {1926, 1346}},
      {"panel offset from the top", {1000, 30, 24, 24}, {0, 30, 1920, 1050}, 328, 650, {848, 58}},
      {"too little room above: clamped near the top", {1000, 560, 24, 24}, screen, 328, 650, {848, 6}},
      {"room for the popover but not its edge gaps", {10, 10, 1, 1}, {0, 0, 332, 660}, 328, 650, {0, 10}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(popoverOrigin(c.anchor, c.available, c.w, c.h), c.origin) << c.what;
  }
}

}  // namespace
}  // namespace plinkhaven::ui
