#include "app/AppState.hpp"

#include "app/ActivityModel.hpp"
#include "app/HeadTracking.hpp"
#include "app/OutputDevices.hpp"
#include "app/Previews.hpp"
#include "app/QtOneShotTimer.hpp"
#include "app/QtText.hpp"
#include "app/QuitDeadline.hpp"
#include "app/SettingsFields.hpp"
#include "app/SettingsLists.hpp"
#include "app/SettingsSaver.hpp"
#include "app/SoundImports.hpp"
#include "audio/IAudioService.hpp"
#include "settings/KeyMap.hpp"
#include "settings/StrictJson.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace plinkhaven {

namespace {

Q_LOGGING_CATEGORY(lcState, "plinkhaven.state")

constexpr const char* kRecoveryModeText =
    "Settings are in recovery mode. Changes have not been saved; the original file is unchanged.";

/// Entries the repair removed leave the file at its next save: each list says so once.
void logDropped(const std::filesystem::path& file, const DroppedEntries& dropped) {
  const std::pair<size_t, const char*> lists[] = {{dropped.perKey, "per-key settings"},
                                                  {dropped.customSounds, "custom sounds"},
                                                  {dropped.favorites, "favourites"}};
  for (const auto& [count, what] : lists) {
    if (count == 0) continue;
    qCWarning(lcState).noquote() << QString::fromStdString(file.string()) + ":" << count << what
                                 << "left out (unusable, repeated or too many); they go at the next save";
  }
}

}  // namespace

AppState::AppState(std::filesystem::path resources, SettingsStore store, bool monitorInput,
                   AppStateServices services, QObject* parent)
    : QObject(parent),
      resources_(std::move(resources)),
      store_(std::move(store)),
      monitorInput_(monitorInput),
      services_(std::move(services)) {
  SettingsSession session = store_.loadSession();
  logDropped(store_.settingsFile(), session.dropped);
  settingsRecoveryNotice_ = session.notice;
  canSaveSettings_ = session.canSave;
  savedSettings_ = session.settings;
  settings_ = std::move(session.settings);

  connectAudio();
  audio_->update(settings_);
  input_ = std::move(services_.input);
  activity_ = std::make_unique<ActivityModel>();
  previews_ = std::make_unique<Previews>(*audio_, *services_.main);
  connect(activity_.get(), &ActivityModel::heldChanged, this, &AppState::heldChanged);
  connect(previews_.get(), &Previews::heldChanged, this, &AppState::heldChanged);
  connect(previews_.get(), &Previews::pressed, this, &AppState::notePress);
  devices_ = std::make_unique<OutputDevices>(*this, *audio_, std::move(services_.devices), *services_.main);
  connect(devices_.get(), &OutputDevices::headphonesPausedChanged, this, [this] {
    publishGate();
    if (!devices_->headphonesPaused()) return;
    clearActivity();
    audio_->stop();
  });
  publishGate();
  headTracking_ = std::make_unique<HeadTracking>(
      *this, *audio_, [this] { return sleeping_; }, std::move(services_.makeMotion));
  imports_ = std::make_unique<SoundImports>(*this, *this, std::move(services_.files),
                                            std::move(services_.importQueue), *services_.main,
                                            store_.customSoundsDirectory());

  if (services_.makeShortcutMonitor) {
    shortcutMonitor_ =
        services_.makeShortcutMonitor([self = QPointer<AppState>(this)](const KeyEvent& event) {
          return self && self->consumeShortcutEvent(event);
        });
  }

  // The engine receives the settings twice: at each commit (updateSettings), so the sound follows
  // a control while it moves without waiting for the save, and here again with the saved value,
  // beside the views the save re-applies (settingsChanged). A value equal to the one the engine
  // has changes nothing there, so the second hand-off costs a copy and a comparison on its queue.
  saver_ = std::make_unique<SettingsSaver>([this](const AppSettings& value) {
    persist(value);
    audio_->update(value);
    emit settingsChanged();
  });
  connect(this, &AppState::settingsPublished, saver_.get(), [this] { saver_->offer(settings_); });

  connectInput();
  if (monitorInput_) input_->start();

  devices_->startRefreshing();
  if (services_.sleep) {
    connect(services_.sleep.get(), &SleepWatcher::willSleep, this, &AppState::onWillSleep);
    connect(services_.sleep.get(), &SleepWatcher::didWake, this, &AppState::onDidWake);
  }
  if (settings_.headTracking) headTracking_->start();

  fields_ = std::make_unique<SettingsFields>(*this);
  profiles_ = std::make_unique<ProfileList>(*this);
  favorites_ = std::make_unique<FavoriteList>(*this);
  customSounds_ = std::make_unique<CustomSoundList>(*this);
}

