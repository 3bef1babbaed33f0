#include "AppStateHarness.hpp"
#include "WavFile.hpp"

#include <QSignalSpy>

#include <cstring>
#include <fstream>

namespace plinkhaven {

namespace {

using StateOperations = AppStateHarness;

TEST_F(StateOperations, OverlappingPreviewsOfOneKey) {
  start();
  state->previews().previewKey(uint16_t{12}, false);
  main.advance(0.05);
  state->previews().previewKey(uint16_t{12}, false);
  EXPECT_EQ(state->previews().held(), std::set<uint16_t>{12});
  main.advance(0.08);
  EXPECT_EQ(state->previews().held(), std::set<uint16_t>{12}) << "held until the newest preview's key-up";
  main.advance(0.05);
  EXPECT_TRUE(state->previews().held().empty());
  EXPECT_EQ(log, (std::vector<std::string>{"key 12 down preview 1 global", "key 12 down preview 2 global",
                                           "key 12 up preview 1 global", "key 12 up preview 2 global"}));
  // Previews move the animation counters but not the typing activity, and reach no overlay.
  EXPECT_EQ(state->pulse(), 2);
  EXPECT_EQ(state->lastKey(), 12);
  EXPECT_EQ(state->activity(), TypingActivity{});
}

TEST_F(StateOperations, APreviewClearedMidwayStillSoundsItsKeyUp) {
  store({.enabled = false});
  start();
  state->previews().previewKey(uint16_t{49}, true);
  EXPECT_EQ(state->held(), std::set<uint16_t>{49});
  state->clearActivity();
  EXPECT_TRUE(state->held().empty());
  main.advance(0.13);
  EXPECT_EQ(logged("key"),
            (std::vector<std::string>{"key 49 down preview 1 own", "key 49 up preview 1 own"}));
  EXPECT_TRUE(state->previews().held().empty());
}

TEST_F(StateOperations, SelectingAndApplyingPreviewKeyA) {
  struct Case {
    std::string name;
    AppSettings settings;
    std::function<void(AppState&)> operation;
    std::string profile;
    double volume;
  };
  const Favorite lizard{Uuid::random(), "lizard", {0.2, 0.8}, 0.5};
  const Favorite blue{Uuid::random(), "alps-skcm-blue", {0.3, 0.6}, 0.4};
  const std::vector<Case> cases = {
      {"a profile", {}, [](AppState& s) { s.selectProfile("alps-skcm-blue"); }, "alps-skcm-blue", 1.0},
      {"the hidden lizard falls back to the default",
       {.showLizard = false},
       [](AppState& s) { s.selectProfile("lizard"); },
       "keychron-k2-max-red",
       1.0},
      {"a favourite", {}, [&](AppState& s) { s.applyFavorite(blue); }, "alps-skcm-blue", 0.4},
      {"a hidden lizard favourite changes nothing",
       {.volume = 0.9, .showLizard = false},
       [&](AppState& s) { s.applyFavorite(lizard); },
       "keychron-k2-max-red",
       0.9},
      {"a shown lizard favourite", {}, [&](AppState& s) { s.applyFavorite(lizard); }, "lizard", 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store(c.settings);
    start();
    c.operation(*state);
    EXPECT_EQ(state->settings().profileID, c.profile);
    EXPECT_EQ(state->settings().volume, c.volume);
    main.advance(0.13);
    EXPECT_EQ(log,
              (std::vector<std::string>{"update", "key 0 down preview 1 own", "key 0 up preview 1 own"}));
    state.reset();
  }
}

TEST_F(StateOperations, ProfilesHideTheLizardUnlessShown) {
  start();
  EXPECT_EQ(state->profiles().rows().size(), 22u);
  QSignalSpy changed(&state->profiles(), &ProfileList::rowsRemoved);
  state->updateSettings([](AppSettings& s) { s.showLizard = false; });
  EXPECT_EQ(state->profiles().rows().size(), 21u);
  EXPECT_EQ(changed.count(), 1);
  for (const auto& profile : state->profiles().rows()) EXPECT_NE(profile.id, "lizard");
}

TEST_F(StateOperations, FavouriteToggles) {
  start();
  state->toggleFavorite();
  ASSERT_EQ(state->settings().favorites.size(), 1u);
  state->toggleFavorite();
  EXPECT_TRUE(state->settings().favorites.empty());
  EXPECT_TRUE(logged("key").empty()) << "no preview";
}

TEST_F(StateOperations, RemovingACustomSound) {
  const Uuid enter = Uuid::random();
  const Uuid mouse = Uuid::random();
  store({.customSounds = {{enter, "Ding", "enter", "a.wav", std::nullopt},
                          {mouse, "Tap", "mouse", "b.wav", "c.wav"}},
         .mouseEffect = mouse.str(),
         .enterEffect = enter.str()});
  std::filesystem::create_directories(folder / "CustomSounds");
  std::ofstream(folder / "CustomSounds" / "a.wav") << "kept";
  start();
  state->imports().removeCustom(QString::fromStdString(enter.str()).toLower());
  EXPECT_EQ(state->settings().enterEffect, "none");
  EXPECT_EQ(state->settings().mouseEffect, mouse.str()) << "another sound's effect stays";
  ASSERT_EQ(state->settings().customSounds.size(), 1u);
  EXPECT_EQ(state->settings().customSounds[0].id, mouse);
  EXPECT_TRUE(std::filesystem::exists(folder / "CustomSounds" / "a.wav")) << "files stay";
}

TEST_F(StateOperations, LoginItem) {
  start();
  QSignalSpy changed(state.get(), &AppState::loginItemChanged);
  EXPECT_FALSE(state->loginItemRegistered());
  state->setLogin(true);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_FALSE(state->error());
  EXPECT_TRUE(state->property("loginItemRegistered").toBool());
  login->failure = "Read-only file system";
  state->setLogin(false);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(state->error(), "Could not change Open at login: Read-only file system");
  EXPECT_EQ(login->calls, (std::vector<bool>{true, false}));
}

TEST_F(StateOperations, HelpPageOpensThroughItsSeam) {
  start();
  state->openPermissionSettings();
  // Test executables sit in build/tests, beside build/share where the page is copied.
  ASSERT_EQ(openedPages.size(), 1u);
  EXPECT_TRUE(openedPages[0].isLocalFile());
  EXPECT_TRUE(openedPages[0].path().endsWith("/help/input-access.html"))
      << openedPages[0].path().toStdString();
}

TEST_F(StateOperations, ImportingSounds) {
  start();
  const auto source = folder / "source";
  std::filesystem::create_directories(source);
  writeWav(source / "Click.WAV");
  std::ofstream(source / "beep.mp3") << "not audio";
  const auto import = [&](const std::string& category, bool up, std::optional<Uuid> existing,
                          std::optional<std::filesystem::path> chosen) {
    state->imports().importSound(category, up, existing);
    ASSERT_TRUE(files->done);
    files->done(chosen);
    imports->runUntilIdle();
    main.runUntilIdle();
  };

  import("mouse", false, std::nullopt, std::nullopt);
  EXPECT_EQ(files->message, "Choose an audio file (WAV, AIFF, MP3, M4A, CAF)");
  EXPECT_TRUE(state->settings().customSounds.empty()) << "a cancelled chooser changes nothing";

  import("mouse", false, std::nullopt, source / "beep.mp3");
  ASSERT_TRUE(state->error());
  EXPECT_TRUE(state->error()->starts_with("Could not import audio: ")) << *state->error();
  EXPECT_TRUE(state->settings().customSounds.empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder / "CustomSounds")) << "no copy is left";

  import("mouse", false, std::nullopt, source / "Click.WAV");
  ASSERT_EQ(state->settings().customSounds.size(), 1u);
  const CustomSound added = state->settings().customSounds[0];
  EXPECT_EQ(added.name, "Click");
  EXPECT_EQ(added.category, "mouse");
  EXPECT_TRUE(added.downFile.ends_with(".wav"));
  EXPECT_TRUE(std::filesystem::exists(folder / "CustomSounds" / added.downFile));
  EXPECT_FALSE(added.upFile);
  EXPECT_EQ(state->settings().mouseEffect, "clicky") << "an import is not selected";

  import("mouse", true, added.id, source / "Click.WAV");
  EXPECT_EQ(files->message, "Choose a release sound");
  ASSERT_EQ(state->settings().customSounds.size(), 1u);
  const CustomSound withRelease = state->settings().customSounds[0];
  ASSERT_TRUE(withRelease.upFile);
  EXPECT_NE(*withRelease.upFile, added.downFile);
  EXPECT_EQ(withRelease.downFile, added.downFile);

  // The sound was removed while its release was being imported: nothing changes.
  state->imports().importSound("mouse", true, added.id);
  files->done(source / "Click.WAV");
  state->imports().removeCustom(QString::fromStdString(added.id.str()));
  imports->runUntilIdle();
  main.runUntilIdle();
  EXPECT_TRUE(state->settings().customSounds.empty());
}

}  // namespace

}  // namespace plinkhaven
