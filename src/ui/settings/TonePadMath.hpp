// The key tone pad's rules for QML: tones and points as QPointF, arrows as Qt key codes. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>

namespace plinkhaven::ui {

class TonePadMath final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  /// The handle's centre for the tone (x, y) on a `w` × `h` pad.
  Q_INVOKABLE static QPointF handleCentre(double w, double h, double x, double y);
  /// The tone under the pad point (px, py).
  Q_INVOKABLE static QPointF toneAt(double w, double h, double px, double py);
  /// The dots' top-left corners.
  Q_INVOKABLE static QList<QPointF> dots(double w, double h);
  /// True for the four arrow keys, the only keys the pad takes.
  Q_INVOKABLE static bool isArrow(int key);
  /// The tone after the arrow `key`; any other key leaves it.
  Q_INVOKABLE static QPointF step(double x, double y, int key);
  /// The tone after an accessibility increment (`direction` > 0) or decrement.
  Q_INVOKABLE static QPointF adjust(double x, double y, int direction);
  Q_INVOKABLE static QString accessibilityValue(double x, double y);
};

}  // namespace plinkhaven::ui
