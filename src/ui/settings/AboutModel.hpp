// The About page's facts (version, build, sound library, keyboard access) and its two file
// actions. Made by the About page; main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include "app/AppState.hpp"

namespace plinkhaven::ui {

class AboutModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(plinkhaven::AppState* state READ state WRITE setState NOTIFY stateChanged REQUIRED)
  Q_PROPERTY(QString version READ version CONSTANT)
  Q_PROPERTY(QString build READ build CONSTANT)
  Q_PROPERTY(QString developer READ developer CONSTANT)
  Q_PROPERTY(QString library READ library NOTIFY libraryChanged)
  Q_PROPERTY(QString inputLabel READ inputLabel CONSTANT)
  Q_PROPERTY(QString inputValue READ inputValue NOTIFY inputValueChanged)
  Q_PROPERTY(QString licenseTitle READ licenseTitle CONSTANT)
  Q_PROPERTY(bool hasLicense READ hasLicense NOTIFY stateChanged)

 public:
  explicit AboutModel(QObject* parent = nullptr);

  AppState* state() const { return state_; }
  void setState(AppState* state);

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
  void stateChanged();
  void libraryChanged();
  void inputValueChanged();

 private:
  void refreshLibrary();
  void refreshInput();

  QPointer<AppState> state_;
  QString version_;
  QString build_;
  QString library_;
  QString inputValue_;
};

}  // namespace plinkhaven::ui
