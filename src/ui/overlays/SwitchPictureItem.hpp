// The switch's still picture where Qt Quick draws without a GPU: the model's pictures made at build
// time (everything but the stem, the stem, and what covers the stem), the stem's greys multiplied
// by the profile's stem colour and moved down by a press. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QUrl>

namespace plinkhaven::ui {

class SwitchPictureItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT

  /// The folder holding the pictures (switch-picture-back.png and the others, 1x and @2x).
  Q_PROPERTY(QUrl resources READ resources WRITE setResources NOTIFY resourcesChanged)
  Q_PROPERTY(QColor stemColor READ stemColor WRITE setStemColor NOTIFY stemColorChanged)
  /// 0 at rest, 1 at the bottom of a press.
  Q_PROPERTY(double depth READ depth WRITE setDepth NOTIFY depthChanged)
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
  double depth() const { return depth_; }
  void setDepth(double depth);
  bool ready() const { return !layers_[0].back.isNull(); }

  void paint(QPainter* painter) override;

 Q_SIGNALS:
  void resourcesChanged();
  void stemColorChanged();
  void depthChanged();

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

  QUrl resources_;
  QColor stemColor_{Qt::white};
  double depth_ = 0;
  Layers layers_[2];
};

}  // namespace plinkhaven::ui
