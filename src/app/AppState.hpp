// The central state of the running program: the settings and their one commit, the road of every
// key and mouse event to the sound engine, sleep, and the state the views share. Output devices,
// head tracking, custom-sound imports, previews and the lists are parts of their own, reachable as
// typed properties. One instance, created and used on the Qt main thread only; the key and mouse
// events alone may arrive on the input capture thread, which queues their sounds itself.
#pragma once

#include "app/ErrorSink.hpp"
#include "app/FileChooser.hpp"
#include "app/HeadMotionSource.hpp"
#include "app/KeyRouter.hpp"
#include "app/LoginItem.hpp"
#include "app/SettingsCommit.hpp"
#include "app/SleepWatcher.hpp"
#include "audio/DeviceBackend.hpp"
#include "audio/OutputStatus.hpp"
#include "common/Clock.hpp"
#include "common/Executor.hpp"
#include "common/OneShotTimer.hpp"
#include "common/TaskQueue.hpp"
#include "input/InputHealth.hpp"
#include "input/InputService.hpp"
#include "input/KeyEvent.hpp"
#include "settings/AppSettings.hpp"
#include "settings/SettingsStore.hpp"
#include "updates/UpdateController.hpp"

#include <QtQmlIntegration/qqmlintegration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace plinkhaven {

class ActivityModel;
class CustomSoundList;
class FavoriteList;
class HeadTracking;
class IAudioService;
class OutputDevices;
class Previews;
class ProfileList;
class SettingsFields;
class SettingsSaver;
class SoundImports;
struct TypingActivity;

/// The engine's callbacks, delivered on the main thread.
struct AudioCallbacks {
  std::function<void(const std::string& message)> onError;
  std::function<void(int64_t decodedSamples)> onReady;
  std::function<void()> onOutputTried;
  /// A start of the output failed, or worked again after failing.
  std::function<void(OutputStatus status)> onOutput;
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
  /// Shows a page or file we ship (the keyboard-access help, the notices) in the desktop's viewer;
  /// false when it could not.
  std::function<bool(const QUrl& page)> openPage;
  /// Installs the key monitor of our own windows that hands their keys to `consume` while a
  /// shortcut is recorded; may be empty (no windows).
  std::function<std::unique_ptr<QObject>(std::function<bool(const KeyEvent&)> consume)> makeShortcutMonitor;
  /// Runs work later on the main thread: preview releases, the device timer, import results.
  Executor* main = nullptr;
  Clock* clock = nullptr;
  /// Makes cancellable timers of the main thread for the views; empty: Qt timers.
  std::function<std::unique_ptr<OneShotTimer>()> makeTimer;
};

