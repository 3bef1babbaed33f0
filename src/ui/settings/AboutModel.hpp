// The About page's facts (version, build, sound library, keyboard access) and its two file
// actions. Made by the About page; main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "ui/common/SeamBoundModel.hpp"
#include "ui/common/ViewSeams.hpp"

namespace plinkhaven::ui {

class AboutModel : public plinkhaven::ui::SeamBoundModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString version READ version CONSTANT)
  Q_PROPERTY(QString build READ build CONSTANT)
  Q_PROPERTY(QString developer READ developer CONSTANT)
  Q_PROPERTY(QString library READ library NOTIFY libraryChanged)
  Q_PROPERTY(QString inputLabel READ inputLabel CONSTANT)
  Q_PROPERTY(QString inputValue READ inputValue NOTIFY inputValueChanged)
  Q_PROPERTY(QString licenseTitle READ licenseTitle CONSTANT)
  Q_PROPERTY(bool hasLicense READ hasLicense NOTIFY hasLicenseChanged)

 public:
  explicit AboutModel(QObject* parent = nullptr);

  void bind(const DecodingProgress& decoding, const InputStatus& input, Desktop& desktop);

  QString version() const { return version_; }
  QString build() const { return build_; }
  QString developer() const;
  QString library() const { return library_; }
  QString inputLabel() const;
  QString inputValue() const { return inputValue_; }
  QString licenseTitle() const;
  bool hasLicense() const;

  /// Opens the sound attribution notices; a missing file is the viewer's to report.
  Q_INVOKABLE void openNotices();
  /// Opens the updater's licence text; does nothing when it is missing.
  Q_INVOKABLE void openLicense();

 signals:
  void hasLicenseChanged();
  void libraryChanged();
  void inputValueChanged();

 private:
  void bindTo(AppStateSeams& seams) override;
  void unbound() override;
  void refreshLibrary();
  void refreshInput();

  const DecodingProgress* decoding_ = nullptr;
  const InputStatus* input_ = nullptr;
  Desktop* desktop_ = nullptr;
  QString version_;
  QString build_;
  QString library_;
  QString inputValue_;
};

}  // namespace plinkhaven::ui
