#include "AppStateHarness.hpp"
#include "LogRecorder.hpp"
#include "app/SettingsSaver.hpp"

#include <QSignalSpy>
#include <QTest>

#include <fstream>
#include <sstream>

namespace plinkhaven {

namespace {

using SettingsCommitTest = AppStateHarness;

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

constexpr int kWaitMs = 2000;

TEST_F(SettingsCommitTest, SideEffectsRunInOrder) {
  struct Case {
    std::string name;
    AppSettings before;
    std::function<void(AppSettings&)> change;
    std::vector<std::string> expected;
    int listings;  // device refreshes caused by the commit
  };
  const std::vector<Case> cases = {
      {"switching sounds off clears the activity and stops the voices before the engine hears of it",
       {},
       [](AppSettings& s) { s.enabled = false; },
       {"reset", "stop", "update"},
       0},
      {"switching sounds on does neither",
       {.enabled = false},
       [](AppSettings& s) { s.enabled = true; },
       {"update"},
       0},
      {"a commit that changes nothing still reaches the engine", {}, [](AppSettings&) {}, {"update"}, 0},
      {"a headphone override refreshes the devices once",
       {},
       [](AppSettings& s) { s.headphoneOverrides["usb"] = true; },
       {"update"},
       1},
      {"pausing and an override in one commit refresh once",
       {},
       [](AppSettings& s) {
         s.pauseOnHeadphones = true;
         s.headphoneOverrides["usb"] = false;
       },
       {"update"},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store(c.before);
    start();
    QSignalSpy published(state.get(), &AppState::settingsPublished);
    const int listings = devices->listings;
    state->updateSettings(c.change);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(published.count(), 1);
    EXPECT_EQ(devices->listings - listings, c.listings);
    EXPECT_EQ(audio->last, state->settings());
    state.reset();
  }
}

TEST_F(SettingsCommitTest, PublishesTheRepairedValue) {
  start();
  state->updateSettings([](AppSettings& s) {
    s.volume = 7.0;
    s.shortcutTaps = 9;
  });
  EXPECT_EQ(state->settings().volume, 1.0);
  EXPECT_EQ(state->settings().shortcutTaps, 3);
}

TEST_F(SettingsCommitTest, HeadTrackingFollowsTheSwitch) {
  start();
  state->updateSettings([](AppSettings& s) { s.headTracking = true; });
  ASSERT_NE(motion, nullptr);
  EXPECT_EQ(motion->starts, 1);
  EXPECT_EQ(state->headTracking().status(), "Waiting for headphone motion…");
  state->updateSettings([](AppSettings& s) { s.headTracking = false; });
  EXPECT_FALSE(motion->sample);
  EXPECT_EQ(state->headTracking().status(), "Head tracking is off");
}

TEST_F(SettingsCommitTest, ABurstSavesItsLastValueOnce) {
  start();
  const auto file = folder / "settings.json";
  for (double volume : {0.2, 0.3, 0.4})
    state->updateSettings([volume](AppSettings& s) { s.volume = volume; });
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_TRUE(QTest::qWaitFor([&] { return settingsChanges > 0; }, kWaitMs));
  EXPECT_EQ(settingsChanges, 1);
  EXPECT_EQ(SettingsStore(folder).load().volume, 0.4);
  EXPECT_FALSE(state->error());
  // The saver hands the saved value to the engine once more.
  EXPECT_EQ(log.back(), "update");
}

TEST_F(SettingsCommitTest, AChangeBackWritesNothing) {
  store({});
  const auto file = folder / "settings.json";
  const std::string bytes = fileBytes(file);
  start();
  // Changed and changed back within one burst: it passes the saver, but equals the saved copy.
  state->updateSettings([](AppSettings& s) { s.volume = 0.5; });
  state->updateSettings([](AppSettings& s) { s.volume = 1.0; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return settingsChanges == 1; }, kWaitMs));
  state->updateSettings([](AppSettings& s) { s.volume = 0.7; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return settingsChanges == 2; }, kWaitMs));
  EXPECT_EQ(SettingsStore(folder).load().volume, 0.7);
  state->updateSettings([](AppSettings& s) { s.volume = 1.0; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return settingsChanges == 3; }, kWaitMs));
  EXPECT_EQ(fileBytes(file), bytes);
}

