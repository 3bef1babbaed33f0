// The bezel's glow: one soft arch of the theme's glow colour per held key (else the last key) along
// a strip as wide as the screen. The blurred arch is made once per colour, blend, height and pixel
// scale; a key only composites copies of it. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QList>
#include <QQuickPaintedItem>
#include <QString>

#include <cstdint>
#include <vector>

namespace plinkhaven::ui {

class BezelItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  /// The keyboard theme's name as stored; an unknown name glows as the first theme.
  Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged)
  /// Held key codes (typing or previews).
  Q_PROPERTY(QList<int> held READ held WRITE setHeld NOTIFY heldChanged)
  /// Glows alone while no key is held.
  Q_PROPERTY(int lastKey READ lastKey WRITE setLastKey NOTIFY lastKeyChanged)
  /// 0 to 1: how far the glows spread.
  Q_PROPERTY(double blend READ blend WRITE setBlend NOTIFY blendChanged)

 public:
  explicit BezelItem(QQuickItem* parent = nullptr);

  QString theme() const { return theme_; }
  void setTheme(const QString& theme);
  QList<int> held() const { return held_; }
  void setHeld(const QList<int>& held);
  int lastKey() const { return lastKey_; }
  void setLastKey(int code);
  double blend() const { return blend_; }
  void setBlend(double blend);

  void paint(QPainter* painter) override;

  /// One key's arch on a strip `height` high, blurred, at glow opacity: `pixelScale` device pixels
  /// per logical one. Its left edge lies `spritePadding(blend)` left of the arch's ellipse; it is
  /// as high as the strip.
  static QImage sprite(const QColor& glow, double blend, double height, double pixelScale);
  /// How far the blur reaches beyond the ellipse, in logical pixels.
  static double spritePadding(double blend);

 Q_SIGNALS:
  void themeChanged();
  void heldChanged();
  void lastKeyChanged();
  void blendChanged();

 private:
  /// Repaints only when the keys that glow change: a key's release leaves it glowing as the last.
  void restage();

  struct SpriteKey {
    QRgb glow = 0;
    double blend = -1;
    double height = -1;
    double pixelScale = -1;
    bool operator==(const SpriteKey&) const = default;
  };

  QString theme_;
  QList<int> held_;
  int lastKey_ = 0;
  double blend_ = 0.6;
  std::vector<uint16_t> glowing_;
  SpriteKey spriteKey_;
  QImage sprite_;
};

}  // namespace plinkhaven::ui
