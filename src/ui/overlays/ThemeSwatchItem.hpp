// One cell of the theme picker drawn as one picture: a combo colour's counter on its dark box, or a
// keyboard theme's plate with three keys, ringed as the cell is chosen. Each look is drawn once per
// pixel scale and kept, so a page made again only places the pictures. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QRectF>

namespace plinkhaven::ui {

class ThemeSwatchItem : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  /// A combo colour's counter rather than a keyboard theme's plate.
  Q_PROPERTY(bool combo READ combo WRITE setCombo NOTIFY lookChanged)
  /// The counter's colour, or the plate's.
  Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY lookChanged)
  /// A keyboard theme's idle key colour.
  Q_PROPERTY(QColor keyColor READ keyColor WRITE setKeyColor NOTIFY lookChanged)
  Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY lookChanged)

 public:
  struct Look {
    bool combo = false;
    QColor fill;
    QColor keyColor;
    bool selected = false;
  };
  /// The cell's size; the counter's glow may reach past it.
  static constexpr QSizeF kCell{40, 27};

  explicit ThemeSwatchItem(QQuickItem* parent = nullptr);

  bool combo() const { return look_.combo; }
  void setCombo(bool combo);
  QColor fill() const { return look_.fill; }
  void setFill(const QColor& fill);
  QColor keyColor() const { return look_.keyColor; }
  void setKeyColor(const QColor& color);
  bool selected() const { return look_.selected; }
  void setSelected(bool selected);

  /// Where the picture of `look` stands, in the cell's logical pixels.
  static QRectF pictureRect(const Look& look);
  /// The picture of `look` over pictureRect() at `pixelScale` device pixels per logical one; the
  /// same look and scale give the same image, drawn once.
  static QImage picture(const Look& look, double pixelScale);

 Q_SIGNALS:
  void lookChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  void changed();

  Look look_;
  bool lookDirty_ = true;
};

}  // namespace plinkhaven::ui