class AppState : public QObject, public SettingsCommit, public ErrorSink {
  Q_OBJECT
  Q_MOC_INCLUDE("app/ActivityModel.hpp")
  Q_MOC_INCLUDE("app/HeadTracking.hpp")
  Q_MOC_INCLUDE("app/OutputDevices.hpp")
  Q_MOC_INCLUDE("app/Previews.hpp")
  Q_MOC_INCLUDE("app/SettingsFields.hpp")
  Q_MOC_INCLUDE("app/SettingsLists.hpp")
  Q_MOC_INCLUDE("app/SoundImports.hpp")
  QML_ELEMENT
  QML_UNCREATABLE("The application makes the one AppState.")
  Q_PROPERTY(plinkhaven::SettingsFields* settings READ settingsFields CONSTANT)
  Q_PROPERTY(plinkhaven::OutputDevices* devices READ devicesObject CONSTANT)
  Q_PROPERTY(plinkhaven::HeadTracking* headTracking READ headTrackingObject CONSTANT)
  Q_PROPERTY(plinkhaven::SoundImports* imports READ importsObject CONSTANT)
  Q_PROPERTY(plinkhaven::Previews* previews READ previewsObject CONSTANT)
  Q_PROPERTY(plinkhaven::ProfileList* profiles READ profileList CONSTANT)
  Q_PROPERTY(plinkhaven::FavoriteList* favorites READ favoriteList CONSTANT)
  Q_PROPERTY(plinkhaven::CustomSoundList* customSounds READ customSoundList CONSTANT)
  Q_PROPERTY(plinkhaven::ActivityModel* activity READ activityModel CONSTANT)
  Q_PROPERTY(QUrl resources READ resourcesUrl CONSTANT)
  Q_PROPERTY(bool permission READ permission NOTIFY permissionPublished)
  Q_PROPERTY(bool monitoring READ monitoring NOTIFY inputHealthPublished)
  Q_PROPERTY(bool secureInput READ secureInput NOTIFY secureInputPublished)
  /// Password fields can be told apart (the desktop's accessibility is on).
  Q_PROPERTY(bool passwordFieldsRecognised READ passwordFieldsRecognised NOTIFY inputHealthPublished)
  /// A compositor runs, so translucent overlays show; true until the desktop says otherwise.
  Q_PROPERTY(bool compositing READ compositing NOTIFY compositingChanged)
  /// Overlay windows can be shown on this desktop (X11 or XWayland); true until the shell says otherwise.
  Q_PROPERTY(bool overlaysAvailable READ overlaysAvailable NOTIFY overlaysAvailableChanged)
  Q_PROPERTY(qint64 decodedSamples READ decodedSamples NOTIFY decodedSamplesChanged)
  Q_PROPERTY(bool preparingSounds READ preparingSounds NOTIFY preparingSoundsChanged)
  Q_PROPERTY(qint64 globalEventCount READ globalEventCount NOTIFY globalEventCountChanged)
  Q_PROPERTY(QList<int> held READ heldList NOTIFY heldChanged)
  Q_PROPERTY(int lastKey READ lastKey NOTIFY lastKeyChanged)
  Q_PROPERTY(qint64 pulse READ pulse NOTIFY pulseChanged)
  Q_PROPERTY(QString error READ errorText WRITE setErrorText NOTIFY errorChanged)
  Q_PROPERTY(bool recordingShortcut READ recordingShortcut WRITE setRecordingShortcut NOTIFY
                 recordingShortcutChanged)
  Q_PROPERTY(QString selectedTab READ selectedTabText WRITE setSelectedTab NOTIFY selectedTabChanged)
  Q_PROPERTY(QString settingsRecoveryNotice READ settingsRecoveryNoticeText CONSTANT)
  Q_PROPERTY(bool loginItemRegistered READ loginItemRegistered NOTIFY loginItemChanged)
  Q_PROPERTY(plinkhaven::UpdateController* updates READ updates NOTIFY updatesChanged)

 public:
  /// `monitorInput` is false only in fixture mode: no global capture is started.
  AppState(std::filesystem::path resources, SettingsStore store, bool monitorInput, AppStateServices services,
           QObject* parent = nullptr);
  ~AppState() override;

  // Published state.
  const AppSettings& settings() const override { return settings_; }
  bool permission() const { return permission_; }
  bool monitoring() const { return inputHealth_.monitoring; }
  const InputHealth& inputHealth() const { return inputHealth_; }
  bool secureInput() const { return secureInput_; }
  bool passwordFieldsRecognised() const { return inputHealth_.passwordFieldsRecognised; }
  int64_t decodedSamples() const { return decodedSamples_; }
  /// The engine has tried to start its output once, successfully or not.
  bool outputTried() const { return outputTried_; }
  /// False from a failed start of the output until a start works again: nothing can sound meanwhile.
  bool outputAvailable() const { return outputAvailable_; }
  bool preparingSounds() const { return preparingSounds_; }
  int64_t globalEventCount() const { return globalEventCount_; }
  const TypingActivity& activity() const;
  /// Keys down by typing or by a running preview.
  std::set<uint16_t> held() const;
  uint16_t lastKey() const { return lastKey_; }
  int64_t pulse() const { return pulse_; }
  const std::optional<std::string>& error() const { return error_; }
  bool recordingShortcut() const { return recordingShortcut_; }
  bool compositing() const { return compositing_; }
  bool overlaysAvailable() const { return overlaysAvailable_; }
  const std::string& selectedTab() const { return selectedTab_; }
  const std::optional<std::string>& settingsRecoveryNotice() const { return settingsRecoveryNotice_; }
  bool canSaveSettings() const { return canSaveSettings_; }
  const std::filesystem::path& resources() const { return resources_; }
  bool sleeping() const { return sleeping_; }
  /// The uptime the state and its views count in.
  Clock& clock() const { return *services_.clock; }
  /// A new timer of the main thread, on the same time as clock().
  std::unique_ptr<OneShotTimer> makeTimer() const;
  bool loginItemRegistered() const;

