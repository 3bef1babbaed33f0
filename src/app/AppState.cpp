#include "app/AppState.hpp"

#include "app/QuitDeadline.hpp"
#include "app/SettingsSaver.hpp"
#include "audio/IAudioService.hpp"
#include "audio/SoundImportStore.hpp"
#include "common/PlatformWording.hpp"
#include "settings/KeyMap.hpp"
#include "settings/StrictJson.hpp"

#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

using KeyCode::kEscape;
constexpr double kPreviewReleaseSeconds = 0.13;
constexpr double kDeviceRefreshSeconds = 2.0;

constexpr const char* kRecoveryModeText =
    "Settings are in recovery mode. Changes have not been saved; the original file is unchanged.";
constexpr const char* kMotionOff = "Head tracking is off";
constexpr const char* kMotionNotPermitted =
    "Headphone motion permission is unavailable. Spatial sound still works without tracking.";
constexpr std::string_view kMotionConnect =
    PlatformWording::reworded("Connect motion-capable AirPods or Beats to use head tracking.");
constexpr const char* kMotionWaiting = "Waiting for headphone motion…";
constexpr const char* kMotionActive = "Active · sounds are anchored to the screen";

QString toQString(const std::string& text) { return QString::fromStdString(text); }

QVariantList toList(auto&& codes) {
  QVariantList list;
  for (uint16_t code : codes) list.append(int{code});
  return list;
}

QVariantMap toMap(const OutputDevice& device) {
  return {{"id", qint64{device.id}},
          {"uid", toQString(device.uid)},
          {"name", toQString(device.name)},
          {"headphones", device.headphones}};
}

}  // namespace

AppState::AppState(std::filesystem::path resources, SettingsStore store, bool monitorInput,
                   AppStateServices services, QObject* parent)
    : QObject(parent),
      resources_(std::move(resources)),
      store_(std::move(store)),
      monitorInput_(monitorInput),
      services_(std::move(services)),
      input_(std::move(services_.input)) {
  SettingsSession session = store_.loadSession();
  settingsRecoveryNotice_ = session.notice;
  canSaveSettings_ = session.canSave;
  savedSettings_ = session.settings;
  settings_ = std::move(session.settings);

  const QPointer<AppState> self(this);
  audio_ = services_.makeAudio(resources_, store_.customSoundsDirectory(),
                               AudioCallbacks{
                                   .onError =
                                       [self](const std::string& message) {
                                         if (self) self->setError(message);
                                       },
                                   .onReady =
                                       [self](int64_t count) {
                                         if (!self || self->decodedSamples_ == count) return;
                                         self->decodedSamples_ = count;
                                         emit self->decodedSamplesChanged();
                                       },
                                   .onPreparation =
                                       [self](bool preparing) {
                                         if (!self || self->preparingSounds_ == preparing) return;
                                         self->preparingSounds_ = preparing;
                                         emit self->preparingSoundsChanged();
                                       },
                               });
  audio_->update(settings_);

  if (services_.makeShortcutMonitor) shortcutMonitor_ = services_.makeShortcutMonitor(*this);

  saver_ = std::make_unique<SettingsSaver>([this](const AppSettings& value) {
    persist(value);
    audio_->update(value);
    if (settingsChanged) settingsChanged();
  });
  connect(this, &AppState::settingsPublished, saver_.get(), [this] { saver_->offer(settings_); });

  // The input service is owned here and calls back on the main thread only.
  input_->onStatus = [this](const InputHealth& health) { onInputStatus(health); };
  input_->onGlobalActivity = [this] {
    ++globalEventCount_;
    emit globalEventCountChanged();
  };
  input_->onInterruption = [this] {
    clearActivity();
    audio_->stop();
  };
  input_->onKey = [this](uint16_t code, bool down, uint64_t flags, bool repeated) {
    handle(code, down, flags, repeated);
  };
  input_->onMouse = [this](bool down, int64_t button) { onMouse(down, button); };
  if (monitorInput_) input_->start();

  refreshDevices();
  scheduleDeviceRefresh();
  if (services_.sleep) {
    connect(services_.sleep.get(), &SleepWatcher::willSleep, this, &AppState::onWillSleep);
    connect(services_.sleep.get(), &SleepWatcher::didWake, this, &AppState::onDidWake);
  }

  if (settings_.headTracking) startMotion();
  if (services_.makeSettingsModel) settingsModel_ = services_.makeSettingsModel(*this);
}