TEST_F(SettingsCommitTest, LaunchWritesNothingEvenWhenValidationRepairedTheFile) {
  std::filesystem::create_directories(folder);
  nlohmann::json stored = toJson(AppSettings{});
  stored["volume"] = 7.0;
  std::ofstream(folder / "settings.json") << stored.dump(2);
  const std::string bytes = fileBytes(folder / "settings.json");
  start();
  EXPECT_EQ(state->settings().volume, 1.0);
  state->updateSettings([](AppSettings&) {});
  ASSERT_TRUE(QTest::qWaitFor([&] { return settingsChanges == 1; }, kWaitMs));
  EXPECT_EQ(fileBytes(folder / "settings.json"), bytes);
  EXPECT_FALSE(state->error());
}

TEST_F(SettingsCommitTest, RecoveryModeNeverWrites) {
  std::ofstream(folder / "settings.json") << "{ not json";
  start();
  ASSERT_FALSE(state->canSaveSettings());
  ASSERT_TRUE(state->settingsRecoveryNotice());
  state->updateSettings([](AppSettings& s) { s.volume = 0.3; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return settingsChanges == 1; }, kWaitMs));
  EXPECT_EQ(state->error(),
            "Settings are in recovery mode. Changes have not been saved; the original file is unchanged.");
  EXPECT_EQ(fileBytes(folder / "settings.json"), "{ not json");
  // Back to the loaded defaults: nothing to write, no message.
  state->setError(std::nullopt);
  EXPECT_TRUE(state->persist(AppSettings{}));
  EXPECT_FALSE(state->error());
}

TEST_F(SettingsCommitTest, AFailedSaveKeepsTheOldSavedCopyAndTriesAgain) {
  start();
  std::filesystem::remove_all(folder);
  std::ofstream(folder) << "a file where the folder was";
  EXPECT_FALSE(state->persist(AppSettings{.volume = 0.3}));
  ASSERT_TRUE(state->error());
  EXPECT_TRUE(state->error()->starts_with("Could not save settings: ")) << *state->error();

  std::filesystem::remove(folder);
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(state->persist(AppSettings{.volume = 0.3}));
  EXPECT_EQ(SettingsStore(folder).load().volume, 0.3);
}

TEST(SettingsSaver, DropsRepeatsAndPassesTheLastValueOfABurst) {
  ensureApplication();
  std::vector<double> saved;
  SettingsSaver saver([&](const AppSettings& value) { saved.push_back(value.volume); });
  saver.offer(AppSettings{.volume = 0.1});
  saver.offer(AppSettings{.volume = 0.2});
  saver.offer(AppSettings{.volume = 0.3});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !saved.empty(); }, kWaitMs));
  EXPECT_EQ(saved, std::vector<double>{0.3});
  // Equal to the value before it: dropped, no timer runs.
  saver.offer(AppSettings{.volume = 0.3});
  EXPECT_FALSE(saver.pending());
  // Changed and changed back: each differs from the value before it, so the last one passes.
  saver.offer(AppSettings{.volume = 0.4});
  saver.offer(AppSettings{.volume = 0.3});
  EXPECT_TRUE(saver.pending());
  ASSERT_TRUE(QTest::qWaitFor([&] { return saved.size() == 2; }, kWaitMs));
  EXPECT_EQ(saved, (std::vector<double>{0.3, 0.3}));
}