  void setError(std::optional<std::string> error);
  void reportError(const std::string& message) override { setError(message); }
  void setRecordingShortcut(bool recording);
  void setCompositing(bool compositing);
  void setOverlaysAvailable(bool available);
  void setSelectedTab(const std::string& tab);

  // The parts.
  IAudioService& audio() const { return *audio_; }
  InputService& input() const { return *input_; }
  SettingsFields& fields() const { return *fields_; }
  OutputDevices& devices() const { return *devices_; }
  HeadTracking& headTracking() const { return *headTracking_; }
  SoundImports& imports() const { return *imports_; }
  Previews& previews() const { return *previews_; }
  ProfileList& profiles() const { return *profiles_; }
  FavoriteList& favorites() const { return *favorites_; }
  CustomSoundList& customSounds() const { return *customSounds_; }
  ActivityModel& activityList() const { return *activity_; }

  // The settings commit and saving.
  /// Applies `change` to a copy of the settings, validates, publishes, then runs the side effects.
  void updateSettings(const std::function<void(AppSettings&)>& change) override;
  QMetaObject::Connection onPublished(const QObject* context, std::function<void()> published) const override;
  /// True when `value` is on disk afterwards.
  bool persist(const AppSettings& value);
  /// On the way out, before the last save: stops the capture and applies every event it had read,
  /// so that a change made by a key just before (the on/off shortcut) is saved too. Main thread.
  void finishInput();

  // The event road.
  /// Any thread. The sound is queued at once, on the caller's thread; the rest of the event (settings,
  /// activity, observers) follows on the main thread, in call order.
  void handle(const KeyEvent& event);
  /// True when the event belongs to shortcut recording and must go no further.
  bool consumeShortcutEvent(const KeyEvent& event);
  /// A key went down by typing or by a preview: `lastKey` and `pulse` follow.
  void notePress(uint16_t code);
  Q_INVOKABLE void clearActivity();
  /// The overlays' dismiss empties the recent keys.
  Q_INVOKABLE void clearRecentKeys();

  // Operations for the views.
  Q_INVOKABLE void selectProfile(const QString& id);
  Q_INVOKABLE void toggleFavorite();
  void applyFavorite(const Favorite& favorite);
  /// The stored favourite with this id; unknown ids do nothing.
  Q_INVOKABLE void applyFavorite(const QString& id);
  Q_INVOKABLE void setLogin(bool enabled);
  Q_INVOKABLE void restartInput();
  /// Opens the keyboard-access help page we ship.
  Q_INVOKABLE void openPermissionSettings();
  /// Opens a local file in the desktop's default application for it; the outcome is not reported.
  Q_INVOKABLE void openFile(const QUrl& file);

  /// The update controller, set by the delegate at launch; none before.
  UpdateController* updates() const { return updates_; }
  void setUpdates(UpdateController* updates);

