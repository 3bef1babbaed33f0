#include "ui/settings/SoundPageModel.hpp"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

#include "app/CustomSoundName.hpp"
#include "app/OutputDevices.hpp"
#include "app/QtText.hpp"
#include "app/SettingsFields.hpp"
#include "ui/settings/SoundRules.hpp"

namespace plinkhaven::ui {

SoundPageModel::SoundPageModel(QObject* parent) : SeamBoundModel(parent), outputOptions_(this) {}

void SoundPageModel::bindTo(AppStateSeams& seams) {
  bind(seams.commit(), seams.fields(), seams.devices(), seams.errors());
}

void SoundPageModel::bind(const SettingsCommit& commit, SettingsFields& fields, OutputDevices& devices,
                          ErrorSink& errors) {
  unbind();
  commit_ = &commit;
  fields_ = &fields;
  devices_ = &devices;
  errors_ = &errors;
  keep(commit.onPublished(this, [this] { refreshOverride(); }));
  keep(connect(&devices, &OutputDevices::currentChanged, this, &SoundPageModel::refreshOverride));
  keep(connect(&devices, &QAbstractItemModel::rowsInserted, this, &SoundPageModel::refreshOutputs));
  keep(connect(&devices, &QAbstractItemModel::rowsRemoved, this, &SoundPageModel::refreshOutputs));
  keep(connect(&devices, &QAbstractItemModel::dataChanged, this, &SoundPageModel::refreshOutputs));
  keep(connect(&devices, &QAbstractItemModel::modelReset, this, &SoundPageModel::refreshOutputs));
  refreshOutputs();
  refreshOverride();
}

void SoundPageModel::refreshOutputs() {
  if (!devices_) return;
  outputOptions_.set(ui::outputOptions(devices_->devices()));
}

void SoundPageModel::refreshOverride() {
  if (!devices_) return;
  const QString uid = devices_->currentUid();
  const AppSettings& s = commit_->settings();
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
  if (!devices_) return;
  // The output of this moment: the devices may have changed since the menu opened.
  const QString uid = devices_->currentUid();
  if (uid.isEmpty()) return;
  SettingsFields& fields = *fields_;
  if (choice == QStringLiteral("automatic")) {
    fields.clearHeadphoneOverride(uid);
  } else {
    fields.setHeadphoneOverride(uid, choice == QStringLiteral("headphones"));
  }
}

void SoundPageModel::checkNamePaste(bool pasting, const QString& text, const QString& selected) {
  if (!errors_ || !pasting) return;
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const qsizetype kept = CustomSoundName::characters(text) - CustomSoundName::characters(selected);
  if (clipboard != nullptr &&
      CustomSoundName::characters(clipboard->text()) > CustomSoundName::kMaxCharacters - kept)
    errors_->reportError(std::string(kNameTooLong));
}

QString SoundPageModel::pauseOnHeadphonesDetail() const { return qtText(kPauseOnHeadphonesDetail); }

QString SoundPageModel::headTrackingTitle() const { return qtText(kHeadTrackingTitle); }

QString SoundPageModel::headTrackingDetail() const { return qtText(kHeadTrackingDetail); }

}  // namespace plinkhaven::ui