TEST_F(SettingsCommitTest, EngineCallbacksPublish) {
  start();
  QSignalSpy errors(state.get(), &AppState::errorChanged);
  callbacks.onError("Audio output is unavailable (5). Choose System Default.");
  callbacks.onReady(2299);
  callbacks.onPreparation(true);
  EXPECT_EQ(state->error(), "Audio output is unavailable (5). Choose System Default.");
  EXPECT_EQ(errors.count(), 1);
  EXPECT_EQ(state->decodedSamples(), 2299);
  EXPECT_TRUE(state->preparingSounds());
  EXPECT_EQ(customDirectory, folder / "CustomSounds");

  // The output's status publishes on change only.
  QSignalSpy output(state.get(), &AppState::outputAvailableChanged);
  EXPECT_TRUE(state->outputAvailable());
  callbacks.onOutput(OutputStatus::Unavailable);
  callbacks.onOutput(OutputStatus::Unavailable);
  EXPECT_FALSE(state->outputAvailable());
  callbacks.onOutput(OutputStatus::Available);
  EXPECT_TRUE(state->outputAvailable());
  EXPECT_EQ(output.count(), 2);

  // A callback that arrives after the state is gone does nothing.
  state.reset();
  callbacks.onError("late");
  callbacks.onOutput(OutputStatus::Unavailable);
}

// Whatever the user is shown as an error is in the log as well: one line per change of the error,
// so a failure repeated on every key is written once, and again only after something else.
TEST_F(SettingsCommitTest, ErrorsTheUserSeesAreLoggedOncePerChange) {
  start();
  LogRecorder log;
  for (int key = 0; key < 5; ++key) callbacks.onError("Audio playback failed: Connection refused");
  callbacks.onError("Audio output could not start: Connection refused");
  state->setError(std::nullopt);
  callbacks.onError("Audio output could not start: Connection refused");

  login->failure = "Read-only file system";
  state->setLogin(true);

  std::filesystem::remove_all(folder);
  std::ofstream(folder) << "a file where the folder was";
  EXPECT_FALSE(state->persist(AppSettings{.volume = 0.3}));
  EXPECT_FALSE(state->persist(AppSettings{.volume = 0.3}));
  ASSERT_TRUE(state->error());

  EXPECT_EQ(log.take(), (std::vector<std::string>{
                            "plinkhaven.state: Audio playback failed: Connection refused",
                            "plinkhaven.state: Audio output could not start: Connection refused",
                            "plinkhaven.state: Audio output could not start: Connection refused",
                            "plinkhaven.state: Could not change Open at login: Read-only file system",
                            "plinkhaven.state: " + *state->error(),
                        }));
}

// Entries the repair removes from the file are gone at the next save: each list says so once,
// with its count and the file.
TEST_F(SettingsCommitTest, EntriesLeftOutOfTheFileAreLoggedOncePerListWithTheirCount) {
  AppSettings stored;
  for (uint8_t n = 1; n <= 9; ++n) {
    stored.favorites.push_back(Favorite{.id = Uuid{.bytes = {n}}, .profileID = "topre-classic"});
  }
  stored.customSounds = {
      CustomSound{.id = Uuid{.bytes = {1}}, .name = "kept", .category = "mouse", .downFile = "a.wav"},
      CustomSound{.id = Uuid{.bytes = {1}}, .name = "same id", .category = "mouse", .downFile = "b.wav"},
      CustomSound{
          .id = Uuid{.bytes = {2}}, .name = "climbs out", .category = "enter", .downFile = "../c.wav"},
  };
  stored.perKey = {{"36", KeyConfig{.volume = 0.5}}, {"return", KeyConfig{.volume = 0.5}}};
  store(stored);
  LogRecorder log;
  start();
  const std::string file = (folder / "settings.json").string();
  EXPECT_EQ(
      log.take(),
      (std::vector<std::string>{
          "plinkhaven.state: " + file +
              ": 1 per-key settings left out (unusable, repeated or too many); they go at the next save",
          "plinkhaven.state: " + file +
              ": 2 custom sounds left out (unusable, repeated or too many); they go at the next save",
          "plinkhaven.state: " + file +
              ": 3 favourites left out (unusable, repeated or too many); they go at the next save",
      }));
  EXPECT_EQ(state->settings().customSounds.size(), 1u);
}

}  // namespace

}  // namespace plinkhaven