AppState::~AppState() {
  settingsModel_.reset();
  shortcutMonitor_.reset();
  input_->stop();
  // The device timer's next run finds this object gone.
  if (motionObject_) {
    motionObject_->stopDeviceMotionUpdates();
    motionObject_->stopConnectionUpdates();
  }
  if (services_.sleep) services_.sleep->disconnect(this);
}

// MARK: published state

std::set<uint16_t> AppState::held() const {
  std::set<uint16_t> keys(activity_.held().begin(), activity_.held().end());
  keys.insert(previewHeld_.begin(), previewHeld_.end());
  return keys;
}

std::optional<OutputDevice> AppState::currentOutput() const {
  const auto byUID = std::ranges::find(outputDevices_, settings_.outputUID, &OutputDevice::uid);
  if (byUID != outputDevices_.end()) return *byUID;
  if (defaultUid_.empty()) return std::nullopt;
  const auto byDefault = std::ranges::find(outputDevices_, defaultUid_, &OutputDevice::uid);
  if (byDefault != outputDevices_.end()) return *byDefault;
  return std::nullopt;
}

std::vector<SwitchProfile> AppState::profiles() const {
  std::vector<SwitchProfile> list = SwitchProfile::ordered();
  if (!settings_.showLizard) std::erase_if(list, [](const SwitchProfile& p) { return p.id == "lizard"; });
  return list;
}

void AppState::setError(std::optional<std::string> error) {
  if (error_ == error) return;
  error_ = std::move(error);
  emit errorChanged();
}

void AppState::setRecordingShortcut(bool recording) {
  if (recordingShortcut_ == recording) return;
  recordingShortcut_ = recording;
  emit recordingShortcutChanged();
}

void AppState::setUpdates(plinkhaven::UpdateController* updates) {
  if (updates_ == updates) return;
  updates_ = updates;
  emit updatesChanged();
}

void AppState::setSelectedTab(const std::string& tab) {
  if (selectedTab_ == tab) return;
  selectedTab_ = tab;
  emit selectedTabChanged();
}

void AppState::setMotionStatus(std::string status) {
  if (motionStatus_ == status) return;
  motionStatus_ = std::move(status);
  emit motionStatusChanged();
}

void AppState::setPulse(int64_t pulse) {
  pulse_ = pulse;
  emit pulseChanged();
}

void AppState::setLastKey(uint16_t code) {
  if (lastKey_ == code) return;
  lastKey_ = code;
  emit lastKeyChanged();
}

void AppState::publishActivity() {
  emit activityChanged();
  emit heldChanged();
}

void AppState::publishPreviewHeld() {
  emit previewHeldChanged();
  emit heldChanged();
}

// MARK: the settings commit

void AppState::updateSettings(const std::function<void(AppSettings&)>& change) {
  AppSettings next = settings_;
  change(next);
  next.validate();
  const AppSettings old = std::exchange(settings_, std::move(next));
  emit settingsPublished();
  if (old.showLizard != settings_.showLizard) emit profilesChanged();
  if (old.outputUID != settings_.outputUID) {
    // The engine routes a changed choice itself.
    chosenStanding_ = AudioDevices::chosenOutput(settings_.outputUID, outputDevices_);
    emit currentOutputChanged();
    emit outputUnavailableChanged();
  }

  if (old.enabled && !settings_.enabled) {
    clearActivity();
    audio_->stop();
  }
  audio_->update(settings_);
  if (old.headTracking != settings_.headTracking) {
    if (settings_.headTracking) {
      startMotion();
    } else {
      stopMotion();
    }
  }
  if (old.pauseOnHeadphones != settings_.pauseOnHeadphones ||
      old.headphoneOverrides != settings_.headphoneOverrides) {
    refreshDevices();
  }
}

