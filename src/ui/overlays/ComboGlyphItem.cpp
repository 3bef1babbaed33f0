#include "ui/overlays/ComboGlyphItem.hpp"

#include "ui/overlays/GlowImage.hpp"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <cmath>
#include <numbers>

namespace plinkhaven::ui {

namespace {

// Outline 0.075, first shadow 0.06 (0.025 down), second 0.16 at 0.6: fractions of the font size.
constexpr double kOutline = 0.075;
constexpr double kNearGlow = 0.06;
constexpr double kNearDrop = 0.025;
constexpr double kFarGlow = 0.16;
constexpr double kFarOpacity = 0.6;
// Room around the text for the outline and both glows.
constexpr double kPadding = kOutline + 2 * kFarGlow + kNearDrop;

QString textOf(int count) { return QStringLiteral("×") + QString::number(count); }

QFont fontOf(double size) {
  QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  font.setWeight(QFont::Black);
  return font;
}

}  // namespace

ComboGlyphItem::ComboGlyphItem(QQuickItem* parent) : QQuickPaintedItem(parent) { changed(); }

void ComboGlyphItem::setCount(int count) {
  if (count == count_) return;
  count_ = count;
  changed();
  emit countChanged();
}

void ComboGlyphItem::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  changed();
  emit colorChanged();
}

void ComboGlyphItem::setGlyphSize(double size) {
  if (size == glyphSize_) return;
  glyphSize_ = size;
  changed();
  emit glyphSizeChanged();
}

void ComboGlyphItem::setRenderScale(double scale) {
  if (scale == renderScale_) return;
  renderScale_ = scale;
  changed();
  emit renderScaleChanged();
}

void ComboGlyphItem::changed() {
  const QSizeF size = pictureSize(count_, glyphSize_);
  setImplicitSize(size.width(), size.height());
  const double dpr = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
  setTextureSize((size * std::max(renderScale_, 0.1) * dpr).toSize());
  update();
}

QSizeF ComboGlyphItem::pictureSize(int count, double glyphSize) {
  const QFontMetricsF metrics(fontOf(glyphSize));
  const double pad = kPadding * glyphSize;
  return {std::ceil(metrics.horizontalAdvance(textOf(count)) + 2 * pad),
          std::ceil(metrics.height() + 2 * pad)};
}

QImage ComboGlyphItem::picture(int count, const QColor& color, double glyphSize, double pixelScale) {
  static QHash<QString, QImage> cache;
  const QString key = QStringLiteral("%1|%2|%3|%4")
                          .arg(count)
                          .arg(color.name(QColor::HexArgb))
                          .arg(glyphSize)
                          .arg(pixelScale);
  if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;
  // A handful of counts and colours are on screen in a session; older pictures are dropped.
  if (cache.size() > 64) cache.clear();

  const QSizeF logical = pictureSize(count, glyphSize);
  const QSize pixels(std::max(1, static_cast<int>(std::ceil(logical.width() * pixelScale))),
                     std::max(1, static_cast<int>(std::ceil(logical.height() * pixelScale))));
  QImage glyph(pixels, QImage::Format_ARGB32_Premultiplied);
  glyph.fill(Qt::transparent);
  {
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixelScale, pixelScale);
    const QFont font = fontOf(glyphSize);
    const QFontMetricsF metrics(font);
    const QString text = textOf(count);
    const QPointF origin((logical.width() - metrics.horizontalAdvance(text)) / 2,
                         (logical.height() - metrics.height()) / 2 + metrics.ascent());
    QPainterPath path;
    path.addText(origin, font, text);
    const double o = kOutline * glyphSize;
    for (int i = 0; i < 8; ++i) {
      const double angle = i * std::numbers::pi / 4;
      painter.fillPath(path.translated(o * std::cos(angle), o * std::sin(angle)), color);
    }
    painter.fillPath(path, Qt::white);
  }
  // The near shadow under the glyph, then the far glow under both.
  QImage near(pixels, QImage::Format_ARGB32_Premultiplied);
  near.fill(Qt::transparent);
  {
    QPainter painter(&near);
    painter.drawImage(QPointF(0, kNearDrop * glyphSize * pixelScale),
                      glowOf(glyph, kNearGlow * glyphSize * pixelScale, color));
    painter.drawImage(0, 0, glyph);
  }
  QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  {
    QPainter painter(&out);
    painter.drawImage(0, 0, glowOf(near, kFarGlow * glyphSize * pixelScale, color, kFarOpacity));
    painter.drawImage(0, 0, near);
  }
  cache.insert(key, out);
  return out;
}

void ComboGlyphItem::paint(QPainter* painter) {
  const double dpr = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
  const QImage image = picture(count_, color_, glyphSize_, std::max(renderScale_, 0.1) * dpr);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF size = pictureSize(count_, glyphSize_);
  painter->drawImage(QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size),
                     image);
}

}  // namespace plinkhaven::ui
