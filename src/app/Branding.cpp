#include "app/Branding.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace plinkhaven {

namespace {

QPixmap drawKeycap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal unit = size / 16.0;
  const QColor ink(236, 236, 240);
  // A dark ground of its own: light panels (trayer, light desktop themes) would swallow a light cap.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(36, 36, 40));
  painter.drawRoundedRect(QRectF(0, 0, size, size), 3.5 * unit, 3.5 * unit);
  painter.setBrush(Qt::NoBrush);
  // The cap's outline, and its top face lifted towards the back.
  QPainterPath outline;
  outline.addRoundedRect(QRectF(1.5 * unit, 2 * unit, 13 * unit, 12 * unit), 2.5 * unit, 2.5 * unit);
  painter.setPen(QPen(ink, 1.4 * unit));
  painter.drawPath(outline);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  painter.drawRoundedRect(QRectF(4 * unit, 3.8 * unit, 8 * unit, 6.6 * unit), 1.5 * unit, 1.5 * unit);
  // The cap's front edge under the face.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(ink, 1.1 * unit, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(5 * unit, 12 * unit), QPointF(11 * unit, 12 * unit));
  return pixmap;
}

}  // namespace

QIcon Branding::menuBarImage() {
  QIcon icon;
  for (const int size : {16, 22, 24, 32, 48, 64}) icon.addPixmap(drawKeycap(size));
  return icon;
}

}  // namespace plinkhaven