bool AppState::persist(const AppSettings& value) {
  if (value == savedSettings_) return true;
  if (!canSaveSettings_) {
    setError(kRecoveryModeText);
    return false;
  }
  try {
    // A quit deadline that passes meanwhile waits for the write.
    const QuitDeadline::SavingScope saving;
    store_.save(value);
  } catch (const SaveError& failure) {
    setError("Could not save settings: " + failure.description);
    return false;
  } catch (const EncodeError& failure) {
    setError("Could not save settings: " + failure.description());
    return false;
  }
  savedSettings_ = value;
  return true;
}

// MARK: the event road

void AppState::handle(uint16_t code, bool down, uint64_t flags, bool repeated) {
  if (QThread::currentThread() != thread()) {
    // Posted events keep the order of calls made from one thread, and die with this object.
    QMetaObject::invokeMethod(
        this, [this, code, down, flags, repeated] { handle(code, down, flags, repeated); },
        Qt::QueuedConnection);
    return;
  }
  if (consumeShortcutEvent(code, down, flags)) return;

  if (down && !repeated &&
      shortcut_.keyDown(code, flags, services_.clock->uptime(), settings_.shortcutKey,
                        settings_.shortcutModifiers, settings_.shortcutTaps)) {
    updateSettings([](AppSettings& s) { s.enabled = !s.enabled; });
    audio_->feedback(settings_.enabled ? "pindle-enable" : "pindle-disable");
    return;
  }

  if (!settings_.enabled || headphonesPaused_ || secureInput_ || repeated) return;

  if (down) {
    if (!activity_.press(code, services_.clock->uptime(), settings_.comboReset, settings_.comboTimeout))
      return;
  } else if (!activity_.release(code)) {
    return;
  }
  // The sound goes first; observers redraw after it is queued.
  audio_->playKey(code, down, false, true, 0);
  if (down) {
    setLastKey(code);
    setPulse(pulse_ + 1);
  }
  publishActivity();
  if (eventReceived) eventReceived(code, down);
}

bool AppState::consumeShortcutEvent(uint16_t code, bool down, uint64_t flags) {
  if (capturedShortcutKey_ == code) {
    // The rest of the key that ended a recording, down to its key-up.
    if (!down) capturedShortcutKey_.reset();
    return true;
  }
  if (!recordingShortcut_) return false;
  if (!down || KeyMap::isModifier(code)) return true;
  if (code != kEscape) {
    updateSettings([code, flags](AppSettings& s) {
      s.shortcutKey = code;
      s.shortcutModifiers = flags & ShortcutRecognizer::kModifierMask;
    });
  }
  capturedShortcutKey_ = code;
  setRecordingShortcut(false);
  return true;
}

void AppState::onMouse(bool down, int64_t button) {
  if (!headphonesPaused_) audio_->playMouse(down, button);
}

void AppState::onInputStatus(const InputHealth& health) {
  if ((inputHealth_.monitoring && !health.monitoring) || (permission_ && !health.permission) ||
      (health.secureInput && !secureInput_)) {
    clearActivity();
  }
  inputHealth_ = health;
  emit inputHealthPublished();
  permission_ = health.permission;
  emit permissionPublished();
  secureInput_ = health.secureInput;
  emit secureInputPublished();
}

void AppState::clearActivity() {
  shortcut_ = {};
  const bool activityWasEmpty = activity_.empty();
  const bool previewsWereEmpty = previewHeld_.empty();
  activity_.clear();
  previewHeld_.clear();
  previewTokens_.clear();
  if (!activityWasEmpty) emit activityChanged();
  if (!previewsWereEmpty) emit previewHeldChanged();
  if (!activityWasEmpty || !previewsWereEmpty) emit heldChanged();
  if (activityReset) activityReset();
}

void AppState::clearRecentKeys() {
  if (activity_.recent().empty()) return;
  activity_.clearRecent();
  emit activityChanged();
}

// MARK: devices, sleep and head tracking

