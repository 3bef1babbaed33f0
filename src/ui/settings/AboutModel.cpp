#include "ui/settings/AboutModel.hpp"

#include "app/InfoFile.hpp"
#include "app/QtText.hpp"
#include "common/PlatformWording.hpp"
#include "ui/settings/SettingsRules.hpp"

#include <QUrl>

#include <filesystem>

#include <string>

namespace plinkhaven::ui {

namespace {

QUrl fileUrl(const std::filesystem::path& path) {
  return QUrl::fromLocalFile(QString::fromStdString(path.string()));
}

}  // namespace

AboutModel::AboutModel(QObject* parent)
    : SeamBoundModel(parent),
      version_(qtText(versionText(InfoFile::get()))),
      build_(qtText(buildText(InfoFile::get()))) {}

void AboutModel::bindTo(AppStateSeams& seams) { bind(seams.decoding(), seams.input(), seams.desktop()); }

void AboutModel::bind(const DecodingProgress& decoding, const InputStatus& input, Desktop& desktop) {
  unbind();
  decoding_ = &decoding;
  input_ = &input;
  desktop_ = &desktop;
  keep(decoding.onDecodingChanged(this, [this] { refreshLibrary(); }));
  keep(input.onEventCounted(this, [this] { refreshInput(); }));
  keep(input.onInputChanged(this, [this] { refreshInput(); }));
  emit hasLicenseChanged();
  refreshLibrary();
  refreshInput();
}

void AboutModel::unbound() {
  decoding_ = nullptr;
  input_ = nullptr;
  desktop_ = nullptr;
}

void AboutModel::refreshLibrary() {
  if (!decoding_) return;
  QString library = QString::number(decoding_->decodedSamples()) + QStringLiteral(" decoded samples");
  if (library == library_) return;
  library_ = std::move(library);
  emit libraryChanged();
}

void AboutModel::refreshInput() {
  if (!input_) return;
  QString value = qtText(aboutInputValue({input_->permission(), input_->monitoring(), input_->secureInput()},
                                         input_->eventCount()));
  if (value == inputValue_) return;
  inputValue_ = std::move(value);
  emit inputValueChanged();
}

QString AboutModel::developer() const { return qtText(kDeveloper); }

QString AboutModel::inputLabel() const { return qtText(PlatformWording::reworded("Input Monitoring")); }

QString AboutModel::licenseTitle() const { return qtText(std::string(kUpdaterName) + " license"); }

bool AboutModel::hasLicense() const {
  return desktop_ && licensePath(desktop_->resources().parent_path()).has_value();
}

void AboutModel::openNotices() {
  if (desktop_) desktop_->openFile(fileUrl(desktop_->resources() / "Sounds" / "ATTRIBUTION.md"));
}

void AboutModel::openLicense() {
  if (!desktop_) return;
  if (const auto license = licensePath(desktop_->resources().parent_path()))
    desktop_->openFile(fileUrl(*license));
}

}  // namespace plinkhaven::ui
