#include "ui/settings/GeneralModel.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>

#include <algorithm>

#include "app/QtText.hpp"
#include "common/PlatformWording.hpp"
#include "ui/settings/GeneralRules.hpp"

namespace plinkhaven::ui {

namespace {
const QString kRecordingPrompt = QStringLiteral("Press shortcut\u2026");
}  // namespace

GeneralModel::GeneralModel(QObject* parent) : SeamBoundModel(parent) {}

void GeneralModel::bindTo(AppStateSeams& seams) { bind(seams.commit(), seams.input()); }

void GeneralModel::bind(SettingsCommit& commit, const InputStatus& input) {
  unbind();
  commit_ = &commit;
  input_ = &input;
  keep(input.onInputChanged(this, [this] { refreshInput(); }));
  keep(commit.onPublished(this, [this] { refreshShortcut(); }));
  keep(input.onRecordingChanged(this, [this] { emit shortcutChanged(); }));
  refreshInput();
  refreshShortcut();
}

void GeneralModel::refreshInput() {
  if (!input_) return;
  const InputRow row = inputRow(input_->permission(), input_->monitoring(), input_->secureInput());
  const QString status = qtText(row.status);
  const bool showEnable = row.button == InputRow::Button::Enable;
  const bool showRetry = row.button == InputRow::Button::Retry;
  // Health is published every two seconds, changed or not.
  if (status == inputStatus_ && row.dotGreen == inputDotGreen_ && showEnable == showEnable_ &&
      showRetry == showRetry_) {
    return;
  }
  inputStatus_ = status;
  inputDotGreen_ = row.dotGreen;
  showEnable_ = showEnable;
  showRetry_ = showRetry;
  emit inputChanged();
}

void GeneralModel::refreshShortcut() {
  if (!commit_) return;
  const AppSettings& s = commit_->settings();
  const QString label = qtText(ui::shortcutLabel(s.shortcutKey, s.shortcutModifiers));
  if (label == shortcutLabel_ && s.shortcutTaps == taps_) return;
  shortcutLabel_ = label;
  taps_ = s.shortcutTaps;
  emit shortcutChanged();
}

QString GeneralModel::shortcutText() const {
  return input_ && input_->recordingShortcut() ? kRecordingPrompt : shortcutLabel_;
}

qreal GeneralModel::widestShortcutWidth(const QFont& font) const {
  const QFontMetricsF metrics(font);
  qreal widest = metrics.horizontalAdvance(kRecordingPrompt);
  for (const std::string& label : fullShortcutLabels())
    widest = std::max(widest, metrics.horizontalAdvance(qtText(label)));
  return widest;
}

QString GeneralModel::tapsText() const { return QStringLiteral("\u00D7%1").arg(taps_); }

bool GeneralModel::canLowerTaps() const { return ui::canLowerTaps(taps_); }

bool GeneralModel::canRaiseTaps() const { return ui::canRaiseTaps(taps_); }

void GeneralModel::setTaps(int delta) {
  if (commit_) commit_->updateSettings([delta](AppSettings& s) { s.shortcutTaps += delta; });
}

QString GeneralModel::installLocation() const {
  return qtText(ui::installLocation(QCoreApplication::applicationFilePath().toStdString(),
                                    QDir::homePath().toStdString()));
}

QString GeneralModel::loginDetail() const {
  return qtText(PlatformWording::reworded("Starts Plinkhaven automatically when your Mac starts."));
}

QString GeneralModel::taskbarTitle() const { return qtText(PlatformWording::reworded("Show in Dock")); }

QString GeneralModel::trayIconTitle() const {
  return qtText(PlatformWording::reworded("Hide menu bar icon"));
}

QString GeneralModel::trayIconDetail() const {
  return qtText(PlatformWording::reworded(
      "Keeps running invisibly in the background. To bring the icon back, open Plinkhaven from Applications "
      "or Spotlight."));
}

QString GeneralModel::inputTitle() const { return qtText(PlatformWording::reworded("Input Monitoring")); }

QString GeneralModel::resetHelp() const { return qtText(kResetShortcutHelp); }

QString GeneralModel::secureNote() const {
  return qtText(PlatformWording::reworded(
      "Typing sounds are paused by macOS Secure Input. Finish or close the password field to resume."));
}

QString GeneralModel::refreshDetail() const {
  return qtText(PlatformWording::reworded(
      "Runs visualizer animations at up to 120 fps on ProMotion displays. Turn off to cap them at 60 fps."));
}

}  // namespace plinkhaven::ui
