// The playground's tone pad as drawn: gradient, glow, dotted grid with its guides, the dot, and the
// focus border. Input, the invitation text and accessibility are the QML's. Main thread (the
// painting runs on the render thread's copy of the properties, which QQuickPaintedItem takes).
#pragma once

#include "settings/AppSettings.hpp"

#include <QtQml/qqmlregistration.h>
#include <QQuickPaintedItem>
#include <QSizeF>

class QPainter;

namespace plinkhaven::ui {

/// Everything one frame of the pad shows.
struct TonePadModel {
  QSizeF size;
  /// The stored tone, unrepaired: the painting repairs it.
  Tone tone;
  bool hasSound = true;
  bool dragging = false;
};

/// Paints the pad into `size` at the painter's origin, in logical pixels.
void paintTonePad(QPainter& painter, const TonePadModel& pad);

class TonePadItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double toneX READ toneX WRITE setToneX NOTIFY lookChanged)
  Q_PROPERTY(double toneY READ toneY WRITE setToneY NOTIFY lookChanged)
  Q_PROPERTY(bool hasSound READ hasSound WRITE setHasSound NOTIFY lookChanged)
  Q_PROPERTY(bool dragging READ dragging WRITE setDragging NOTIFY lookChanged)

 public:
  explicit TonePadItem(QQuickItem* parent = nullptr);

  double toneX() const { return look_.tone.x; }
  double toneY() const { return look_.tone.y; }
  bool hasSound() const { return look_.hasSound; }
  bool dragging() const { return look_.dragging; }
  void setToneX(double x);
  void setToneY(double y);
  void setHasSound(bool hasSound);
  void setDragging(bool dragging);

  void paint(QPainter* painter) override;

 signals:
  void lookChanged();

 private:
  template <class T>
  void change(T& field, T value);

  TonePadModel look_;
};

}  // namespace plinkhaven::ui
