// Texts the settings pages show that follow a page rule: slider values, tab symbols
// and the update card's line. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace plinkhaven::ui {

class SettingsFormat final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  /// A slider's value text by format code: "percent", "keys", "seconds", "scale", else a whole number.
  Q_INVOKABLE static QString value(double value, const QString& format);
  /// The symbol of a settings tab; any other text gives "xmark".
  Q_INVOKABLE static QString categorySymbol(const QString& tab);
  /// The update card's line under its title, by channel.
  Q_INVOKABLE static QString updateSubline(const QString& channel);
};

}  // namespace plinkhaven::ui
