// A central state on fakes: a manual main-thread executor on a fake clock, a recording engine, the
// input service on a scripted backend, and a settings store in a temporary folder.
#pragma once

#include "AppStateFakes.hpp"
#include "TestApplication.hpp"
#include "app/AppState.hpp"
#include "app/ShortcutRecordingMonitor.hpp"
#include "common/ManualQueue.hpp"
#include "input/FakeInputBackend.hpp"
#include "input/InputService.hpp"
#include "settings/SettingsStore.hpp"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace plinkhaven {

/// The Command flag of the default on/off shortcut (Super on Linux).
inline constexpr uint64_t kCommand = bits(ModifierFlag::Command);

class AppStateHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    folder = std::filesystem::temp_directory_path() /
             ("plinkhaven-appstate-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }

  void TearDown() override {
    state.reset();
    std::filesystem::remove_all(folder);
  }

  /// Saves `stored` as the settings file before the state loads it.
  void store(const AppSettings& stored) { SettingsStore(folder).save(stored); }

  void start(bool monitorInput = true) {
    AppStateServices services;
    services.makeAudio = [this](const std::filesystem::path&, const std::filesystem::path& custom,
                                AudioCallbacks given) {
      customDirectory = custom;
      callbacks = std::move(given);
      auto made = std::make_unique<FakeAudioService>(log);
      audio = made.get();
      return made;
    };
    auto platformMade = std::make_unique<FakeInputPlatform>();
    platform = platformMade.get();
    auto secureMade = std::make_unique<FakeSecureInput>();
    secure = secureMade.get();
    services.input = std::make_unique<InputService>(std::move(platformMade), std::move(secureMade));
    auto devicesMade = std::make_unique<FakeDevices>();
    devices = devicesMade.get();
    devices->devices = initialDevices;
    devices->defaultSink = initialDefault;
    services.devices = std::move(devicesMade);
    auto sleepMade = std::make_unique<FakeSleepWatcher>();
    sleep = sleepMade.get();
    services.sleep = std::move(sleepMade);
    services.makeMotion = [this]() -> std::unique_ptr<HeadMotionSource> {
      if (!fakeMotion) return std::make_unique<NullHeadMotionSource>();
      auto made = std::make_unique<FakeHeadMotion>();
      motion = made.get();
      motion->available = motionAvailable;
      motion->authorizationStatus = motionAuthorization;
      return made;
    };
    auto loginMade = std::make_unique<FakeLoginItem>();
    login = loginMade.get();
    services.login = std::move(loginMade);
    auto filesMade = std::make_unique<FakeFileChooser>();
    files = filesMade.get();
    services.files = std::move(filesMade);
    auto importsMade = std::make_unique<ManualQueue>(clock);
    imports = importsMade.get();
    services.importQueue = std::move(importsMade);
    services.openPage = [this](const QUrl& page) {
      openedPages.push_back(page);
      return true;
    };
    if (withRecordingMonitor) {
      services.makeShortcutMonitor = [](AppState& made) {
        return std::make_unique<ShortcutRecordingMonitor>(made);
      };
    }
    services.main = &main;
    services.clock = &clock;

    state = std::make_unique<AppState>(folder / "Original", SettingsStore(folder), monitorInput,
                                       std::move(services));
    QObject::connect(state.get(), &AppState::activityReset, [this] { log.push_back("reset"); });
    QObject::connect(state.get(), &AppState::eventReceived, [this](int code, bool down) {
      log.push_back("overlay " + std::to_string(code) + (down ? " down" : " up"));
    });
    QObject::connect(state.get(), &AppState::settingsChanged, [this] { ++settingsChanges; });
    log.clear();
  }

  /// Lines of the log that start with `prefix`.
  std::vector<std::string> logged(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const auto& line : log) {
      if (line.starts_with(prefix)) lines.push_back(line);
    }
    return lines;
  }

  std::filesystem::path folder;
  FakeClock clock{1000.0};
  ManualQueue main{clock};
  std::vector<std::string> log;
  int settingsChanges = 0;

  std::vector<OutputDevice> initialDevices;
  std::string initialDefault;
  bool withRecordingMonitor = false;
  bool fakeMotion = true;
  bool motionAvailable = true;
  MotionAuthorization motionAuthorization = MotionAuthorization::Authorized;

  AudioCallbacks callbacks;
  std::filesystem::path customDirectory;
  FakeAudioService* audio = nullptr;
  FakeInputPlatform* platform = nullptr;
  FakeSecureInput* secure = nullptr;
  FakeDevices* devices = nullptr;
  FakeSleepWatcher* sleep = nullptr;
  FakeHeadMotion* motion = nullptr;
  FakeLoginItem* login = nullptr;
  std::vector<QUrl> openedPages;
  FakeFileChooser* files = nullptr;
  ManualQueue* imports = nullptr;
  std::unique_ptr<AppState> state;
};

}  // namespace plinkhaven
