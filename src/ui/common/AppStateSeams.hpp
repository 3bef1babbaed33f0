// The view models' seams over the one central state: QML hands it to every view model the same
// way (`seams: AppStateSeams { state: root.state }`). Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include "app/AppState.hpp"
#include "ui/common/ViewSeams.hpp"

namespace plinkhaven::ui {

class AppStateSeams : public QObject,
                      public StatusSource,
                      public InputStatus,
                      public WindowFrame,
                      public DecodingProgress,
                      public KeyActivity,
                      public SwitchChoice,
                      public SoundPreviews,
                      public UpdateCheck,
                      public Desktop,
                      public ViewTimers {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(plinkhaven::AppState* state READ state WRITE setState NOTIFY stateChanged REQUIRED)

 public:
  explicit AppStateSeams(QObject* parent = nullptr);

  AppState* state() const { return state_; }
  void setState(AppState* state);

  /// Each seam; only while state() is set.
  SettingsCommit& commit() const { return *state_; }
  OutputDevices& devices() const;
  SettingsFields& fields() const;
  ErrorSink& errors() const { return *state_; }
  const StatusSource& status() const { return *this; }
  const InputStatus& input() const { return *this; }
  WindowFrame& frame() { return *this; }
  Previews& previews() const;
  const DecodingProgress& decoding() const { return *this; }
  const KeyActivity& keys() const { return *this; }
  SwitchChoice& switches() { return *this; }
  SoundPreviews& sounds() { return *this; }
  const UpdateCheck& updates() const { return *this; }
  Desktop& desktop() { return *this; }
  const ViewTimers& timers() const { return *this; }

  StatusInputs statusInputs() const override;
  QMetaObject::Connection onStatusChanged(const QObject* context,
                                          std::function<void()> changed) const override;

  bool permission() const override { return state_->permission(); }
  bool monitoring() const override { return state_->monitoring(); }
  bool secureInput() const override { return state_->secureInput(); }
  bool passwordFieldsRecognised() const override { return state_->passwordFieldsRecognised(); }
  bool recordingShortcut() const override { return state_->recordingShortcut(); }
  int64_t eventCount() const override { return state_->globalEventCount(); }
  QMetaObject::Connection onInputChanged(const QObject* context,
                                         std::function<void()> changed) const override;
  QMetaObject::Connection onRecordingChanged(const QObject* context,
                                             std::function<void()> changed) const override;
  QMetaObject::Connection onEventCounted(const QObject* context,
                                         std::function<void()> changed) const override;

  const std::string& selectedTab() const override { return state_->selectedTab(); }
  void selectTab(const std::string& tab) override { state_->setSelectedTab(tab); }
  QMetaObject::Connection onTabChanged(const QObject* context, std::function<void()> changed) const override;
  void dismissError() override { state_->setError(std::nullopt); }

  int64_t decodedSamples() const override { return state_->decodedSamples(); }
  bool preparingSounds() const override { return state_->preparingSounds(); }
  QMetaObject::Connection onDecodingChanged(const QObject* context,
                                            std::function<void()> changed) const override;

  std::set<uint16_t> held() const override { return state_->held(); }
  const TypingActivity& activity() const override { return state_->activity(); }
  QMetaObject::Connection onHeldChanged(const QObject* context, std::function<void()> changed) const override;
  QMetaObject::Connection onActivityChanged(const QObject* context,
                                            std::function<void()> changed) const override;

  const std::vector<SwitchProfile>& profiles() const override;
  void selectProfile(const QString& id) override { state_->selectProfile(id); }
  void toggleFavorite() override { state_->toggleFavorite(); }
  void applyFavorite(const Favorite& favorite) override { state_->applyFavorite(favorite); }

  void feedback(FeedbackSound sound) override;
  void previewEffect(EffectCategory category, const std::string& id) override;
  void previewKey(uint16_t code) override;

  bool canCheckForUpdates() const override;
  QMetaObject::Connection onCanCheckChanged(const QObject* context,
                                            std::function<void()> changed) const override;

  const std::filesystem::path& resources() const override { return state_->resources(); }
  void openFile(const QUrl& file) override { state_->openFile(file); }
  void openPermissionSettings() override { state_->openPermissionSettings(); }

  Clock& clock() const override { return state_->clock(); }
  std::unique_ptr<OneShotTimer> makeTimer() const override { return state_->makeTimer(); }

 signals:
  void stateChanged();
  /// One of the status inputs may have changed.
  void statusInputsChanged();
  /// Access, health or secure input may have changed.
  void inputChanged();
  /// The update controller came, went, or can or cannot check now.
  void canCheckChanged();
  /// The decoded samples or the preparation changed.
  void decodingChanged();

 private:
  /// Follows the update controller of the moment.
  void watchUpdates();

  QPointer<AppState> state_;
  QMetaObject::Connection updatesWatch_;
};

}  // namespace plinkhaven::ui
