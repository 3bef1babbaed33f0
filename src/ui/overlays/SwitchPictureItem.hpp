// The switch's still picture where Qt Quick draws without a GPU: the model's pictures made at build
// time (everything but the stem, the stem, and what covers the stem), the stem's greys multiplied
// by the profile's stem colour and moved down by a press. Each layer is drawn once at the view's
// size into a node of its own, so a frame of a press only moves the stem's node, and a press asks
// for a frame only when the stem reaches another device pixel. Main thread (its nodes on the render
// thread).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QQuickItem>
#include <QTimer>
#include <QUrl>

#include "ui/overlays/StemDip.hpp"

namespace plinkhaven::ui {

class SwitchPictureItem : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT

  /// The folder holding the pictures (switch-picture-back.png and the others, 1x and @2x).
  Q_PROPERTY(QUrl resources READ resources WRITE setResources NOTIFY resourcesChanged)
  Q_PROPERTY(QColor stemColor READ stemColor WRITE setStemColor NOTIFY stemColorChanged)
  /// Where a press has moved the stem, in device pixels.
  Q_PROPERTY(QPoint stemOffset READ stemOffset NOTIFY stemOffsetChanged)
  /// False while the pictures cannot be read: the item then draws nothing.
  Q_PROPERTY(bool ready READ ready NOTIFY resourcesChanged)

 public:
  /// The size the pictures were made for at a scale of 1; a view of another height scales them.
  static constexpr QSize kPictureSize{190, 170};

  explicit SwitchPictureItem(QQuickItem* parent = nullptr);

  QUrl resources() const { return resources_; }
  void setResources(const QUrl& resources);
  QColor stemColor() const { return stemColor_; }
  void setStemColor(const QColor& color);
  QPoint stemOffset() const { return stemOffset_; }
  /// Dips the stem once; a press during a dip carries it on from where the stem is.
  Q_INVOKABLE void press();
  bool ready() const { return !layers_[0].back.isNull(); }

  /// How many times the layers were drawn at a size so far; a press draws none.
  Q_INVOKABLE int layersDrawn() const { return layersDrawn_; }

 Q_SIGNALS:
  void resourcesChanged();
  void stemColorChanged();
  void stemOffsetChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void geometryChange(const QRectF& now, const QRectF& before) override;

 private:
  struct Layers {
    QImage back;
    QImage stem;
    QImage front;
    /// A full press on this picture, in its pixels.
    QPointF press;
    QImage tinted;
    QColor tintedWith;
  };

  Layers& layersFor(double devicePixels);
  void tint(Layers& layers) const;
  void showDip();

  QUrl resources_;
  QColor stemColor_{Qt::white};
  StemDip dip_;
  QElapsedTimer sincePress_;
  QTimer nextPixel_;
  QPoint stemOffset_;
  Layers layers_[2];
  bool redraw_ = true;  // the layers are drawn anew at the next frame
  int layersDrawn_ = 0;
};

}  // namespace plinkhaven::ui
