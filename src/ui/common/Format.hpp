// Texts every view shows that follow a rule: percentages and key legends. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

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
};

}  // namespace plinkhaven
