#include "ui/overlays/ThemeSwatchItem.hpp"

#include "ui/overlays/ComboGlyphItem.hpp"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>

#include <cmath>

namespace plinkhaven::ui {

namespace {

// The counter a combo cell shows, at its font size.
constexpr int kComboCount = 9;
constexpr double kComboGlyphSize = 14;
// The combo cell's dark box and the theme cell's plate, centred in the cell.
constexpr QSizeF kComboBox{38, 27};
constexpr QSizeF kPlate{36, 23};
constexpr QSizeF kKey{6, 8};
constexpr double kKeyGap = 2;

QRectF centredIn(const QRectF& outer, QSizeF size) {
  return {outer.x() + (outer.width() - size.width()) / 2, outer.y() + (outer.height() - size.height()) / 2,
          size.width(), size.height()};
}

/// Centred on whole logical pixels, as Qt Quick centres an anchored item.
QRectF alignedIn(const QRectF& outer, QSizeF size) {
  const QRectF centred = centredIn(outer, size);
  return {std::round(centred.x()), std::round(centred.y()), size.width(), size.height()};
}

QRectF glyphRect() {
  const QRectF box = centredIn({{0, 0}, ThemeSwatchItem::kCell}, kComboBox);
  return alignedIn(box, ComboGlyphItem::pictureSize(kComboCount, kComboGlyphSize));
}

/// A rounded rectangle filled with `fill` inside a `border`-wide ring of `ring`, as a Rectangle of
/// Qt Quick draws one: the ring inside the rectangle's edge, and no ring at all in a clear colour.
void drawRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& fill, double border,
                 const QColor& ring) {
  if (ring.alpha() == 0) border = 0;
  QPainterPath outer;
  outer.addRoundedRect(rect, radius, radius);
  QPainterPath inner;
  const double innerRadius = std::max(0.0, radius - border);
  inner.addRoundedRect(rect.adjusted(border, border, -border, -border), innerRadius, innerRadius);
  if (fill.alpha() > 0) painter.fillPath(border > 0 ? inner : outer, fill);
  if (border > 0) painter.fillPath(outer.subtracted(inner), ring);
}

QImage drawn(const ThemeSwatchItem::Look& look, double pixelScale) {
  const QRectF area = ThemeSwatchItem::pictureRect(look);
  QImage image(std::max(1, static_cast<int>(std::ceil(area.width() * pixelScale))),
               std::max(1, static_cast<int>(std::ceil(area.height() * pixelScale))),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.scale(pixelScale, pixelScale);
  painter.translate(-area.topLeft());
  const QRectF cell({0, 0}, ThemeSwatchItem::kCell);
  if (look.combo) {
    // The counter on a dark box, ringed while chosen.
    drawRounded(painter, centredIn(cell, kComboBox), 4, QColor::fromRgbF(0, 0, 0, 0.15), 1,
                look.selected ? QColor::fromRgbF(1, 1, 1, 0.7) : QColor(Qt::transparent));
    painter.drawImage(glyphRect(),
                      ComboGlyphItem::picture(kComboCount, look.fill, kComboGlyphSize, pixelScale));
    return image;
  }
  // Three keys on the theme's plate, always ringed, brighter while chosen.
  drawRounded(painter, cell, 5, Qt::transparent, 1, QColor::fromRgbF(1, 1, 1, look.selected ? 0.7 : 0.08));
  const QRectF plate = centredIn(cell, kPlate);
  drawRounded(painter, plate, 4, look.fill, 0, Qt::transparent);
  const QRectF keys = alignedIn(plate, {3 * kKey.width() + 2 * kKeyGap, kKey.height()});
  for (int i = 0; i < 3; ++i) {
    drawRounded(painter, {{keys.x() + i * (kKey.width() + kKeyGap), keys.y()}, kKey}, 1, look.keyColor, 0,
                Qt::transparent);
  }
  return image;
}

}  // namespace

ThemeSwatchItem::ThemeSwatchItem(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents);
  setImplicitSize(kCell.width(), kCell.height());
}

void ThemeSwatchItem::setCombo(bool combo) {
  if (combo == look_.combo) return;
  look_.combo = combo;
  changed();
}

void ThemeSwatchItem::setFill(const QColor& fill) {
  if (fill == look_.fill) return;
  look_.fill = fill;
  changed();
}

void ThemeSwatchItem::setKeyColor(const QColor& color) {
  if (color == look_.keyColor) return;
  look_.keyColor = color;
  changed();
}

void ThemeSwatchItem::setSelected(bool selected) {
  if (selected == look_.selected) return;
  look_.selected = selected;
  changed();
}

void ThemeSwatchItem::changed() {
  lookDirty_ = true;
  update();
  emit lookChanged();
}

QRectF ThemeSwatchItem::pictureRect(const Look& look) {
  const QRectF cell({0, 0}, kCell);
  return look.combo ? cell.united(glyphRect()) : cell;
}

QImage ThemeSwatchItem::picture(const Look& look, double pixelScale) {
  static QHash<QString, QImage> cache;
  const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(look.combo)
                          .arg(look.fill.name(QColor::HexArgb))
                          .arg(look.combo ? QString() : look.keyColor.name(QColor::HexArgb))
                          .arg(look.selected)
                          .arg(pixelScale);
  if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;
  // Two dozen cells in a scale or two are all a session shows.
  if (cache.size() > 256) cache.clear();
  return *cache.insert(key, drawn(look, pixelScale));
}

QSGNode* ThemeSwatchItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/) {
  auto* node = static_cast<QSGImageNode*>(old);
  QQuickWindow* view = window();
  if (view == nullptr) return node;
  if (node == nullptr) {
    node = view->createImageNode();
    node->setOwnsTexture(true);
    node->setFiltering(QSGTexture::Linear);
    lookDirty_ = true;
  }
  if (lookDirty_) {
    lookDirty_ = false;
    node->setTexture(view->createTextureFromImage(picture(look_, view->effectiveDevicePixelRatio()),
                                                  QQuickWindow::TextureHasAlphaChannel));
  }
  node->setRect(pictureRect(look_));
  return node;
}

}  // namespace plinkhaven::ui
