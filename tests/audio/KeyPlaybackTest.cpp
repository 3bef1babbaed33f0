// Key and mouse playback: which file a key plays, with which gain, and the pairing of releases.
#include "EngineFixture.hpp"
#include "settings/KeyCode.hpp"

#include <gtest/gtest.h>

namespace plinkhaven {

namespace {

using namespace KeyCode;
constexpr uint16_t kShift = kLeftShift;
const std::string kAlpha = "Sounds/keychron-k2-max-red/alpha_down_";

enum class Kind { Live, PreviewWithOverrides, PreviewWithout };

KeyPress keyPress(Kind kind, uint16_t code, bool down, uint64_t id) {
  if (kind == Kind::Live) return KeyPress::typed(code, keyAction(down));
  return KeyPress::preview(code, keyAction(down),
                           kind == Kind::PreviewWithout ? KeyOverrides::Ignore : KeyOverrides::Apply, id);
}

void press(EngineFixture& f, Kind kind, uint16_t code, bool down = true, uint64_t id = 9) {
  f.engine().playKey(keyPress(kind, code, down, id));
  f.run();
}

std::string played(EngineFixture& f) {
  const auto files = f.takePlayed();
  return files.empty() ? "silence" : files.front();
}

TEST(KeyPlayback, WhatEachKindOfKeyEventPlays) {
  const auto soundsOff = [](AppSettings& s) { s.enabled = false; };
  const auto mutedModifiers = [](AppSettings& s) { s.muteModifiers = true; };
  const auto returnEffect = [](AppSettings& s) { s.enterEffect = "typewriter-ding"; };
  const auto ownProfile = [](AppSettings& s) { s.perKey["0"] = KeyConfig{"drop-holy-panda", Tone{}, 1}; };
  const struct {
    const char* situation;
    std::function<void(AppSettings&)> change;
    uint16_t code;
    std::string live, withOverrides, without;  // file prefix, or "silence"
  } cases[] = {
      {"sounds off", soundsOff, kA, "silence", kAlpha, kAlpha},
      {"muted", [](AppSettings& s) { s.muted = true; }, kA, "silence", kAlpha, kAlpha},
      {"muted modifiers", mutedModifiers, kShift, "silence", "silence",
       "Sounds/keychron-k2-max-red/modifier_down_1.wav"},
      {"modifier sounding",
       {},
       kShift,
       "Sounds/keychron-k2-max-red/modifier_down_1.wav",
       "Sounds/keychron-k2-max-red/modifier_down_1.wav",
       "Sounds/keychron-k2-max-red/modifier_down_1.wav"},
      {"return effect", returnEffect, kReturn, "typewriter-ding.mp3", "typewriter-ding.mp3",
       "Sounds/keychron-k2-max-red/enter_down_1.wav"},
      {"keypad enter", returnEffect, kKeypadEnter, "typewriter-ding.mp3", "typewriter-ding.mp3",
       "Sounds/keychron-k2-max-red/enter_down_1.wav"},
      {"no return effect",
       {},
       kReturn,
       "Sounds/keychron-k2-max-red/enter_down_1.wav",
       "Sounds/keychron-k2-max-red/enter_down_1.wav",
       "Sounds/keychron-k2-max-red/enter_down_1.wav"},
      {"own profile", ownProfile, kA, "Sounds/drop-holy-panda/alpha_down_1.wav",
       "Sounds/drop-holy-panda/alpha_down_1.wav", kAlpha},
  };
  for (const auto& c : cases) {
    EngineFixture f;
    AppSettings s;
    if (c.change) c.change(s);
    f.apply(s);
    const std::pair<Kind, std::string> expectations[] = {{Kind::Live, c.live},
                                                         {Kind::PreviewWithOverrides, c.withOverrides},
                                                         {Kind::PreviewWithout, c.without}};
    for (const auto& [kind, expected] : expectations) {
      press(f, kind, c.code);
      EXPECT_EQ(played(f).rfind(expected, 0), 0u) << c.situation << " kind " << static_cast<int>(kind);
    }
  }
}

TEST(KeyPlayback, AReleasePlaysTheVariantOfItsPress) {
  EngineFixture f;
  std::map<std::string, std::string> releaseOf;  // six presses, three releases: index modulo 3
  for (int i = 0; i < 30; ++i) {
    press(f, Kind::Live, kA);
    const std::string down = played(f);
    press(f, Kind::Live, kA, false);
    releaseOf[down] = played(f);
  }
  for (const auto& [down, up] : releaseOf) {
    const int pressIndex = down[down.size() - 5] - '1';
    EXPECT_EQ(up, "Sounds/keychron-k2-max-red/alpha_up_" + std::to_string(pressIndex % 3 + 1) + ".wav")
        << down;
  }
  EXPECT_EQ(releaseOf.size(), 6u);
  // A release without a press plays variant 0; previews pair by their own id.
  press(f, Kind::Live, kK, false);
  EXPECT_EQ(played(f), "Sounds/keychron-k2-max-red/alpha_up_1.wav");
  EXPECT_EQ(f.snapshot().at("pairedKeyCount").get<int64_t>(), 0);
  press(f, Kind::PreviewWithout, kA, true, 1);
  press(f, Kind::PreviewWithout, kA, true, 2);
  EXPECT_EQ(f.snapshot().at("pairedKeyCount").get<int64_t>(), 2);
}

TEST(KeyPlayback, HomeRowAndSpaceBarGains) {
  const struct {
    const char* what;
    uint16_t code;
    bool perKeyFeel;
    std::optional<KeyConfig> entry;
    Kind kind;
    float volume;  // gain × 0.65 at master volume 1
  } cases[] = {
      {"home row softened", kF, true, std::nullopt, Kind::Live, 0.55f * 0.65f},
      {"home row without feel", kF, false, std::nullopt, Kind::Live, 0.65f},
      {"space with its own volume", kSpace, true, KeyConfig{std::nullopt, Tone{}, 0.5}, Kind::Live,
       0.25f * 0.65f},
      {"space preview ignores the entry", kSpace, true, KeyConfig{std::nullopt, Tone{}, 0.5},
       Kind::PreviewWithout, 0.5f * 0.65f},
  };
  for (const auto& c : cases) {
    EngineFixture f;
    AppSettings s;
    s.perKeyFeel = c.perKeyFeel;
    s.homeRowSoftness = 1;
    s.spacebarVolume = 0.5;
    if (c.entry) s.perKey[perKeyText(c.code)] = *c.entry;
    f.apply(s);
    press(f, c.kind, c.code);
    ASSERT_EQ(f.graphs.playing().size(), 1u) << c.what;
    EXPECT_FLOAT_EQ(f.graphs.current().voices[static_cast<size_t>(f.graphs.playing()[0])].volume, c.volume)
        << c.what;
  }
}

TEST(KeyPlayback, MouseButtonsPlayTheChosenEffectFromAOrK) {
  EngineFixture f;
  f.engine().playMouse(MouseClick{KeyAction::Down, 0});
  f.engine().playMouse(MouseClick{KeyAction::Up, 2});
  f.run();
  const auto& voices = f.graphs.current().voices;
  EXPECT_EQ(f.fileOf(voices[0].pcm), "Sounds/mouse_down_06.wav");
  EXPECT_EQ(f.fileOf(voices[1].pcm), "Sounds/mouse_up_06.wav");
  EXPECT_LT(voices[0].position.x, 0);
  EXPECT_GT(voices[1].position.x, 0);
  for (const auto& change : std::vector<std::function<void(AppSettings&)>>{
           [](AppSettings& s) { s.mouseEffect = "none"; }, [](AppSettings& s) { s.muted = true; },
           [](AppSettings& s) { s.enabled = false; }}) {
    AppSettings s;
    change(s);
    f.apply(s);
    f.engine().playMouse(MouseClick{KeyAction::Down, 0});
    f.run();
  }
  EXPECT_EQ(f.snapshot().at("scheduledVoices").get<int64_t>(), 2);
}

TEST(KeyPlayback, SettingsUpdatesStopRebuildAndEmptyTheToneCache) {
  EngineFixture f;
  AppSettings s;
  s.keyboardTone = Tone{0.2, 0.7};
  f.apply(s);
  press(f, Kind::Live, kA);
  EXPECT_EQ(f.snapshot().at("toneCacheEntries").get<int64_t>(), 1);
  f.apply(s);  // equal settings: nothing changes
  EXPECT_EQ(f.graphs.playing().size(), 1u);
  s.mouseTone = Tone{0.5, 0.6};  // any tone change empties the whole cache
  f.apply(s);
  EXPECT_EQ(f.snapshot().at("toneCacheEntries").get<int64_t>(), 0);
  EXPECT_EQ(f.graphs.playing().size(), 1u);
  s.muted = true;
  f.apply(s);
  EXPECT_TRUE(f.graphs.playing().empty());
  EXPECT_EQ(f.graphs.builds(), 1);
  s.outputUID = "usb";  // a new output rebuilds the graph
  f.apply(s);
  EXPECT_EQ(f.graphs.builds(), 2);
}

TEST(KeyPlayback, ALiveKeyThatWaitedTooLongIsDroppedButAPreviewIsNot) {
  const struct {
    Kind kind;
    double wait;
    bool sounds;
  } cases[] = {{Kind::Live, 0.2, true}, {Kind::Live, 0.3, false}, {Kind::PreviewWithout, 0.3, true}};
  for (const auto& c : cases) {
    EngineFixture f;
    f.engine().playKey(keyPress(c.kind == Kind::Live ? Kind::Live : Kind::PreviewWithOverrides, kA, true, 5));
    f.clock.advance(c.wait);
    f.run();
    EXPECT_EQ(f.graphs.playing().size(), c.sounds ? 1u : 0u) << c.wait;
    EXPECT_NEAR(f.snapshot().at("maxQueueDelayMs").get<double>(), c.wait * 1000, 1e-6);
    EXPECT_EQ(f.snapshot().at("pairedKeyCount").get<int64_t>(), c.sounds ? 1 : 0);
  }
}

}  // namespace

}  // namespace plinkhaven
