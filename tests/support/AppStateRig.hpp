// A central state on fakes, for the state's own tests and for the view tests: a manual main-thread
// executor on a fake clock, a recording engine, the input service on a scripted platform, a
// settings store in `folder`, and optionally an update controller on a client that answers only
// when told.
//
// The log, in order: the engine's calls ("update" per settings commit, "preview <id> <category>",
// "feedback <name>", "key …", "mouse …", "stop", …), "help page" when the keyboard-access help is
// opened, "open <file name>" for any other page or file, "reset" and "overlay <code> down|up" from the state.
// Every line also goes to `onRecord`. Header-only: the including target links plinkhaven::appstate. Main
// thread only.
#pragma once

#include "AppStateFakes.hpp"
#include "app/ActivityModel.hpp"
#include "app/AppState.hpp"
#include "app/HeadTracking.hpp"
#include "app/OutputDevices.hpp"
#include "app/Previews.hpp"
#include "app/SettingsLists.hpp"
#include "app/ShortcutRecordingMonitor.hpp"
#include "app/SoundImports.hpp"
#include "common/FakeClock.hpp"
#include "common/ManualQueue.hpp"
#include "input/FakeInputBackend.hpp"
#include "input/InputService.hpp"
#include "settings/SettingsStore.hpp"
#include "updates/UpdateController.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plinkhaven {

/// An update controller whose `canCheck` a test sets: false holds a user check open on the fake
/// client, true answers it with "up to date". Windows and installer do nothing. On the "beta"
/// channel it is a staging build; `unavailable` builds it on an empty information file: the
/// notice, and no updater.
class RigUpdates {
 public:
  struct Options {
    bool canCheck = false;
    std::string channel = "stable";
    bool unavailable = false;
  };

  explicit RigUpdates(bool canCheck) : RigUpdates(Options{.canCheck = canCheck}) {}

  explicit RigUpdates(const Options& options) {
    static const ExpectedFeeds feeds{"https://updates.invalid/updates/stable/appcast.xml",
                                     "https://updates.invalid/updates/beta/appcast.xml"};
    const bool beta = options.channel == "beta";
    const nlohmann::json configured = {
        {"PlinkhavenVersion", "0.1.0"},
        {"PlinkhavenBuild", 10},
        {"PlinkhavenArch", "amd64"},
        {"PlinkhavenDeploymentEnvironment", beta ? "staging" : "production"},
        {"PlinkhavenUpdateChannel", beta ? "beta" : "stable"},
        {"PlinkhavenUpdateFeed", beta ? feeds.staging : feeds.production},
        {"PlinkhavenUpdateSigningKey", "AQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQE="},
        {"PlinkhavenUpdateFeedSignatureRequired", true},
        {"PlinkhavenUpdateVerifyBeforeUnpacking", true},
        {"PlinkhavenUpdateFeedSignatureGraceSeconds", 0},
        {"PlinkhavenUpdateSendsSystemProfile", false}};
    const nlohmann::json info = options.unavailable ? nlohmann::json::object() : configured;
    UpdateController::Services services;
    services.makeClient = [this](const UpdateConfiguration&) {
      auto made = std::make_unique<Client>();
      client_ = made.get();
      return made;
    };
    services.installer = std::make_unique<Installer>();
    services.windows = std::make_unique<Windows>();
    services.loadState = [] { return UpdaterState{}; };
    services.saveState = [](const UpdaterState&) { return std::error_code(); };
    controller = std::make_unique<UpdateController>(info, feeds, std::move(services));
    if (client_ != nullptr) setCanCheck(options.canCheck);
  }

  /// Without an updater nothing can check, whatever is asked.
  void setCanCheck(bool can) {
    if (client_ == nullptr) return;
    if (!can && controller->canCheck()) controller->checkForUpdates();
    if (can && client_->pending) std::exchange(client_->pending, nullptr)(std::optional<UpdateItem>());
  }

  std::unique_ptr<UpdateController> controller;

