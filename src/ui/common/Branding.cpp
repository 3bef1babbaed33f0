#include "ui/common/Branding.hpp"

#include "ui/common/MarkPainter.hpp"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace plinkhaven {

namespace Branding {

QImage trayImage(int px, const QColor& color) {
  QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  MarkPainter::paintMark(painter, QRectF(0, 0, px, px), color);
  return image;
}

QIcon trayIcon() {
  QIcon icon;
  for (int px : std::array{16, 22, 24, 32, 44, 48}) {
    QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF box(0, 0, px, px);
    MarkPainter::paintHalo(painter, box, kTrayHalo, kTrayHaloUnits);
    MarkPainter::paintMark(painter, box, kTrayColour);
    painter.end();
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace Branding

}  // namespace plinkhaven
