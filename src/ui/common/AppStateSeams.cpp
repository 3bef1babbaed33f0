#include "ui/common/AppStateSeams.hpp"

#include "app/ActivityModel.hpp"
#include "app/OutputDevices.hpp"
#include "app/Previews.hpp"
#include "app/SettingsFields.hpp"
#include "app/SettingsLists.hpp"
#include "audio/IAudioService.hpp"
#include "ui/common/AppStateStatus.hpp"
#include "updates/UpdateController.hpp"

namespace plinkhaven::ui {

AppStateSeams::AppStateSeams(QObject* parent) : QObject(parent) {}

void AppStateSeams::setState(AppState* state) {
  if (state_ == state) return;
  if (state_) {
    disconnect(state_, nullptr, this, nullptr);
    disconnect(&state_->devices(), nullptr, this, nullptr);
  }
  state_ = state;
  if (state_) {
    // The status reads the settings, the input's health, the output and the headphones.
    state_->onPublished(this, [this] { emit statusInputsChanged(); });
    connect(state_, &AppState::inputHealthPublished, this, &AppStateSeams::statusInputsChanged);
    connect(state_, &AppState::secureInputPublished, this, &AppStateSeams::statusInputsChanged);
    connect(state_, &AppState::outputAvailableChanged, this, &AppStateSeams::statusInputsChanged);
    connect(&state_->devices(), &OutputDevices::headphonesPausedChanged, this,
            &AppStateSeams::statusInputsChanged);
    connect(state_, &AppState::permissionPublished, this, &AppStateSeams::inputChanged);
    connect(state_, &AppState::inputHealthPublished, this, &AppStateSeams::inputChanged);
    connect(state_, &AppState::secureInputPublished, this, &AppStateSeams::inputChanged);
    connect(state_, &AppState::updatesChanged, this, &AppStateSeams::watchUpdates);
    connect(state_, &AppState::decodedSamplesChanged, this, &AppStateSeams::decodingChanged);
    connect(state_, &AppState::preparingSoundsChanged, this, &AppStateSeams::decodingChanged);
  }
  watchUpdates();
  emit stateChanged();
}

void AppStateSeams::watchUpdates() {
  disconnect(updatesWatch_);
  if (state_ && state_->updates()) {
    updatesWatch_ =
        connect(state_->updates(), &UpdateController::canCheckChanged, this, &AppStateSeams::canCheckChanged);
  }
  emit canCheckChanged();
}

OutputDevices& AppStateSeams::devices() const { return state_->devices(); }

SettingsFields& AppStateSeams::fields() const { return state_->fields(); }

Previews& AppStateSeams::previews() const { return state_->previews(); }

StatusInputs AppStateSeams::statusInputs() const { return ui::statusInputs(*state_); }

QMetaObject::Connection AppStateSeams::onStatusChanged(const QObject* context,
                                                       std::function<void()> changed) const {
  return connect(this, &AppStateSeams::statusInputsChanged, context, std::move(changed));
}

QMetaObject::Connection AppStateSeams::onInputChanged(const QObject* context,
                                                      std::function<void()> changed) const {
  return connect(this, &AppStateSeams::inputChanged, context, std::move(changed));
}

QMetaObject::Connection AppStateSeams::onRecordingChanged(const QObject* context,
                                                          std::function<void()> changed) const {
  return connect(state_, &AppState::recordingShortcutChanged, context, std::move(changed));
}

QMetaObject::Connection AppStateSeams::onEventCounted(const QObject* context,
                                                      std::function<void()> changed) const {
  return connect(state_, &AppState::globalEventCountChanged, context, std::move(changed));
}

QMetaObject::Connection AppStateSeams::onHeldChanged(const QObject* context,
                                                     std::function<void()> changed) const {
  return connect(state_, &AppState::heldChanged, context, std::move(changed));
}

QMetaObject::Connection AppStateSeams::onActivityChanged(const QObject* context,
                                                         std::function<void()> changed) const {
  return connect(&state_->activityList(), &ActivityModel::recentChanged, context, std::move(changed));
}

const std::vector<SwitchProfile>& AppStateSeams::profiles() const { return state_->profiles().rows(); }

void AppStateSeams::feedback(FeedbackSound sound) { state_->audio().feedback(sound); }

void AppStateSeams::previewEffect(EffectCategory category, const std::string& id) {
  state_->audio().previewEffect(category, id);
}

void AppStateSeams::previewKey(uint16_t code) { state_->previews().previewKey(code, KeyOverrides::Apply); }

bool AppStateSeams::canCheckForUpdates() const {
  return state_ && state_->updates() != nullptr && state_->updates()->canCheck();
}

QMetaObject::Connection AppStateSeams::onCanCheckChanged(const QObject* context,
                                                         std::function<void()> changed) const {
  return connect(this, &AppStateSeams::canCheckChanged, context, std::move(changed));
}

QMetaObject::Connection AppStateSeams::onTabChanged(const QObject* context,
                                                    std::function<void()> changed) const {
  return connect(state_, &AppState::selectedTabChanged, context, std::move(changed));
}

QMetaObject::Connection AppStateSeams::onDecodingChanged(const QObject* context,
                                                         std::function<void()> changed) const {
  return connect(this, &AppStateSeams::decodingChanged, context, std::move(changed));
}

}  // namespace plinkhaven::ui
