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
                      public HeldKeySource,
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
  const HeldKeySource& heldKeys() const { return *this; }
  const ViewTimers& timers() const { return *this; }

  StatusInputs statusInputs() const override;
  QMetaObject::Connection onStatusChanged(const QObject* context,
                                          std::function<void()> changed) const override;

  bool permission() const override { return state_->permission(); }
  bool monitoring() const override { return state_->monitoring(); }
  bool secureInput() const override { return state_->secureInput(); }
  bool recordingShortcut() const override { return state_->recordingShortcut(); }
  QMetaObject::Connection onInputChanged(const QObject* context,
                                         std::function<void()> changed) const override;
  QMetaObject::Connection onRecordingChanged(const QObject* context,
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
  QMetaObject::Connection onHeldChanged(const QObject* context, std::function<void()> changed) const override;

  Clock& clock() const override { return state_->clock(); }
  std::unique_ptr<OneShotTimer> makeTimer() const override { return state_->makeTimer(); }

 signals:
  void stateChanged();
  /// One of the status inputs may have changed.
  void statusInputsChanged();
  /// Access, health or secure input may have changed.
  void inputChanged();
  /// The decoded samples or the preparation changed.
  void decodingChanged();

 private:
  QPointer<AppState> state_;
};

}  // namespace plinkhaven::ui
