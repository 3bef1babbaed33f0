// The central state of the running program: the settings and their one commit, the road of every
// key and mouse event to the sound engine, output devices, sleep and head tracking, and the
// operations the views call. One instance, created and used on the Qt main thread only.
#pragma once

#include "app/FileChooser.hpp"
#include "app/HeadAttitude.hpp"
#include "app/HeadMotionSource.hpp"
#include "app/LoginItem.hpp"
#include "app/ShortcutRecognizer.hpp"
#include "app/SleepWatcher.hpp"
#include "app/TypingActivity.hpp"
#include "app/updates/UpdateController.hpp"
#include "audio/AudioDevices.hpp"
#include "audio/DeviceBackend.hpp"
#include "common/Clock.hpp"
#include "common/Executor.hpp"
#include "common/TaskQueue.hpp"
#include "input/InputHealth.hpp"
#include "input/InputService.hpp"
#include "settings/AppSettings.hpp"
#include "settings/SettingsRecovery.hpp"
#include "settings/SwitchProfile.hpp"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class AppState;
class IAudioService;
class SettingsSaver;

/// The engine's three callbacks, delivered on the main thread.
struct AudioCallbacks {
  std::function<void(const std::string& message)> onError;
  std::function<void(int64_t decodedSamples)> onReady;
  std::function<void(bool preparing)> onPreparation;
};

/// What the central state is built from; tests hand in fakes.
struct AppStateServices {
  /// Builds the engine on the resources folder and the custom-sound folder, with its callbacks.
  std::function<std::unique_ptr<IAudioService>(const std::filesystem::path& resources,
                                               const std::filesystem::path& customDirectory,
                                               AudioCallbacks callbacks)>
      makeAudio;
  std::unique_ptr<InputService> input;
  /// Answers at once: the device refresh runs on the main thread every 2 seconds.
  std::unique_ptr<DeviceBackend> devices;
  /// Absent: no sleep handling (no system bus).
  std::unique_ptr<SleepWatcher> sleep;
  /// Called on first use of head tracking.
  std::function<std::unique_ptr<HeadMotionSource>()> makeMotion;
  std::unique_ptr<LoginItem> login;
  std::unique_ptr<FileChooser> files;
  /// Copies imported files off the main thread.
  std::unique_ptr<TaskQueue> importQueue;
  /// Makes the settings object QML binds to (SettingsModel); may be empty (no views).
  std::function<std::unique_ptr<QObject>(AppState& state)> makeSettingsModel;
  /// Installs the key monitor used while the shortcut is recorded; may be empty (no windows).
  std::function<std::unique_ptr<QObject>(AppState& state)> makeShortcutMonitor;
  /// Runs work later on the main thread: preview releases, the device timer, import results.
  Executor* main = nullptr;
  Clock* clock = nullptr;
};