void AppState::refreshDevices() {
  std::vector<OutputDevice> devices = services_.devices->list();
  std::string defaultUid = services_.devices->defaultUid();
  const std::optional<OutputDevice> previous = currentOutput();
  const bool wasUnavailable = outputUnavailable();
  if (devices != outputDevices_) {
    outputDevices_ = std::move(devices);
    emit outputDevicesChanged();
  }
  defaultUid_ = std::move(defaultUid);
  const std::optional<OutputDevice> current = currentOutput();
  if (current != previous) emit currentOutputChanged();

  bool paused = false;
  if (settings_.pauseOnHeadphones && current) {
    const auto override = settings_.headphoneOverrides.find(current->uid);
    paused = override != settings_.headphoneOverrides.end() ? override->second : current->headphones;
  }
  if (paused != headphonesPaused_) {
    headphonesPaused_ = paused;
    emit headphonesPausedChanged();
    if (paused) {
      clearActivity();
      audio_->stop();
    }
  }

  // The choice is kept while its device is away; the engine plays on the default meanwhile and is
  // routed again when the device comes or goes.
  if (outputUnavailable() != wasUnavailable) emit outputUnavailableChanged();
  const AudioDevices::ChosenOutput standing = AudioDevices::chosenOutput(settings_.outputUID, outputDevices_);
  if (standing != AudioDevices::ChosenOutput::Unknown) {
    if (AudioDevices::needsReroute(chosenStanding_, standing)) audio_->recover();
    chosenStanding_ = standing;
  }
}

bool AppState::outputUnavailable() const {
  return AudioDevices::chosenOutput(settings_.outputUID, outputDevices_) ==
         AudioDevices::ChosenOutput::Absent;
}

void AppState::scheduleDeviceRefresh() {
  services_.main->postAfter(kDeviceRefreshSeconds, [self = QPointer<AppState>(this)] {
    if (!self) return;
    self->refreshDevices();
    self->scheduleDeviceRefresh();
  });
}

void AppState::onWillSleep() {
  sleeping_ = true;
  audio_->suspend([self = QPointer<AppState>(this), main = services_.main] {
    // On the engine's queue: the engine has paused, so the system may sleep.
    main->post([self] {
      if (self && self->services_.sleep) self->services_.sleep->releaseSleepLock();
    });
  });
  stopMotion();
  clearActivity();
}

void AppState::onDidWake() {
  sleeping_ = false;
  clearActivity();
  audio_->recover();
  if (settings_.headTracking) startMotion();
  if (monitorInput_) input_->restart();
}

HeadMotionSource& AppState::motion() {
  if (!motionObject_) motionObject_ = services_.makeMotion();
  return *motionObject_;
}

void AppState::startMotion() {
  if (!settings_.headTracking || sleeping_) return;
  HeadMotionSource& source = motion();
  source.startConnectionUpdates([this](bool connected) {
    // The source may call from any thread; it stops calling before it is destroyed with this object.
    QMetaObject::invokeMethod(
        this, [this, connected] { onHeadphonesConnection(connected); }, Qt::QueuedConnection);
  });
  const MotionAuthorization authorization = source.authorization();
  if (authorization == MotionAuthorization::Denied || authorization == MotionAuthorization::Restricted) {
    setMotionStatus(kMotionNotPermitted);
    return;
  }
  if (!source.isDeviceMotionAvailable()) {
    setMotionStatus(std::string(kMotionConnect));
    return;
  }
  if (source.isDeviceMotionActive()) return;
  motionOrigin_.reset();
  setMotionStatus(kMotionWaiting);
  source.startDeviceMotionUpdates([self = QPointer<AppState>(this)](const MotionSample& sample) {
    if (self) self->onMotionSample(sample);
  });
}

void AppState::stopMotion() {
  if (motionObject_) {
    motionObject_->stopDeviceMotionUpdates();
    motionObject_->stopConnectionUpdates();
  }
  motionOrigin_.reset();
  audio_->setHead(0, 0, 0);
  setMotionStatus(kMotionOff);
}

