#include "ui/overlays/ComboGlyphItem.hpp"

#include "ui/overlays/GlowImage.hpp"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

namespace plinkhaven::ui {

namespace {

// Outline 0.075, first shadow 0.06 (0.025 down), second 0.16 at 0.6: fractions of the font size.
constexpr double kOutline = 0.075;
constexpr double kNearGlow = 0.06;
constexpr double kNearDrop = 0.025;
constexpr double kFarGlow = 0.16;
constexpr double kFarOpacity = 0.6;
// Rows blended in one call: fewer than the raster engine splits across threads.
constexpr int kBandRows = 64;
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

namespace {

/// One character's layers, each in a picture as tall as the counter's and as wide as the character
/// with the padding on both sides.
struct GlyphLayers {
  QImage glow;  // the near shadow over the far glow
  QImage outline;
  QImage fill;
};

/// The layers of `character`, its pen on a whole device pixel. The glows are blurred here once; a
/// count only places them.
const GlyphLayers& layersOf(QChar character, const QColor& color, double glyphSize, double pixelScale) {
  static QHash<QString, GlyphLayers> cache;
  const QString key = QStringLiteral("%1|%2|%3|%4")
                          .arg(character)
                          .arg(color.name(QColor::HexArgb))
                          .arg(glyphSize)
                          .arg(pixelScale);
  if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;
  // Eleven characters in a few colours and scales are on screen in a session.
  if (cache.size() > 128) cache.clear();

  const QFont font = fontOf(glyphSize);
  const QFontMetricsF metrics(font);
  const double pad = kPadding * glyphSize;
  const double height = std::ceil(metrics.height() + 2 * pad);
  const QSize pixels(
      static_cast<int>(std::ceil((metrics.horizontalAdvance(character) + 2 * pad) * pixelScale)) + 1,
      std::max(1, static_cast<int>(std::ceil(height * pixelScale))));
  const auto blank = [&] {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
  };
  QPainterPath path;
  path.addText(QPointF(pad, (height - metrics.height()) / 2 + metrics.ascent()), font, QString(character));
  const auto paintPath = [&](QImage& image, const std::function<void(QPainter&)>& draw) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixelScale, pixelScale);
    draw(painter);
  };
  GlyphLayers layers{.glow = {}, .outline = blank(), .fill = blank()};
  const double o = kOutline * glyphSize;
  paintPath(layers.outline, [&](QPainter& painter) {
    for (int i = 0; i < 8; ++i) {
      const double angle = i * std::numbers::pi / 4;
      painter.fillPath(path.translated(o * std::cos(angle), o * std::sin(angle)), color);
    }
  });
  paintPath(layers.fill, [&](QPainter& painter) { painter.fillPath(path, Qt::white); });
  QImage glyph = layers.outline;
  QPainter(&glyph).drawImage(0, 0, layers.fill);
  // The near shadow under the glyph, then the far glow under both.
  QImage nearGlow = blank();
  QPainter(&nearGlow).drawImage(QPointF(0, kNearDrop * glyphSize * pixelScale),
                                glowOf(glyph, kNearGlow * glyphSize * pixelScale, color));
  QImage near = nearGlow;
  QPainter(&near).drawImage(0, 0, glyph);
  layers.glow = glowOf(near, kFarGlow * glyphSize * pixelScale, color, kFarOpacity);
  QPainter(&layers.glow).drawImage(0, 0, nearGlow);
  return *cache.insert(key, std::move(layers));
}

}  // namespace

QImage ComboGlyphItem::picture(int count, const QColor& color, double glyphSize, double pixelScale) {
  const QSizeF logical = pictureSize(count, glyphSize);
  const QSize pixels(std::max(1, static_cast<int>(std::ceil(logical.width() * pixelScale))),
                     std::max(1, static_cast<int>(std::ceil(logical.height() * pixelScale))));
  const QFont font = fontOf(glyphSize);
  const QFontMetricsF metrics(font);
  const QString text = textOf(count);
  const double pad = kPadding * glyphSize;
  const double originX = (logical.width() - metrics.horizontalAdvance(text)) / 2;
  // Each character's layers, drawn layer by layer across the text as one drawing would: glows add
  // up where they meet, outlines under every fill.
  std::vector<std::pair<int, const GlyphLayers*>> placed;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const double pen = (originX + metrics.horizontalAdvance(text.left(i)) - pad) * pixelScale;
    // On whole pixels, so each character is drawn from the same picture wherever it stands.
    placed.emplace_back(static_cast<int>(std::lround(pen)), &layersOf(text[i], color, glyphSize, pixelScale));
  }
  QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  {
    QPainter painter(&out);
    const auto layer = [&](QImage GlyphLayers::*which, QPainter::CompositionMode mode) {
      painter.setCompositionMode(mode);
      for (const auto& [left, layers] : placed) {
        const QImage& image = layers->*which;
        // In bands: the raster engine hands a taller drawing to its thread pool, and waking the
        // pool costs more than blending these few rows here.
        for (int top = 0; top < image.height(); top += kBandRows) {
          painter.drawImage(QPoint(left, top), image, QRect(0, top, image.width(), kBandRows));
        }
      }
    };
    layer(&GlyphLayers::glow, QPainter::CompositionMode_Plus);
    layer(&GlyphLayers::outline, QPainter::CompositionMode_SourceOver);
    layer(&GlyphLayers::fill, QPainter::CompositionMode_SourceOver);
  }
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