class AppState : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* settings READ settingsObject CONSTANT)
  Q_PROPERTY(QUrl resources READ resourcesUrl CONSTANT)
  Q_PROPERTY(bool permission READ permission NOTIFY permissionPublished)
  Q_PROPERTY(QVariantMap inputHealth READ inputHealthMap NOTIFY inputHealthPublished)
  Q_PROPERTY(bool secureInput READ secureInput NOTIFY secureInputPublished)
  Q_PROPERTY(bool headphonesPaused READ headphonesPaused NOTIFY headphonesPausedChanged)
  Q_PROPERTY(QVariantList outputDevices READ outputDeviceList NOTIFY outputDevicesChanged)
  Q_PROPERTY(QVariant currentOutput READ currentOutputMap NOTIFY currentOutputChanged)
  Q_PROPERTY(bool outputUnavailable READ outputUnavailable NOTIFY outputUnavailableChanged)
  Q_PROPERTY(qint64 decodedSamples READ decodedSamples NOTIFY decodedSamplesChanged)
  Q_PROPERTY(bool preparingSounds READ preparingSounds NOTIFY preparingSoundsChanged)
  Q_PROPERTY(qint64 globalEventCount READ globalEventCount NOTIFY globalEventCountChanged)
  Q_PROPERTY(QVariantMap activity READ activityMap NOTIFY activityChanged)
  Q_PROPERTY(QVariantList previewHeld READ previewHeldList NOTIFY previewHeldChanged)
  Q_PROPERTY(QVariantList held READ heldList NOTIFY heldChanged)
  Q_PROPERTY(int lastKey READ lastKey NOTIFY lastKeyChanged)
  Q_PROPERTY(qint64 pulse READ pulse NOTIFY pulseChanged)
  Q_PROPERTY(QString error READ errorText WRITE setErrorText NOTIFY errorChanged)
  Q_PROPERTY(QString motionStatus READ motionStatusText NOTIFY motionStatusChanged)
  Q_PROPERTY(bool recordingShortcut READ recordingShortcut WRITE setRecordingShortcut NOTIFY
                 recordingShortcutChanged)
  Q_PROPERTY(QString selectedTab READ selectedTabText WRITE setSelectedTab NOTIFY selectedTabChanged)
  Q_PROPERTY(QVariantList profiles READ profileList NOTIFY profilesChanged)
  Q_PROPERTY(QString settingsRecoveryNotice READ settingsRecoveryNoticeText CONSTANT)
  Q_PROPERTY(plinkhaven::UpdateController* updates READ updates NOTIFY updatesChanged)

 public:
  /// `monitorInput` is false only in fixture mode: no global capture is started.
  AppState(std::filesystem::path resources, SettingsStore store, bool monitorInput, AppStateServices services,
           QObject* parent = nullptr);
  ~AppState() override;

  // Published state.
  const AppSettings& settings() const { return settings_; }
  bool permission() const { return permission_; }
  const InputHealth& inputHealth() const { return inputHealth_; }
  bool secureInput() const { return secureInput_; }
  bool headphonesPaused() const { return headphonesPaused_; }
  const std::vector<OutputDevice>& outputDevices() const { return outputDevices_; }
  int64_t decodedSamples() const { return decodedSamples_; }
  bool preparingSounds() const { return preparingSounds_; }
  int64_t globalEventCount() const { return globalEventCount_; }
  const TypingActivity& activity() const { return activity_; }
  const std::set<uint16_t>& previewHeld() const { return previewHeld_; }
  uint16_t lastKey() const { return lastKey_; }
  int64_t pulse() const { return pulse_; }
  const std::optional<std::string>& error() const { return error_; }
  const std::string& motionStatus() const { return motionStatus_; }
  bool recordingShortcut() const { return recordingShortcut_; }
  const std::string& selectedTab() const { return selectedTab_; }
  const std::optional<std::string>& settingsRecoveryNotice() const { return settingsRecoveryNotice_; }
  bool canSaveSettings() const { return canSaveSettings_; }
  const std::filesystem::path& resources() const { return resources_; }

  /// Keys down by typing or by a running preview.
  std::set<uint16_t> held() const;
  /// The chosen output, else the system default, else none.
  std::optional<OutputDevice> currentOutput() const;
  /// The chosen output is missing from the sound server's listing; the default plays meanwhile.
  bool outputUnavailable() const;
  /// Display order, without "lizard" while it is hidden.
  std::vector<SwitchProfile> profiles() const;

  void setError(std::optional<std::string> error);
  void setRecordingShortcut(bool recording);
  void setSelectedTab(const std::string& tab);

  IAudioService& audio() const { return *audio_; }
  InputService& input() const { return *input_; }

  // The settings commit and saving.
  /// Applies `change` to a copy of the settings, validates, publishes, then runs the side effects.
  void updateSettings(const std::function<void(AppSettings&)>& change);
  /// True when `value` is on disk afterwards.
  bool persist(const AppSettings& value);

  // The event road.
  /// Any thread; calls from another thread are moved to the main thread in order.
  void handle(uint16_t code, bool down, uint64_t flags, bool repeated);
  /// True when the event belongs to shortcut recording and must go no further.
  bool consumeShortcutEvent(uint16_t code, bool down, uint64_t flags);
  Q_INVOKABLE void clearActivity();
  /// The overlays' dismiss empties the recent keys.
  void clearRecentKeys();

  // Devices, sleep and head tracking.
  void refreshDevices();
  void startMotion();
  void stopMotion();
  Q_INVOKABLE void recenterHeadTracking();
  const std::optional<HeadAttitude>& motionOrigin() const { return motionOrigin_; }
  bool sleeping() const { return sleeping_; }

  // Operations for the views.
  void previewKey(uint16_t code, bool useKeyOverrides);
  Q_INVOKABLE void previewKey(int code, bool useKeyOverrides);
  Q_INVOKABLE void selectProfile(const QString& id);
  Q_INVOKABLE void toggleFavorite();
  void applyFavorite(const Favorite& favorite);
  Q_INVOKABLE void applyFavorite(const QVariantMap& favorite);
  Q_INVOKABLE void setLogin(bool enabled);
  void importSound(const std::string& category, bool up, std::optional<Uuid> existingID);
  Q_INVOKABLE void importSound(const QString& category, bool up, const QString& existingID);
  Q_INVOKABLE void removeCustom(const QString& id);
  Q_INVOKABLE void restartInput();

  /// Callbacks the application delegate assigns after construction.
  std::function<void()> settingsChanged;
  std::function<void()> activityReset;
  std::function<void(uint16_t code, bool down)> eventReceived;
  /// The update controller, set by the delegate at launch; none before.
  plinkhaven::UpdateController* updates() const { return updates_; }
  void setUpdates(plinkhaven::UpdateController* updates);

 signals:
  // Fired on every publication, changed or not.
  void settingsPublished();
  void inputHealthPublished();
  void permissionPublished();
  void secureInputPublished();
  // Fired on change.
  void headphonesPausedChanged();
  void outputDevicesChanged();
  void currentOutputChanged();
  void outputUnavailableChanged();
  void decodedSamplesChanged();
  void preparingSoundsChanged();
  void globalEventCountChanged();
  void activityChanged();
  void previewHeldChanged();
  void heldChanged();
  void lastKeyChanged();
  void pulseChanged();
  void errorChanged();
  void motionStatusChanged();
  void recordingShortcutChanged();
  void selectedTabChanged();
  void profilesChanged();
  /// The login item changed; views read its status again.
  void loginItemChanged();
  void updatesChanged();

 private:
  void onInputStatus(const InputHealth& health);
  void onMouse(bool down, int64_t button);
  void onWillSleep();
  void onDidWake();
  void onMotionSample(const MotionSample& sample);
  void onHeadphonesConnection(bool connected);
  void scheduleDeviceRefresh();
  void releasePreview(uint16_t code, uint64_t serial);
  void setMotionStatus(std::string status);
  void setPulse(int64_t pulse);
  void setLastKey(uint16_t code);
  void publishActivity();
  void publishPreviewHeld();
  HeadMotionSource& motion();

  // QML adapters.
  QObject* settingsObject() const { return settingsModel_.get(); }
  QUrl resourcesUrl() const;
  QVariantMap inputHealthMap() const;
  QVariantList outputDeviceList() const;
  QVariant currentOutputMap() const;
  QVariantMap activityMap() const;
  QVariantList previewHeldList() const;
  QVariantList heldList() const;
  QString errorText() const;
  void setErrorText(const QString& text);
  QString motionStatusText() const;
  QString selectedTabText() const;
  void setSelectedTab(const QString& tab);
  QVariantList profileList() const;
  QString settingsRecoveryNoticeText() const;

  // Published.
  AppSettings settings_;
  bool permission_ = false;
  InputHealth inputHealth_{};
  bool secureInput_ = false;
  bool headphonesPaused_ = false;
  /// Where the chosen output stood in the last real listing.
  AudioDevices::ChosenOutput chosenStanding_ = AudioDevices::ChosenOutput::Unknown;
  std::vector<OutputDevice> outputDevices_;
  int64_t decodedSamples_ = 0;
  bool preparingSounds_ = false;
  int64_t globalEventCount_ = 0;
  TypingActivity activity_;
  std::set<uint16_t> previewHeld_;
  uint16_t lastKey_ = 0;
  int64_t pulse_ = 0;
  std::optional<std::string> error_;
  std::string motionStatus_ = "Head tracking is off";
  bool recordingShortcut_ = false;
  std::string selectedTab_ = "Playground";

  // Not published.
  uint64_t previewSerial_ = 0;
  std::map<uint16_t, uint64_t> previewTokens_;
  std::optional<std::string> settingsRecoveryNotice_;
  bool canSaveSettings_ = true;
  AppSettings savedSettings_;
  std::filesystem::path resources_;
  SettingsStore store_;
  bool monitorInput_;
  AppStateServices services_;
  std::unique_ptr<IAudioService> audio_;
  std::unique_ptr<InputService> input_;
  std::unique_ptr<HeadMotionSource> motionObject_;
  std::optional<HeadAttitude> motionOrigin_;
  ShortcutRecognizer shortcut_;
  std::unique_ptr<SettingsSaver> saver_;
  std::optional<uint16_t> capturedShortcutKey_;
  bool sleeping_ = false;
  std::string defaultUid_;
  std::unique_ptr<QObject> shortcutMonitor_;
  std::unique_ptr<QObject> settingsModel_;
  plinkhaven::UpdateController* updates_ = nullptr;
};