AppState::~AppState() {
  shortcutMonitor_.reset();
  input_->stop();
  if (services_.sleep) services_.sleep->disconnect(this);
}

void AppState::connectAudio() {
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
                                   .onOutputTried =
                                       [self] {
                                         if (!self || std::exchange(self->outputTried_, true)) return;
                                         emit self->outputTriedChanged();
                                       },
                                   .onOutput =
                                       [self](OutputStatus status) {
                                         const bool available = status == OutputStatus::Available;
                                         if (!self || self->outputAvailable_ == available) return;
                                         self->outputAvailable_ = available;
                                         emit self->outputAvailableChanged();
                                       },
                                   .onPreparation =
                                       [self](bool preparing) {
                                         if (!self || self->preparingSounds_ == preparing) return;
                                         self->preparingSounds_ = preparing;
                                         emit self->preparingSoundsChanged();
                                       },
                               });
}

void AppState::connectInput() {
  // The input service is owned here and signals on the main thread only.
  connect(input_.get(), &InputService::statusPublished, this, &AppState::onInputStatus);
  connect(input_.get(), &InputService::globalActivity, this, [this] {
    ++globalEventCount_;
    emit globalEventCountChanged();
  });
  connect(input_.get(), &InputService::interrupted, this, [this] {
    clearActivity();
    audio_->stop();
  });
  // Key and mouse events are routed on the thread that reads them, which may be the capture thread:
  // their sounds must not wait for a busy main thread.
  connect(input_.get(), &InputService::keyEvent, this, &AppState::handle, Qt::DirectConnection);
  connect(input_.get(), &InputService::mouseEvent, this, &AppState::onMouse, Qt::DirectConnection);
}

// MARK: published state

const TypingActivity& AppState::activity() const { return activity_->value(); }

QMetaObject::Connection AppState::onPublished(const QObject* context, std::function<void()> published) const {
  return connect(this, &AppState::settingsPublished, context, std::move(published));
}

std::set<uint16_t> AppState::held() const {
  std::set<uint16_t> keys(activity().held().begin(), activity().held().end());
  keys.insert(previews_->held().begin(), previews_->held().end());
  return keys;
}

bool AppState::loginItemRegistered() const { return services_.login && services_.login->isRegistered(); }

std::unique_ptr<OneShotTimer> AppState::makeTimer() const {
  return services_.makeTimer ? services_.makeTimer() : std::make_unique<QtOneShotTimer>();
}

void AppState::setError(std::optional<std::string> error) {
  if (error_ == error) return;
  error_ = std::move(error);
  // What the user is shown goes to the log too, once per change: a failure repeated per key is
  // one line.
  if (error_) qCWarning(lcState, "%s", error_->c_str());
  emit errorChanged();
}

void AppState::setRecordingShortcut(bool recording) {
  if (recordingShortcut_ == recording) return;
  recordingShortcut_ = recording;
  publishGate();
  emit recordingShortcutChanged();
}

void AppState::setCompositing(bool compositing) {
  if (compositing_ == compositing) return;
  compositing_ = compositing;
  emit compositingChanged();
}

void AppState::setOverlaysAvailable(bool available) {
  if (overlaysAvailable_ == available) return;
  overlaysAvailable_ = available;
  emit overlaysAvailableChanged();
}

void AppState::setUpdates(UpdateController* updates) {
  if (updates_ == updates) return;
  updates_ = updates;
  emit updatesChanged();
}

