#include "imagegen/RasterImages.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace imagegen {
namespace {

QImage transparentImage(int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// A rounded rectangle with a vertical gradient; returns its outline.
QPainterPath fillRounded(QPainter& painter, const QRectF& box, double radius, const QColor& top,
                         const QColor& bottom) {
  QLinearGradient fill(box.topLeft(), box.bottomLeft());
  fill.setColorAt(0, top);
  fill.setColorAt(1, bottom);
  QPainterPath path;
  path.addRoundedRect(box, radius, radius);
  painter.fillPath(path, fill);
  return path;
}

}  // namespace

// Dark enough that the idle cap's mean luminance is about that of a "303236" key (0.19): the
// overlays' "Midnight" keys take the texture's luminance whole.
QImage keycap(bool pressed) {
  QImage image = transparentImage(kKeycapSide);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const double inset = 4;
  const double radius = 18;
  // The skirt: the cap's lower, darker body. A pressed cap sinks, so less of the skirt shows.
  const QRectF skirt(inset, inset, kKeycapSide - 2 * inset, kKeycapSide - 2 * inset);
  fillRounded(painter, skirt, radius, pressed ? QColor(0x25, 0x24, 0x28) : QColor(0x2E, 0x2D, 0x31),
              pressed ? QColor(0x1D, 0x1C, 0x20) : QColor(0x23, 0x22, 0x26));

  // The top face: lighter, a little dished, nearer the bottom edge when pressed.
  const double side = pressed ? 0.14 : 0.12;
  const double topGap = kKeycapSide * (pressed ? 0.12 : 0.08);
  const double bottomGap = kKeycapSide * (pressed ? 0.14 : 0.2);
  const QRectF face(kKeycapSide * side, topGap, kKeycapSide * (1 - 2 * side),
                    kKeycapSide - topGap - bottomGap);
  const QPainterPath facePath =
      fillRounded(painter, face, radius * 0.8, pressed ? QColor(0x2F, 0x2E, 0x32) : QColor(0x3A, 0x39, 0x3D),
                  pressed ? QColor(0x2B, 0x29, 0x2E) : QColor(0x35, 0x33, 0x38));
  // A soft highlight along the face's upper edge.
  painter.setPen(QPen(QColor(255, 255, 255, pressed ? 18 : 30), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(facePath);
  return image;
}

}  // namespace imagegen
