#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ui/settings/GeneralRules.hpp"
#include "ui/settings/SoundRules.hpp"
#include "ui/settings/VisualizerPageRules.hpp"

namespace plinkhaven::ui {
namespace {

using Button = InputRow::Button;

TEST(GeneralRules, InputRowCoversEveryCombination) {
  struct Case {
    bool permission, monitoring, secureInput;
    InputRow row;
  };
  const Case cases[] = {
      {false, false, false, {"Not granted", false, Button::Enable}},
      {false, false, true, {"Not granted", false, Button::Enable}},
      // A capture can outlive a withdrawn permission: the dot follows the capture.
      {false, true, false, {"Not granted", true, Button::Enable}},
      {false, true, true, {"Not granted", false, Button::Enable}},
      {true, false, false, {"Unavailable \u00B7 retry", false, Button::Retry}},
      {true, false, true, {"Paused \u00B7 password entry", false, Button::Retry}},
      {true, true, false, {"Active", true, Button::None}},
      {true, true, true, {"Paused \u00B7 password entry", false, Button::None}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(inputRow(c.permission, c.monitoring, c.secureInput), c.row)
        << c.permission << c.monitoring << c.secureInput;
  }
}

TEST(GeneralRules, ShortcutLabelPutsModifiersInAFixedOrder) {
  struct Case {
    std::uint16_t key;
    std::uint64_t modifiers;
    std::string label;
  };
  const Case cases[] = {
      {40, 0x100000, "Super+K"},
      {38, 0x100000 | 0x20000 | 0x80000 | 0x40000, "Ctrl+Alt+Shift+Super+J"},
      {49, 0x20000, "Shift+Space"},
      {52, 0, "Key 52"},
      // Caps Lock and the side bits are not part of a shortcut.
      {40, 0x100000 | 0x10000 | 0x1, "Super+K"},
  };
  for (const Case& c : cases) EXPECT_EQ(shortcutLabel(c.key, c.modifiers), c.label);
  EXPECT_EQ(kResetShortcutHelp, "Reset to Super+K \u00D73");
}

TEST(GeneralRules, TapsStepWithinOneToThree) {
  EXPECT_FALSE(canLowerTaps(1));
  EXPECT_TRUE(canRaiseTaps(1));
  EXPECT_TRUE(canLowerTaps(2));
  EXPECT_TRUE(canRaiseTaps(2));
  EXPECT_TRUE(canLowerTaps(3));
  EXPECT_FALSE(canRaiseTaps(3));
}

TEST(GeneralRules, InstallLocationIsThePrefixWithHomeShortened) {
  struct Case {
    std::string exe;
    std::string location;
  };
  const Case cases[] = {
      {"/usr/bin/plinkhaven", "/usr"},
      {"/opt/plinkhaven/bin/plinkhaven", "/opt/plinkhaven"},
      {"/opt/plinkhaven/plinkhaven", "/opt/plinkhaven"},
      {"/home/ann/b/bin/plinkhaven", "~/b"},
      {"/home/ann/src/plinkhaven/build/./bin/plinkhaven", "~/src/plinkhaven/build"},
      {"/home/ann/bin/plinkhaven", "~"},
      {"/home/anna/bin/plinkhaven", "/home/anna"},
      {"/plinkhaven", "/"},
      {"/bin/plinkhaven", "/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(installLocation(c.exe, "/home/ann"), c.location) << c.exe;
    EXPECT_EQ(installLocation(c.exe, "/home/ann/"), c.location) << c.exe;
  }
  EXPECT_EQ(installLocation("/home/ann/bin/plinkhaven", ""), "/home/ann");
}

struct Device {
  std::string uid;
  std::string name;
};

TEST(SoundRules, OutputOptionsStartWithTheSystemDefault) {
  EXPECT_EQ(outputOptions(std::vector<Device>{}), (std::vector<Option>{{"", "System Default"}}));
  const std::vector<Device> two{{"sink.b", "Built-in Audio"}, {"sink.a", "USB Headset"}};
  EXPECT_EQ(
      outputOptions(two),
      (std::vector<Option>{{"", "System Default"}, {"sink.b", "Built-in Audio"}, {"sink.a", "USB Headset"}}));
}

TEST(SoundRules, OverrideShownFollowsTheEntryOfTheUid) {
  EXPECT_EQ(overrideShown({}, "sink.a"), "automatic");
  EXPECT_EQ(overrideShown({{"sink.a", true}}, "sink.a"), "headphones");
  EXPECT_EQ(overrideShown({{"sink.a", false}}, "sink.a"), "speakers");
  EXPECT_EQ(overrideShown({{"sink.b", false}}, "sink.a"), "automatic");
  EXPECT_EQ(overrideShown({{"sink.a", true}}, ""), "automatic");
}

TEST(VisualizerRules, RowsFollowModePinBezelAndVisualizer) {
  struct Case {
    const char* mode;
    const char* pin;
    bool showBezel, showVisualizer;
    VisualizerRows rows;
  };
  // themePicker, direction, comboRows, shuffleCard, bezelSliders, dimmed
  const Case cases[] = {
      {"keyboard", "cursor", false, true, {true, false, false, false, false, false}},
      {"combo", "cursor", false, true, {true, false, true, false, false, false}},
      {"keystrokes", "cursor", false, true, {false, true, false, false, false, false}},
      {"keyboard", "random", true, true, {true, false, false, true, true, false}},
      {"combo", "random", true, false, {true, false, true, true, true, true}},
      {"keystrokes", "top-left", true, false, {false, true, false, false, true, true}},
      // Only the exact "random" shows the shuffle card.
      {"keyboard", "Random", false, false, {true, false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(visualizerRows(c.mode, c.pin, c.showBezel, c.showVisualizer), c.rows) << c.mode << " " << c.pin;
  }
}

}  // namespace
}  // namespace plinkhaven::ui