void AppState::setSelectedTab(const std::string& tab) {
  if (selectedTab_ == tab) return;
  selectedTab_ = tab;
  emit selectedTabChanged();
}

void AppState::notePress(uint16_t code) {
  ++pulse_;
  emit pulseChanged();
  if (lastKey_ == code) return;
  lastKey_ = code;
  emit lastKeyChanged();
}

// MARK: the settings commit

void AppState::updateSettings(const std::function<void(AppSettings&)>& change) {
  AppSettings next = settings_;
  change(next);
  next.validate();
  const AppSettings old = std::exchange(settings_, std::move(next));
  publishGate();
  emit settingsPublished();

  if (old.enabled && !settings_.enabled) {
    clearActivity();
    audio_->stop();
  }
  audio_->update(settings_);
  if (old.headTracking != settings_.headTracking) {
    if (settings_.headTracking) {
      headTracking_->start();
    } else {
      headTracking_->stop();
    }
  }
  if (old.pauseOnHeadphones != settings_.pauseOnHeadphones ||
      old.headphoneOverrides != settings_.headphoneOverrides) {
    devices_->refresh();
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

void AppState::finishInput() {
  input_->stop();
  // The capture routed them on its own thread; their settings changes wait in this object's queue.
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

// MARK: the event road

void AppState::handle(const KeyEvent& event) {
  const double now = services_.clock->uptime();
  const KeyRoute route = router_.key(event, now);
  if (route.kind == KeyRoute::Kind::Ignored) return;
  // The sound goes first, from this thread; observers redraw after it is queued.
  if (route.kind == KeyRoute::Kind::Sound)
    audio_->playKey(KeyPress::typed(event.code, keyAction(event.down)));
  if (QThread::currentThread() != thread()) {
    // Posted events keep the order of calls made from one thread, and die with this object.
    QMetaObject::invokeMethod(
        this, [this, event, route, now] { apply(event, route, now); }, Qt::QueuedConnection);
    return;
  }
  apply(event, route, now);
}

void AppState::apply(const KeyEvent& event, const KeyRoute& route, double now) {
  const uint16_t code = event.code;
  const bool down = event.down;
  switch (route.kind) {
    case KeyRoute::Kind::Ignored:
    case KeyRoute::Kind::ShortcutHeld:
      return;
    case KeyRoute::Kind::ShortcutRecorded:
      // Recording ends first: the settings' publication hands the router the gate, which must not
      // say "recording" again meanwhile.
      setRecordingShortcut(false);
      if (code != KeyCode::kEscape) {
        updateSettings([code, &event](AppSettings& s) {
          s.shortcutKey = code;
          s.shortcutModifiers = event.flags & kShortcutModifierMask;
        });
      }
      return;
    case KeyRoute::Kind::ToggleSounds: {
      const auto toggle = [enabled = route.enabledAfter](AppSettings& s) { s.enabled = enabled; };
      // On disk before anything redraws: no window commits a shortcut's change, and a redraw can
      // wait on a display server that never answers again, while a quit's own save waits behind it.
      AppSettings next = settings_;
      toggle(next);
      next.validate();
      persist(next);
      updateSettings(toggle);
      audio_->feedback(settings_.enabled ? FeedbackSound::Enable : FeedbackSound::Disable);
      return;
    }
    case KeyRoute::Kind::Sound:
      break;
  }
  // A reset (sounds off, capture lost, sleep) since the key was decided already emptied the activity.
  if (route.generation != router_.generation()) return;
  if (down) {
    if (!activity_->press(code, now, settings_.comboReset, settings_.comboTimeout)) return;
  } else if (!activity_->release(code)) {
    return;
  }
  if (down) notePress(code);
  emit eventReceived(code, down);
}

bool AppState::consumeShortcutEvent(const KeyEvent& event) {
  const KeyRoute route = router_.recordingEvent(event);
  apply(event, route, services_.clock->uptime());
  return route.kind != KeyRoute::Kind::Ignored;
}

void AppState::onMouse(bool down, int64_t button) {
  if (router_.mouseSounds()) audio_->playMouse(MouseClick{keyAction(down), button});
}

KeyGate AppState::keyGate() const {
  return KeyGate{
      .enabled = settings_.enabled,
      .headphonesPaused = devices_->headphonesPaused(),
      .secureInput = secureInput_,
      .recordingShortcut = recordingShortcut_,
      .shortcutKey = settings_.shortcutKey,
      .shortcutModifiers = settings_.shortcutModifiers,
      .shortcutTaps = settings_.shortcutTaps,
  };
}

void AppState::publishGate() { router_.setGate(keyGate()); }

void AppState::onInputStatus(const InputHealth& health) {
  const bool secureInputBegins = health.secureInput && !secureInput_;
  if (secureInputBegins) {
    // Closed before the reset: a key the capture thread routed in between would sound and stay held.
    KeyGate closed = keyGate();
    closed.secureInput = true;
    router_.setGate(closed);
  }
  if ((inputHealth_.monitoring && !health.monitoring) || (permission_ && !health.permission) ||
      secureInputBegins) {
    clearActivity();
  }
  // Published one by one, in this order, each even when unchanged.
  inputHealth_ = health;
  emit inputHealthPublished();
  permission_ = health.permission;
  emit permissionPublished();
  secureInput_ = health.secureInput;
  publishGate();
  emit secureInputPublished();
}

void AppState::clearActivity() {
  router_.reset();
  activity_->clear();
  previews_->clear();
  emit activityReset();
}

void AppState::clearRecentKeys() { activity_->clearRecent(); }

// MARK: sleep

void AppState::onWillSleep() {
  sleeping_ = true;
  audio_->suspend([self = QPointer<AppState>(this), main = services_.main] {
    // On the engine's queue: the engine has paused, so the system may sleep.
    main->post([self] {
      if (self && self->services_.sleep) self->services_.sleep->releaseSleepLock();
    });
  });
  headTracking_->stop();
  clearActivity();
}

void AppState::onDidWake() {
  sleeping_ = false;
  clearActivity();
  audio_->recover();
  if (settings_.headTracking) headTracking_->start();
  if (monitorInput_) input_->restart();
}

// MARK: operations

void AppState::selectProfile(const QString& id) {
  updateSettings([profile = id.toStdString()](AppSettings& s) { s.profileID = profile; });
  previews_->previewKey(KeyCode::kA, KeyOverrides::Apply);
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
  previews_->previewKey(KeyCode::kA, KeyOverrides::Apply);
}

void AppState::applyFavorite(const QString& id) {
  const std::optional<Uuid> uuid = Uuid::parse(id.toStdString());
  if (!uuid) return;
  const auto found = std::ranges::find(settings_.favorites, *uuid, &Favorite::id);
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

void AppState::restartInput() { input_->restart(); }

void AppState::openPermissionSettings() {
  const QUrl page = InputService::permissionHelpPage();
  if (!page.isEmpty() && services_.openPage) services_.openPage(page);
}

void AppState::openFile(const QUrl& file) {
  if (file.isLocalFile() && services_.openPage) services_.openPage(file);
}

// MARK: QML adapters

QList<int> AppState::heldList() const {
  const std::set<uint16_t> keys = held();
  return QList<int>(keys.begin(), keys.end());
}

QString AppState::errorText() const { return error_ ? qtText(*error_) : QString(); }

void AppState::setErrorText(const QString& text) {
  setError(text.isEmpty() ? std::nullopt : std::optional(text.toStdString()));
}

QString AppState::selectedTabText() const { return qtText(selectedTab_); }
void AppState::setSelectedTab(const QString& tab) { setSelectedTab(tab.toStdString()); }

QUrl AppState::resourcesUrl() const {
  return QUrl::fromLocalFile(QString::fromStdString(resources_.string()));
}

QString AppState::settingsRecoveryNoticeText() const {
  return settingsRecoveryNotice_ ? qtText(*settingsRecoveryNotice_) : QString();
}

}  // namespace plinkhaven