void AppState::recenterHeadTracking() { motionOrigin_.reset(); }

void AppState::onMotionSample(const MotionSample& sample) {
  if (const auto* failure = std::get_if<std::string>(&sample)) {
    setMotionStatus(*failure);
    return;
  }
  const HeadAttitude& attitude = std::get<HeadAttitude>(sample);
  if (!motionOrigin_) motionOrigin_ = attitude;
  const HeadAngles angles = headAngles(relativeAttitude(*motionOrigin_, attitude));
  audio_->setHead(angles.yaw, angles.pitch, angles.roll);
  setMotionStatus(kMotionActive);
}

void AppState::onHeadphonesConnection(bool connected) {
  if (connected) {
    if (settings_.headTracking) startMotion();
    return;
  }
  if (motionObject_) motionObject_->stopDeviceMotionUpdates();
  motionOrigin_.reset();
  audio_->setHead(0, 0, 0);
  setMotionStatus(settings_.headTracking ? std::string(kMotionConnect) : kMotionOff);
}

// MARK: operations

void AppState::previewKey(uint16_t code, bool useKeyOverrides) {
  const uint64_t serial = ++previewSerial_;
  previewTokens_[code] = serial;
  audio_->playKey(code, true, true, useKeyOverrides, serial);
  const bool added = previewHeld_.insert(code).second;
  setPulse(pulse_ + 1);
  setLastKey(code);
  if (added) publishPreviewHeld();
  services_.main->postAfter(kPreviewReleaseSeconds,
                            [self = QPointer<AppState>(this), code, useKeyOverrides, serial] {
                              if (!self) return;
                              self->audio_->playKey(code, false, true, useKeyOverrides, serial);
                              self->releasePreview(code, serial);
                            });
}

void AppState::previewKey(int code, bool useKeyOverrides) {
  if (code < 0 || code > UINT16_MAX) return;
  previewKey(static_cast<uint16_t>(code), useKeyOverrides);
}

void AppState::releasePreview(uint16_t code, uint64_t serial) {
  const auto token = previewTokens_.find(code);
  if (token == previewTokens_.end() || token->second != serial) return;
  previewTokens_.erase(token);
  previewHeld_.erase(code);
  publishPreviewHeld();
}

void AppState::selectProfile(const QString& id) {
  updateSettings([profile = id.toStdString()](AppSettings& s) { s.profileID = profile; });
  previewKey(uint16_t{0}, true);
}

void AppState::toggleFavorite() {
  updateSettings([](AppSettings& s) { s.toggleFavorite(); });
}

void AppState::applyFavorite(const Favorite& favorite) {
  updateSettings([&favorite](AppSettings& s) {
    if (!s.showLizard && favorite.profileID == "lizard") return;
    s.profileID = favorite.profileID;
    s.keyboardTone = favorite.tone;
    s.volume = favorite.volume;
  });
  previewKey(uint16_t{0}, true);
}

void AppState::applyFavorite(const QVariantMap& favorite) {
  const std::optional<Uuid> id = Uuid::parse(favorite.value("id").toString().toStdString());
  if (!id) return;
  const auto found = std::ranges::find(settings_.favorites, *id, &Favorite::id);
  if (found != settings_.favorites.end()) applyFavorite(Favorite(*found));
}

void AppState::setLogin(bool enabled) {
  const std::optional<std::string> failure = services_.login
                                                 ? services_.login->setRegistered(enabled)
                                                 : std::optional(std::string(std::strerror(ENOTSUP)));
  if (failure) {
    setError("Could not change Open at login: " + *failure);
    return;
  }
  emit loginItemChanged();
}

