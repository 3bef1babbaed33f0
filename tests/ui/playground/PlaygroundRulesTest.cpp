// The playground's rules: tone repair and description, the pad mapping, presets, the cards' status
// lines and texts, and the on-screen keyboard's rows and layout.
#include "ui/playground/PlaygroundRules.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <string>

namespace plinkhaven::ui {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(PlaygroundRulesTest, ChannelsMatchTheirRawValueExactly) {
  EXPECT_EQ(studioChannelFromRaw("Keyboard"), StudioChannel::Keyboard);
  EXPECT_EQ(studioChannelFromRaw("Mouse"), StudioChannel::Mouse);
  EXPECT_EQ(studioChannelFromRaw("Return"), StudioChannel::Enter);
  for (const char* other : {"return", "Enter", "Mouse ", ""})
    EXPECT_EQ(studioChannelFromRaw(other), std::nullopt);
}

TEST(PlaygroundRulesTest, SoundFollowsTheChannelsEffect) {
  AppSettings s;
  s.mouseEffect = "none";
  s.enterEffect = "none";
  EXPECT_TRUE(hasSound(s, StudioChannel::Keyboard));
  EXPECT_FALSE(hasSound(s, StudioChannel::Mouse));
  EXPECT_FALSE(hasSound(s, StudioChannel::Enter));
  s.enterEffect = "typewriter-ding";
  EXPECT_TRUE(hasSound(s, StudioChannel::Enter));
  s.keyboardTone = {0.1, 0.2};
  s.enterTone = {0.3, 0.4};
  EXPECT_EQ(s.*toneField(StudioChannel::Keyboard), (Tone{0.1, 0.2}));
  EXPECT_EQ(s.*toneField(StudioChannel::Enter), (Tone{0.3, 0.4}));
}

TEST(PlaygroundRulesTest, RepairToneMendsEachAxisAlone) {
  const struct {
    Tone in;
    Tone out;
  } cases[] = {
      {{kNaN, 2.0}, {0.5, 1.0}},
      {{-kInf, -0.3}, {0.5, 0.0}},
      {{kInf, 0.25}, {0.5, 0.25}},
      {{0.0, 1.0}, {0.0, 1.0}},
  };
  for (const auto& c : cases) EXPECT_EQ(repairTone(c.in), c.out) << c.in.x << ", " << c.in.y;
}

TEST(PlaygroundRulesTest, ToneDescription) {
  const struct {
    Tone tone;
    const char* text;
  } cases[] = {
      {{0.5, 0.5}, "Original recording"},   {{0.51, 0.49}, "Original recording"},
      {{0.52, 0.48}, "Balanced & natural"}, {{0.53, 0.5}, "Balanced & natural"},
      {{0.42, 0.58}, "Balanced & natural"}, {{0.9, 0.1}, "Bright & crisp"},
      {{0.1, 0.9}, "Warm & deep"},          {{0.41, 0.5}, "Warm & natural"},
  };
  // In double, 0.52 − 0.5 is a hair above 0.02: past the original's tolerance.
  for (const auto& c : cases) EXPECT_EQ(toneDescription(c.tone), c.text) << c.tone.x << ", " << c.tone.y;
}

TEST(PlaygroundRulesTest, ResetOnlyAtExactlyTheMiddle) {
  EXPECT_FALSE(canReset({0.5, 0.5}));
  EXPECT_TRUE(canReset({0.5, 0.51}));
  EXPECT_TRUE(canReset({0.5000001, 0.5}));
}

TEST(PlaygroundRulesTest, PadGeometry) {
  const SizeD pad{300, 178};
  EXPECT_EQ(TonePadGeometry::point({0.5, 0.5}, pad), (PointD{150, 89}));
  EXPECT_EQ(TonePadGeometry::point({0, 0}, pad), (PointD{22, 22}));
  EXPECT_EQ(TonePadGeometry::point({1, 1}, pad), (PointD{278, 156}));
  EXPECT_EQ(TonePadGeometry::point({kNaN, 3}, pad), (PointD{150, 156}));
  EXPECT_EQ(TonePadGeometry::tone({10, 10}, pad), (Tone{0, 0}));
  EXPECT_EQ(TonePadGeometry::tone({290, 170}, pad), (Tone{1, 1}));
  EXPECT_EQ(TonePadGeometry::tone({-500, 89}, pad), (Tone{0, 0.5}));
  // No span: every point is the middle, and the dot stays at the inset on that axis.
  EXPECT_EQ(TonePadGeometry::tone({5, 100}, {44, 178}), (Tone{0.5, 0.5}));
  EXPECT_EQ(TonePadGeometry::tone({5, 5}, {300, 40}), (Tone{0.5, 0.5}));
  EXPECT_EQ(TonePadGeometry::point({1, 1}, {40, 178}), (PointD{22, 156}));
}

TEST(PlaygroundRulesTest, ArrowsStepAndTheCommitClamps) {
  EXPECT_EQ(repairTone(arrowStep({0.98, 0.5}, Arrow::Right)), (Tone{1, 0.5}));
  EXPECT_EQ(repairTone(arrowStep({0.5, 0.02}, Arrow::Up)), (Tone{0.5, 0}));
  EXPECT_DOUBLE_EQ(arrowStep({0.5, 0.5}, Arrow::Down).y, 0.55);
  EXPECT_DOUBLE_EQ(arrowStep({0.5, 0.5}, Arrow::Left).x, 0.45);
}

TEST(PlaygroundRulesTest, PresetsAndTheirSelection) {
  const auto presets = StudioPreset::all();
  ASSERT_EQ(presets.size(), 4u);
  EXPECT_EQ(presets[0].name, "Warm");
  EXPECT_EQ(presets[3].symbol, "water.waves");
  EXPECT_TRUE(presetSelected(presets[0], {0.145, 0.555}));
  EXPECT_FALSE(presetSelected(presets[0], {0.16, 0.55}));
  EXPECT_TRUE(presetSelected(presets[1], presets[1].tone));
  EXPECT_FALSE(presetSelected(presets[1], presets[0].tone));
}

TEST(PlaygroundRulesTest, AccessibleTextsTruncate) {
  EXPECT_EQ(padAccessibleValue({0.456, 0.999}), "Brightness 45 percent, depth 99 percent");
  EXPECT_EQ(padAccessibleName(StudioChannel::Mouse), "Mouse tone pad");
  EXPECT_EQ(sliderAccessibleName(StudioChannel::Keyboard, ToneAxis::Brightness), "Keyboard tone brightness");
  EXPECT_EQ(sliderAccessibleName(StudioChannel::Enter, ToneAxis::Depth), "Return tone depth");
  EXPECT_EQ(sliderAccessibleValue(0.5, ToneAxis::Brightness), "50 percent, Warm to Bright");
  EXPECT_EQ(sliderAccessibleValue(0.29, ToneAxis::Depth), "28 percent, Crisp to Deep");
}

TEST(PlaygroundRulesTest, CardTexts) {
  EXPECT_EQ(selectionHeading(StudioChannel::Keyboard), "SWITCH PROFILE");
  EXPECT_EQ(selectionHeading(StudioChannel::Mouse), "MOUSE SOUND");
  EXPECT_EQ(selectionHeading(StudioChannel::Enter), "RETURN SOUND");
  EXPECT_EQ(effectPickerName(StudioChannel::Mouse), "Mouse sound");
  EXPECT_EQ(effectCardSubtitle(StudioChannel::Mouse, true), "Click to hear your mouse sound with this tone.");
  EXPECT_EQ(effectCardSubtitle(StudioChannel::Enter, false),
            "Choose a sound from the menu above, then shape it on the pad.");
  EXPECT_EQ(effectPreviewLabel(StudioChannel::Enter), "Preview return sound");
  EXPECT_EQ(effectVolumeField(StudioChannel::Keyboard), "");
  EXPECT_EQ(effectVolumeField(StudioChannel::Mouse), "mouseVolume");
  EXPECT_EQ(effectVolumeField(StudioChannel::Enter), "enterVolume");
}

TEST(PlaygroundRulesTest, EffectStatusPutsTheVolumeFirst) {
  const struct {
    double volume;
    int64_t decoded;
    bool preparing;
    std::optional<StatusLine> line;
  } cases[] = {
      {0, 0, false, StatusLine{"Turn up Volume above to hear the preview.", true}},
      {0.001, 0, false, StatusLine{"Preparing your sound\u2026", false}},
      {0.5, 10, true, StatusLine{"Preparing your sound\u2026", false}},
      {0.5, 10, false, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(effectStatus(c.volume, c.decoded, c.preparing), c.line) << c.volume;
}

TEST(PlaygroundRulesTest, KeyboardStatusPutsLoadingFirst) {
  const struct {
    double volume;
    int64_t decoded;
    std::optional<StatusLine> line;
  } cases[] = {
      {0, 0, StatusLine{"Preparing your sounds\u2026", false}},
      {0, 10, StatusLine{"Turn up Volume above to hear the preview.", true}},
      {0.3, 10, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(keyboardStatus(c.volume, c.decoded), c.line) << c.volume;
}

TEST(PlaygroundRulesTest, KeyboardRowsLeaveOutTheFunctionRow) {
  const auto rows = keyboardRows();
  ASSERT_EQ(rows.size(), 5u);
  const size_t sizes[] = {14, 14, 13, 12, 10};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].size(), sizes[i]) << i;
    EXPECT_DOUBLE_EQ(std::accumulate(rows[i].begin(), rows[i].end(), 0.0,
                                     [](double sum, const KeySpec& key) { return sum + key.width; }),
                     15.0);
  }
  EXPECT_NEAR(rowUnit(kStudioKeyboard, 600, 14, 15), 35.4667, 1e-4);
  EXPECT_NEAR(rowUnit(kStudioKeyboard, 600, 10, 15), 36.5333, 1e-4);
  EXPECT_EQ(capWidth(3), 8);
  EXPECT_EQ(capWidth(12.5), 12.5);
}

TEST(PlaygroundRulesTest, ClackMarksAndLabels) {
  const auto strokes = clackMarkStrokes({100, 10});
  EXPECT_EQ(strokes[0].from, (PointD{23, 8}));
  EXPECT_EQ(strokes[1].to, (PointD{50, 0.3}));
  EXPECT_EQ(strokes[2].to, (PointD{98, 3}));
  EXPECT_EQ(keyPreviewLabel(126), "Preview Up arrow");
  EXPECT_EQ(keycapFill(36, false), "594366");
  EXPECT_EQ(keycapFill(0, false), "39313F");
  EXPECT_EQ(keycapFill(49, true), "C6A0EE");
}

}  // namespace
}  // namespace plinkhaven::ui
