// Texts the views show that follow a rule: percentages, slider values, choice labels and key
// legends. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace plinkhaven {

class Format final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  /// "57%" for 0.58: whole percent, truncated.
  Q_INVOKABLE static QString percent(double fraction);
  /// "57 percent", for accessibility values.
  Q_INVOKABLE static QString percentSpoken(double fraction);
  /// The symbol name a key cap shows, or "" when it shows text.
  Q_INVOKABLE static QString keySymbol(int code);
  /// The text a key cap without a symbol shows.
  Q_INVOKABLE static QString keyText(int code);
  /// A slider's value text by format code: "percent", "keys", "seconds", "scale", else a whole number.
  Q_INVOKABLE static QString value(double value, const QString& format);
  /// The symbol of a settings tab; any other text gives "xmark".
  Q_INVOKABLE static QString categorySymbol(const QString& tab);
  /// The update card's line under its title, by channel.
  Q_INVOKABLE static QString updateSubline(const QString& channel);
  /// The label of the first option ({id, label}) whose id is `value`, else `value` itself.
  Q_INVOKABLE static QString choiceLabel(const QVariantList& options, const QString& value);
};

}  // namespace plinkhaven