void AppState::importSound(const std::string& category, bool up, std::optional<Uuid> existingID) {
  if (!services_.files) return;  // no window to choose a file in
  const std::string message =
      up ? "Choose a release sound" : "Choose an audio file (WAV, AIFF, MP3, M4A, CAF)";
  services_.files->chooseAudioFile(message, [self = QPointer<AppState>(this), category,
                                             existingID](std::optional<std::filesystem::path> chosen) {
    if (!chosen || !self) return;
    // The job captures values only; the result comes back to the main thread.
    const std::filesystem::path source = *chosen;
    self->services_.importQueue->async([self, source, category, existingID, main = self->services_.main,
                                        folder = self->store_.customSoundsDirectory()] {
      auto result = SoundImportStore{folder}.copyValidated(source);
      main->post([self, source, category, existingID, result = std::move(result)] {
        if (!self) return;
        if (!result) {
          self->setError("Could not import audio: " + result.error().description());
          return;
        }
        const std::string& file = result.value();
        if (existingID) {
          const auto& sounds = self->settings_.customSounds;
          if (std::ranges::find(sounds, *existingID, &CustomSound::id) == sounds.end()) return;
          self->updateSettings([&](AppSettings& s) {
            std::ranges::find(s.customSounds, *existingID, &CustomSound::id)->upFile = file;
          });
          return;
        }
        self->updateSettings([&](AppSettings& s) {
          s.customSounds.push_back(CustomSound{.id = Uuid::random(),
                                               .name = source.stem().string(),
                                               .category = category,
                                               .downFile = file,
                                               .upFile = std::nullopt});
        });
      });
    });
  });
}

void AppState::importSound(const QString& category, bool up, const QString& existingID) {
  importSound(category.toStdString(), up,
              existingID.isEmpty() ? std::nullopt : Uuid::parse(existingID.toStdString()));
}

void AppState::removeCustom(const QString& id) {
  const std::optional<Uuid> uuid = Uuid::parse(id.toStdString());
  if (!uuid) return;
  updateSettings([&uuid](AppSettings& s) {
    std::erase_if(s.customSounds, [&](const CustomSound& sound) { return sound.id == *uuid; });
    const std::string text = uuid->str();
    if (s.enterEffect == text) s.enterEffect = "none";
    if (s.mouseEffect == text) s.mouseEffect = "none";
  });
}

void AppState::restartInput() { input_->restart(); }

// MARK: QML adapters

QVariantMap AppState::inputHealthMap() const {
  return {{"permission", inputHealth_.permission},
          {"monitoring", inputHealth_.monitoring},
          {"secureInput", inputHealth_.secureInput}};
}

QVariantList AppState::outputDeviceList() const {
  QVariantList list;
  for (const OutputDevice& device : outputDevices_) list.append(toMap(device));
  return list;
}

QVariant AppState::currentOutputMap() const {
  const std::optional<OutputDevice> current = currentOutput();
  return current ? QVariant(toMap(*current)) : QVariant();
}

QVariantMap AppState::activityMap() const {
  return {{"held", toList(activity_.held())},
          {"recent", toList(activity_.recent())},
          {"combo", qint64{activity_.combo()}},
          {"lastPress", activity_.lastPress() ? QVariant(*activity_.lastPress()) : QVariant()}};
}

QVariantList AppState::previewHeldList() const { return toList(previewHeld_); }
QVariantList AppState::heldList() const { return toList(held()); }
QString AppState::errorText() const { return error_ ? toQString(*error_) : QString(); }

void AppState::setErrorText(const QString& text) {
  setError(text.isEmpty() ? std::nullopt : std::optional(text.toStdString()));
}

QString AppState::motionStatusText() const { return toQString(motionStatus_); }
QString AppState::selectedTabText() const { return toQString(selectedTab_); }
void AppState::setSelectedTab(const QString& tab) { setSelectedTab(tab.toStdString()); }

QVariantList AppState::profileList() const {
  QVariantList list;
  for (const SwitchProfile& p : profiles()) {
    list.append(QVariantMap{{"id", toQString(p.id)},
                            {"brand", toQString(p.brand)},
                            {"name", toQString(p.name)},
                            {"color", toQString(p.color)}});
  }
  return list;
}

QUrl AppState::resourcesUrl() const {
  return QUrl::fromLocalFile(QString::fromStdString(resources_.string()));
}

QString AppState::settingsRecoveryNoticeText() const {
  return settingsRecoveryNotice_ ? toQString(*settingsRecoveryNotice_) : QString();
}
