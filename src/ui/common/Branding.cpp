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
  for (int px : std::array{16, 22, 24, 32, 44, 48})
    icon.addPixmap(QPixmap::fromImage(trayImage(px, kTrayColour)));
  return icon;
}

}  // namespace Branding

}  // namespace plinkhaven
