#include "ui/overlays/BrandMarkItem.hpp"

#include "ui/common/MarkPainter.hpp"

#include <QPainter>

#include <algorithm>

namespace plinkhaven {

BrandMarkItem::BrandMarkItem(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void BrandMarkItem::setColor(const QColor& color) {
  if (color_ == color) return;
  color_ = color;
  emit colorChanged();
  update();
}

void BrandMarkItem::paint(QPainter* painter) {
  // Square and centred, so the mark keeps its proportions in any box.
  const double side = std::min(width(), height());
  const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
  painter->setRenderHint(QPainter::Antialiasing);
  MarkPainter::paintMark(*painter, box, color_);
}

}  // namespace plinkhaven
