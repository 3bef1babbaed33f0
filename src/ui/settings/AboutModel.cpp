#include "ui/settings/AboutModel.hpp"

#include "app/InfoFile.hpp"
#include "app/QtText.hpp"
#include "common/PlatformWording.hpp"
#include "ui/settings/SettingsRules.hpp"

#include <QUrl>

#include <string>

namespace plinkhaven::ui {

namespace {

QUrl fileUrl(const std::filesystem::path& path) {
  return QUrl::fromLocalFile(QString::fromStdString(path.string()));
}

}  // namespace

AboutModel::AboutModel(QObject* parent)
    : QObject(parent),
      version_(qtText(versionText(InfoFile::get()))),
      build_(qtText(buildText(InfoFile::get()))) {}

void AboutModel::setState(AppState* state) {
  if (state_ == state) return;
  if (state_) disconnect(state_, nullptr, this, nullptr);
  state_ = state;
  if (state_) {
    connect(state_, &AppState::decodedSamplesChanged, this, &AboutModel::refreshLibrary);
    connect(state_, &AppState::globalEventCountChanged, this, &AboutModel::refreshInput);
    connect(state_, &AppState::inputHealthPublished, this, &AboutModel::refreshInput);
    connect(state_, &AppState::permissionPublished, this, &AboutModel::refreshInput);
    connect(state_, &AppState::secureInputPublished, this, &AboutModel::refreshInput);
  }
  emit stateChanged();
  refreshLibrary();
  refreshInput();
}

void AboutModel::refreshLibrary() {
  if (!state_) return;
  QString library = QString::number(state_->decodedSamples()) + QStringLiteral(" decoded samples");
  if (library == library_) return;
  library_ = std::move(library);
  emit libraryChanged();
}

void AboutModel::refreshInput() {
  if (!state_) return;
  const InputHealth& health = state_->inputHealth();
  QString value = qtText(aboutInputValue({health.permission, health.monitoring, state_->secureInput()},
                                         state_->globalEventCount()));
  if (value == inputValue_) return;
  inputValue_ = std::move(value);
  emit inputValueChanged();
}

QString AboutModel::developer() const { return qtText(kDeveloper); }

QString AboutModel::inputLabel() const { return qtText(PlatformWording::reworded("Input Monitoring")); }

QString AboutModel::licenseTitle() const { return qtText(std::string(kUpdaterName) + " license"); }

bool AboutModel::hasLicense() const {
  return state_ && licensePath(state_->resources().parent_path()).has_value();
}

void AboutModel::openNotices() {
  if (state_) state_->openFile(fileUrl(state_->resources() / "Sounds" / "ATTRIBUTION.md"));
}

void AboutModel::openLicense() {
  if (!state_) return;
  if (const auto license = licensePath(state_->resources().parent_path()))
    state_->openFile(fileUrl(*license));
}

}  // namespace plinkhaven::ui
