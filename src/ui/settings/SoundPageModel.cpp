#include "ui/settings/SoundPageModel.hpp"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

#include "app/OutputDevices.hpp"
#include "app/QtText.hpp"
#include "app/SettingsFields.hpp"
#include "ui/settings/SoundRules.hpp"

namespace plinkhaven::ui {

SoundPageModel::SoundPageModel(QObject* parent) : QObject(parent), outputOptions_(this) {}

void SoundPageModel::setState(AppState* state) {
  if (state_ == state) return;
  if (state_) {
    disconnect(state_, nullptr, this, nullptr);
    disconnect(&state_->devices(), nullptr, this, nullptr);
  }
  state_ = state;
  if (state_) {
    OutputDevices* devices = &state_->devices();
    connect(state_, &AppState::settingsPublished, this, &SoundPageModel::refreshOverride);
    connect(devices, &OutputDevices::currentChanged, this, &SoundPageModel::refreshOverride);
    connect(devices, &QAbstractItemModel::rowsInserted, this, &SoundPageModel::refreshOutputs);
    connect(devices, &QAbstractItemModel::rowsRemoved, this, &SoundPageModel::refreshOutputs);
    connect(devices, &QAbstractItemModel::dataChanged, this, &SoundPageModel::refreshOutputs);
    connect(devices, &QAbstractItemModel::modelReset, this, &SoundPageModel::refreshOutputs);
  }
  emit stateChanged();
  refreshOutputs();
  refreshOverride();
}

void SoundPageModel::refreshOutputs() {
  if (!state_) return;
  outputOptions_.set(ui::outputOptions(state_->devices().devices()));
}

void SoundPageModel::refreshOverride() {
  if (!state_) return;
  const QString uid = state_->devices().currentUid();
  const AppSettings& s = state_->settings();
  const QString shown = qtText(ui::overrideShown(s.headphoneOverrides, uid.toStdString()));
  const bool show = s.pauseOnHeadphones && !uid.isEmpty();
  if (shown == overrideShown_ && show == showOverride_) return;
  overrideShown_ = shown;
  showOverride_ = show;
  emit overrideChanged();
}

QString SoundPageModel::overrideLabel() const {
  const std::vector<Option>& options = ui::overrideOptions();
  const auto found = std::find_if(options.begin(), options.end(),
                                  [&](const Option& option) { return qtText(option.id) == overrideShown_; });
  return found != options.end() ? qtText(found->label) : overrideShown_;
}

void SoundPageModel::chooseOverride(const QString& choice) {
  if (!state_) return;
  // The output of this moment: the devices may have changed since the menu opened.
  const QString uid = state_->devices().currentUid();
  if (uid.isEmpty()) return;
  SettingsFields& fields = state_->fields();
  if (choice == QStringLiteral("automatic")) {
    fields.clearHeadphoneOverride(uid);
  } else {
    fields.setHeadphoneOverride(uid, choice == QStringLiteral("headphones"));
  }
}

void SoundPageModel::checkNamePaste(bool pasting, int kept) {
  if (!state_ || !pasting) return;
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard != nullptr && clipboard->text().size() > kMaxCustomNameLength - kept)
    state_->setError(std::string(kNameTooLong));
}

QString SoundPageModel::pauseOnHeadphonesDetail() const { return qtText(kPauseOnHeadphonesDetail); }

QString SoundPageModel::headTrackingTitle() const { return qtText(kHeadTrackingTitle); }

QString SoundPageModel::headTrackingDetail() const { return qtText(kHeadTrackingDetail); }

int SoundPageModel::nameLimit() const { return kMaxCustomNameLength; }

}  // namespace plinkhaven::ui