 signals:
  // Fired on every publication, changed or not.
  void settingsPublished();
  void inputHealthPublished();
  void permissionPublished();
  void secureInputPublished();
  /// After each debounced save: the delegate applies the settings to the tray and the overlays.
  void settingsChanged();
  /// At the end of clearActivity().
  void activityReset();
  /// A typed key transition passed the filters and its sound was queued.
  void eventReceived(int code, bool down);
  // Fired on change.
  void decodedSamplesChanged();
  /// Once, when outputTried() turns true.
  void outputTriedChanged();
  void outputAvailableChanged();
  void preparingSoundsChanged();
  void globalEventCountChanged();
  void heldChanged();
  void lastKeyChanged();
  void pulseChanged();
  void errorChanged();
  void recordingShortcutChanged();
  void compositingChanged();
  void overlaysAvailableChanged();
  void selectedTabChanged();
  /// The login item changed; views read its status again.
  void loginItemChanged();
  void updatesChanged();

 private:
  void connectAudio();
  void connectInput();
  void onInputStatus(const InputHealth& health);
  /// Any thread, as handle().
  void onMouse(bool down, int64_t button);
  /// The rest of a routed key event, on the main thread.
  void apply(const KeyEvent& event, const KeyRoute& route, double now);
  /// The facts a key's fate depends on, as this object holds them.
  KeyGate keyGate() const;
  /// Hands the router the facts a key's fate depends on; after each change of one of them.
  void publishGate();
  void onWillSleep();
  void onDidWake();

  // QML adapters.
  SettingsFields* settingsFields() const { return fields_.get(); }
  OutputDevices* devicesObject() const { return devices_.get(); }
  HeadTracking* headTrackingObject() const { return headTracking_.get(); }
  SoundImports* importsObject() const { return imports_.get(); }
  Previews* previewsObject() const { return previews_.get(); }
  ProfileList* profileList() const { return profiles_.get(); }
  FavoriteList* favoriteList() const { return favorites_.get(); }
  CustomSoundList* customSoundList() const { return customSounds_.get(); }
  ActivityModel* activityModel() const { return activity_.get(); }
  QUrl resourcesUrl() const;
  QList<int> heldList() const;
  QString errorText() const;
  void setErrorText(const QString& text);
  QString selectedTabText() const;
  void setSelectedTab(const QString& tab);
  QString settingsRecoveryNoticeText() const;

  // Published.
  AppSettings settings_;
  InputHealth inputHealth_{};
  bool permission_ = false;
  bool secureInput_ = false;
  int64_t decodedSamples_ = 0;
  bool outputTried_ = false;
  bool outputAvailable_ = true;
  bool preparingSounds_ = false;
  int64_t globalEventCount_ = 0;
  uint16_t lastKey_ = 0;
  int64_t pulse_ = 0;
  std::optional<std::string> error_;
  bool recordingShortcut_ = false;
  bool compositing_ = true;
  bool overlaysAvailable_ = true;
  std::string selectedTab_ = "Playground";

  // Not published.
  std::optional<std::string> settingsRecoveryNotice_;
  bool canSaveSettings_ = true;
  AppSettings savedSettings_;
  std::filesystem::path resources_;
  SettingsStore store_;
  bool monitorInput_;
  AppStateServices services_;
  /// Decides each key on the thread that reads it.
  KeyRouter router_;
  bool sleeping_ = false;

  // The parts, made in this order and destroyed in the reverse one.
  std::unique_ptr<IAudioService> audio_;
  std::unique_ptr<InputService> input_;
  std::unique_ptr<ActivityModel> activity_;
  std::unique_ptr<Previews> previews_;
  std::unique_ptr<OutputDevices> devices_;
  std::unique_ptr<HeadTracking> headTracking_;
  std::unique_ptr<SoundImports> imports_;
  std::unique_ptr<SettingsSaver> saver_;
  std::unique_ptr<QObject> shortcutMonitor_;
  std::unique_ptr<SettingsFields> fields_;
  std::unique_ptr<ProfileList> profiles_;
  std::unique_ptr<FavoriteList> favorites_;
  std::unique_ptr<CustomSoundList> customSounds_;
  UpdateController* updates_ = nullptr;
};

}  // namespace plinkhaven