 private:
  struct Client final : UpdateClient {
    Result<void, std::string> start() override { return {}; }
    bool started() const override { return true; }
    void check(CheckDone done) override { pending = std::move(done); }
    void download(const UpdateItem&, Progress, DownloadDone) override {}
    void cancel() override {}
    CheckDone pending;
  };
  struct Windows final : UpdateWindows {
    void showProgress(UpdatePhase, uint64_t, uint64_t, std::function<void()>) override {}
    void hideProgress() override {}
    void askToInstall(const UpdateItem&, bool, std::function<void(bool)>) override {}
    void showUpToDate() override {}
    void showFailure(const std::string&) override {}
    void showInstallByHand(const std::filesystem::path&) override {}
  };
  struct Installer final : PackageInstaller {
    void open(const std::filesystem::path&, std::function<void(InstallOutcome)>) override {}
  };
  Client* client_ = nullptr;
};

struct AppStateRig {
  ~AppStateRig() { state.reset(); }

  /// Saves `stored` as the settings file before the state loads it.
  void store(const AppSettings& stored) const { SettingsStore(folder).save(stored); }

  /// Builds the state on `folder`. `monitorInput` false is fixture mode: nothing about input is
  /// published until `state->input().checkHealth()`.
  void start(bool monitorInput = true) {
    AppStateServices services;
    services.makeAudio = [this](const std::filesystem::path&, const std::filesystem::path& custom,
                                AudioCallbacks given) {
      customDirectory = custom;
      callbacks = std::move(given);
      auto made = std::make_unique<FakeAudioService>([this](std::string line) { record(std::move(line)); });
      audio = made.get();
      return made;
    };
    auto platformMade = std::make_unique<FakeInputPlatform>();
    platform = platformMade.get();
    platform->granted = permission;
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
      record(page == InputService::permissionHelpPage() ? std::string("help page")
                                                        : "open " + page.fileName().toStdString());
      return true;
    };
    if (withRecordingMonitor) {
      services.makeShortcutMonitor = [](ShortcutRecordingMonitor::Consumer consume) {
        return std::make_unique<ShortcutRecordingMonitor>(std::move(consume));
      };
    }
    services.main = &main;
    services.clock = &clock;

    state = std::make_unique<AppState>(resources.empty() ? folder / "Original" : resources,
                                       SettingsStore(folder), monitorInput, std::move(services));
    if (updates) state->setUpdates(updates->controller.get());
    QObject::connect(state.get(), &AppState::activityReset, [this] { record("reset"); });
    QObject::connect(state.get(), &AppState::eventReceived, [this](int code, bool down) {
      record("overlay " + std::to_string(code) + (down ? " down" : " up"));
    });
    QObject::connect(state.get(), &AppState::settingsChanged, [this] { ++settingsChanges; });
    if (outputTriedAtStart && callbacks.onOutputTried) callbacks.onOutputTried();
    log.clear();
  }

  /// The platform grants or withholds keyboard access, and the next health check publishes it.
  void setPermission(bool granted) {
    platform->granted = granted;
    state->input().checkHealth();
  }

  void record(std::string line) {
    if (onRecord) onRecord(line);
    log.push_back(std::move(line));
  }

  /// Lines of the log that start with `prefix`.
  std::vector<std::string> logged(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const auto& line : log) {
      if (line.starts_with(prefix)) lines.push_back(line);
    }
    return lines;
  }

  // Set before start().
  std::filesystem::path folder;
  /// The sound resources folder; empty: `folder`/Original, which does not exist.
  std::filesystem::path resources;
  std::vector<OutputDevice> initialDevices;
  std::string initialDefault;
  bool permission = true;
  bool withRecordingMonitor = false;
  bool fakeMotion = true;
  bool motionAvailable = true;
  MotionAuthorization motionAuthorization = MotionAuthorization::Authorized;
  /// Handed to the state at start() when set.
  std::unique_ptr<RigUpdates> updates;
  /// The fake engine reports its output's first start as soon as it exists.
  bool outputTriedAtStart = true;

  FakeClock clock{1000.0};
  ManualQueue main{clock};
  std::vector<std::string> log;
  std::function<void(const std::string&)> onRecord;
  int settingsChanges = 0;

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
