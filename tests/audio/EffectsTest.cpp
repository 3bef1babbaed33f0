// Effects, previews, feedback and the background preparation of custom sounds.
#include "EngineFixture.hpp"
#include "settings/KeyCode.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace plinkhaven {

namespace {

using KeyCode::kReturn;
const char* const kClickID = "6F2B5C1E-3A4D-4E5F-8A9B-0C1D2E3F4A5B";
const char* const kDingID = "1A2B3C4D-5E6F-4A1B-9C2D-3E4F5A6B7C8D";

CustomSound custom(const char* id, const char* category, const char* down, std::optional<std::string> up) {
  return CustomSound{*Uuid::parse(id), "Mine", category, down, std::move(up)};
}

EngineFixture::Setup withEffectFiles() {
  EngineFixture::Setup setup;
  for (int n = 1; n <= 7; ++n) setup.extraFiles.push_back("Sounds/tick_" + std::to_string(n) + ".wav");
  for (int n = 1; n <= 48; ++n) {
    char name[64];
    for (const char* direction : {"down", "up"}) {
      std::snprintf(name, sizeof name, "Sounds/snappy/left_%s_%02d.wav", direction, n);
      setup.extraFiles.push_back(name);
    }
  }
  return setup;
}

std::string last(EngineFixture& f) {
  const auto files = f.takePlayed();
  return files.empty() ? "silence" : files.back();
}

TEST(Effects, BuiltInEffectsPlayTheirFiles) {
  EngineFixture f(withEffectFiles());
  std::set<std::string> ticks, snappyPairs;
  for (int i = 0; i < 20; ++i) {
    f.engine().previewEffect(EffectCategory::Mouse, "tick");
    f.run();
    ticks.insert(last(f));
  }
  for (const std::string& tick : ticks) EXPECT_EQ(tick.rfind("Sounds/tick_", 0), 0u) << tick;
  EXPECT_GT(ticks.size(), 3u);

  AppSettings s;
  s.mouseEffect = "snappy";
  f.apply(s);
  for (int i = 0; i < 10; ++i) {
    f.engine().playMouse(MouseClick{KeyAction::Down, 0});
    f.run();
    const std::string down = last(f);
    f.engine().playMouse(MouseClick{KeyAction::Up, 0});
    f.run();
    const std::string up = last(f);
    ASSERT_EQ(down.rfind("Sounds/snappy/left_down_", 0), 0u);
    ASSERT_EQ(up.rfind("Sounds/snappy/left_up_", 0), 0u);
    snappyPairs.insert(down.substr(24, 2) + "/" + up.substr(22, 2));
  }
  EXPECT_GT(snappyPairs.size(), 5u) << "press and release numbers are drawn independently";

  s.mouseEffect = "tick";
  f.apply(s);
  f.engine().playMouse(MouseClick{KeyAction::Up, 0});  // a tick has no release sound
  s.enterEffect = "toaster-ding";
  f.apply(s);
  f.engine().playKey(KeyPress::typed(kReturn, KeyAction::Down));
  f.run();
  EXPECT_EQ(last(f), "toaster-ding.mp3");
  f.engine().playKey(KeyPress::typed(kReturn, KeyAction::Up));  // Return effects sound on the press only
  f.run();
  EXPECT_EQ(last(f), "silence");
  for (const FakeVoice& voice : f.graphs.current().voices) {
    if (f.fileOf(voice.pcm) == "toaster-ding.mp3") {
      EXPECT_GT(voice.position.x, 0) << "Return sits right of centre";
    }
  }
}

TEST(Effects, FeedbackAndTheFarSideThumpIgnoreTheSoundSwitch) {
  EngineFixture f;
  AppSettings s;
  s.enabled = false;
  s.muted = true;
  f.apply(s);
  f.engine().feedback(FeedbackSound::Disable);
  f.run();
  FakeVoice voice = f.graphs.current().voices[0];
  EXPECT_EQ(f.fileOf(voice.pcm), "pindle-disable.mp3");
  EXPECT_FLOAT_EQ(voice.volume, 0.25f * 0.65f);
  EXPECT_NEAR(voice.position.x, 1.7 * 0.233333, 1e-5);  // K

  f.engine().previewFarSideThump();
  f.run();
  voice = f.graphs.current().voices[1];
  EXPECT_FLOAT_EQ(voice.volume, 0.5f * 0.65f);
  EXPECT_NEAR(voice.position.x, 1.7 * 0.366667, 1e-5);  // L
  EXPECT_EQ(voice.pcm->length, 1132);  // the first A variant, 1000 frames, at depth 0.65: 2^0.18 longer
}

TEST(Effects, CustomEffectsPlayTheirFilesWhateverTheirCategory) {
  EngineFixture f;
  for (const char* name : {"click.wav", "ding.wav", "dong.wav"}) std::ofstream(f.customFile(name)).put('x');
  AppSettings s;
  s.customSounds = {custom(kClickID, "enter", "click.wav", std::nullopt),
                    custom(kDingID, "enter", "ding.wav", "dong.wav")};
  s.mouseEffect = kClickID;  // an "enter" sound chosen for the mouse still plays
  s.enterEffect = kDingID;
  f.apply(s);  // prepares all three ahead
  EXPECT_EQ(f.decodes.load(), 24 + 3);
  EXPECT_EQ(f.snapshot().at("customCacheBytes").get<int64_t>(), 3 * 4000);
  f.engine().playMouse(MouseClick{KeyAction::Down, 0});
  f.engine().playMouse(MouseClick{KeyAction::Up, 0});  // no release file: silent
  f.engine().playKey(KeyPress::typed(kReturn, KeyAction::Down));
  f.engine().playKey(KeyPress::typed(kReturn, KeyAction::Up));
  f.run();
  const auto& voices = f.graphs.current().voices;
  EXPECT_EQ(f.fileOf(voices[0].pcm), "click.wav");
  EXPECT_EQ(f.fileOf(voices[1].pcm), "ding.wav");
  EXPECT_EQ(f.fileOf(voices[2].pcm), "dong.wav");
  EXPECT_EQ(f.graphs.playing().size(), 3u);
}

TEST(Effects, ASecondPreviewStopsTheFirstButNotAKeyThatTookItsVoice) {
  EngineFixture f;
  f.engine().previewEffect(EffectCategory::Mouse, "clicky");
  f.run();
  ASSERT_EQ(f.graphs.playing(), std::vector<int>{0});
  f.engine().previewEffect(EffectCategory::Mouse, "clicky");
  f.run();
  EXPECT_EQ(f.graphs.current().voices[0].stops, 1);
  EXPECT_EQ(f.graphs.playing(), std::vector<int>{1});
  for (int i = 0; i < 40; ++i)
    f.engine().playKey(KeyPress::typed(0, KeyAction::Down));  // the last steals voice 1
  f.run();
  ASSERT_EQ(f.graphs.current().voices[1].stops, 1);
  f.engine().cancelEffectPreview();
  f.run();
  EXPECT_EQ(f.graphs.current().voices[1].stops, 1);
  EXPECT_EQ(f.graphs.playing().size(), 40u);
}

TEST(Effects, APendingCustomPreviewPlaysOnceReadyUnlessSomethingCameBetween) {
  const struct {
    const char* between;
    std::function<void(EngineFixture&)> act;
    bool plays;
  } cases[] = {
      {"nothing", [](EngineFixture&) {}, true},
      {"a cancel", [](EngineFixture& f) { f.engine().cancelEffectPreview(); }, false},
      {"a settings change",
       [](EngineFixture& f) {
         AppSettings s = f.settings;
         s.volume = 0.5;
         f.engine().update(s);
       },
       false},
      {"a stop", [](EngineFixture& f) { f.engine().stop(); }, false},
  };
  for (const auto& c : cases) {
    EngineFixture f;
    std::ofstream(f.customFile("ding.wav")).put('x');
    AppSettings s;
    s.customSounds = {custom(kDingID, "enter", "ding.wav", std::nullopt)};
    f.settings = s;
    f.engine().update(s);
    f.queue->runUntilIdle();  // the update asked for no preparation: "none" is chosen
    f.engine().previewEffect(EffectCategory::Enter, kDingID);
    f.queue->runUntilIdle();
    ASSERT_TRUE(f.graphs.playing().empty());
    c.act(f);
    f.queue->runUntilIdle();
    f.run();  // the preparation finishes
    EXPECT_EQ(f.graphs.playing().size(), c.plays ? 1u : 0u) << c.between;
    EXPECT_EQ(f.snapshot().at("customCacheBytes").get<int64_t>(), 4000) << "prepared all the same";
  }
}

TEST(Effects, AFailedPreparationReportsAndDropsItsPendingPreview) {
  EngineFixture f;
  AppSettings s;
  s.customSounds = {custom(kDingID, "enter", "gone.wav", std::nullopt)};
  f.apply(s);
  f.engine().previewEffect(EffectCategory::Enter, kDingID);
  f.run();
  EXPECT_EQ(f.errors,
            std::vector<std::string>{
                "Audio could not be prepared for \u201cMine\u201d (gone.wav): The file could not be read."});
  EXPECT_EQ(f.decodes.load(), 24 + 1) << "the dropped preview does not ask again";
  EXPECT_EQ(f.snapshot().at("pendingCustomPreparations").get<int64_t>(), 0);
}

TEST(Preparation, AtMostFourAtOnceEachDecodedOnceAndPlayedOnlyWhenPrompt) {
  EngineFixture f;
  const char* const ids[] = {"00000000-0000-4000-8000-000000000001", "00000000-0000-4000-8000-000000000002",
                             "00000000-0000-4000-8000-000000000003"};
  for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"})
    std::ofstream(f.customFile(name)).put('x');
  AppSettings s;
  s.customSounds = {custom(ids[0], "mouse", "a.wav", "b.wav"), custom(ids[1], "enter", "c.wav", "d.wav"),
                    custom(ids[2], "mouse", "e.wav", std::nullopt)};
  s.mouseEffect = ids[0];
  s.enterEffect = ids[1];
  f.settings = s;
  f.engine().update(s);
  f.engine().update(s);  // asks again for the four already pending: decoded once
  f.engine().previewEffect(EffectCategory::Mouse, ids[2]);  // a fifth: refused while four are pending
  f.queue->runUntilIdle();
  EXPECT_EQ(f.snapshot().at("pendingCustomPreparations").get<int64_t>(), 4);
  f.run();
  EXPECT_EQ(f.decodes.load(), 24 + 5) << "the refused preview asked again once a slot was free";
  EXPECT_EQ(f.graphs.playing().size(), 1u);
  f.main.runUntilIdle();
  EXPECT_EQ(f.preparing, (std::vector<bool>{true, true, true, true, true, true, true, true, true, false}));

  // A click whose custom sound is not ready plays only if it is ready within 0.25 s.
  s.mouseEffect = ids[2];
  s.customSounds[2].downFile = "late.wav";
  std::ofstream(f.customFile("late.wav")).put('x');
  s.mouseTone = Tone{0.5, 0.5};
  f.engine().update(s);
  f.queue->runUntilIdle();
  f.engine().playMouse(MouseClick{KeyAction::Down, 0});
  f.clock.advance(0.3);
  f.run();
  EXPECT_EQ(f.graphs.playing().size(), 1u);
  f.engine().playMouse(MouseClick{KeyAction::Down, 0});
  f.run();
  EXPECT_EQ(f.graphs.playing().size(), 2u) << "the next click plays from the cache";
}

}  // namespace

}  // namespace plinkhaven
