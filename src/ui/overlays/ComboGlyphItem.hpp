// The combo counter: "×" and the count, outlined and glowing in one colour. Each character's glows
// are blurred once per colour, size and pixel scale; a new count only places them. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>

namespace plinkhaven::ui {

class ComboGlyphItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  /// The counter's font size; every other measure is a fraction of it.
  Q_PROPERTY(double glyphSize READ glyphSize WRITE setGlyphSize NOTIFY glyphSizeChanged)
  /// How much the view scales this item up, so the picture is made sharp at that size.
  Q_PROPERTY(double renderScale READ renderScale WRITE setRenderScale NOTIFY renderScaleChanged)

 public:
  explicit ComboGlyphItem(QQuickItem* parent = nullptr);

  int count() const { return count_; }
  void setCount(int count);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  double glyphSize() const { return glyphSize_; }
  void setGlyphSize(double size);
  double renderScale() const { return renderScale_; }
  void setRenderScale(double scale);

  void paint(QPainter* painter) override;

  /// The picture at `pixelScale`, in logical pixels of `size()`.
  static QImage picture(int count, const QColor& color, double glyphSize, double pixelScale);
  /// The picture's logical size.
  static QSizeF pictureSize(int count, double glyphSize);

 Q_SIGNALS:
  void countChanged();
  void colorChanged();
  void glyphSizeChanged();
  void renderScaleChanged();

 private:
  void changed();

  int count_ = 0;
  QColor color_ = Qt::white;
  double glyphSize_ = 80;
  double renderScale_ = 1;
};

}  // namespace plinkhaven::ui
