// The key panel's placement rule for QML: rectangles as QRectF, the result as a plain map. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QVariantMap>

namespace plinkhaven::ui {

class KeyPanelGeometry final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  /// placeKeyPanel's answer: side ("below", "above", "right", "left"), x and y of the panel's top
  /// left corner, and arrowX and arrowY where its arrow leaves the panel.
  Q_INVOKABLE static QVariantMap place(const QRectF& key, const QSizeF& panel, const QRectF& area);
};

}  // namespace plinkhaven::ui
