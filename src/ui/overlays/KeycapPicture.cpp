#include "ui/overlays/KeycapPicture.hpp"

#include "common/LuminosityBlend.hpp"
#include "ui/common/AssetCache.hpp"
#include "ui/common/HexColor.hpp"
#include "ui/common/KeySymbols.hpp"
#include "ui/common/SymbolProvider.hpp"
#include "ui/overlays/GlowImage.hpp"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace plinkhaven::ui {

namespace {

constexpr double kCornerRadius = 4;
constexpr double kHeldOverlayOpacity = 0.65;
constexpr double kCapGlowRadius = 7;
constexpr double kGlowOpacity = 0.8;
constexpr double kLabelOpacity = 0.85;

QColor colorOf(std::string_view hex) {
  const RgbColor rgb = hexColor(hex);
  return {rgb.red, rgb.green, rgb.blue};
}

/// The texture scaled to cover `size` (aspect kept, centred), blended by luminosity over `fill`
/// at `opacity` × its alpha: QPainter has no luminosity mode, so per pixel.
QImage blendedFill(const QColor& fill, const QImage& texture, QSize size, double opacity) {
  QImage covered(size, QImage::Format_ARGB32);
  covered.fill(Qt::transparent);
  if (!texture.isNull()) {
    QPainter painter(&covered);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF scaled = QSizeF(texture.size()).scaled(QSizeF(size), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(
        QRectF(QPointF((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2), scaled),
        texture);
  }
  const Rgb8 base{static_cast<uint8_t>(fill.red()), static_cast<uint8_t>(fill.green()),
                  static_cast<uint8_t>(fill.blue())};
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < size.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(covered.constScanLine(y));
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      const QRgb t = in[x];
      const Rgb8 blended = luminosityBlend(
          base,
          {static_cast<uint8_t>(qRed(t)), static_cast<uint8_t>(qGreen(t)), static_cast<uint8_t>(qBlue(t))});
      const double a = opacity * qAlpha(t) / 255.0;
      const auto mix = [a](uint8_t from, uint8_t to) {
        return static_cast<int>(std::lround(from + (to - from) * a));
      };
      row[x] = qRgb(mix(base.red, blended.red), mix(base.green, blended.green), mix(base.blue, blended.blue));
    }
  }
  return out;
}

void drawLabel(QPainter& painter, const QRectF& box, uint16_t code, double height, const QColor& color,
               double pixelScale) {
  const double size = height < 15 ? 5 : 8;
  const std::string_view symbol = keySymbol(code);
  if (!symbol.empty()) {
    const double side = std::round(size * 1.2);
    const int pixels = std::max(1, static_cast<int>(std::lround(side * pixelScale)));
    QImage image = SymbolProvider::installed().requestImage(
        QString::fromUtf8(symbol.data(), static_cast<qsizetype>(symbol.size())) + QStringLiteral("?c=") +
            color.name().mid(1),
        nullptr, QSize(pixels, pixels));
    const QRectF target(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    painter.drawImage(target, image);
    return;
  }
  QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  font.setPixelSize(static_cast<int>(size));
  font.setWeight(QFont::Medium);
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(box, Qt::AlignCenter, QString::fromStdString(keyGlyphText(code)));
}

}  // namespace

QImage keycapPicture(const KeycapRequest& request) {
  const KeyboardTheme& theme = *request.theme;
  const double scale = request.pixelScale;
  const QSizeF logical(request.width + 2 * kCapGlowMargin, request.height + 2 * kCapGlowMargin);
  const QSize pixels(std::max(1, static_cast<int>(std::ceil(logical.width() * scale))),
                     std::max(1, static_cast<int>(std::ceil(logical.height() * scale))));
  QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);

  const QRectF capPixels(kCapGlowMargin * scale, kCapGlowMargin * scale, request.width * scale,
                         request.height * scale);
  QPainterPath shape;
  shape.addRoundedRect(capPixels, kCornerRadius * scale, kCornerRadius * scale);
  const QColor glow = colorOf(theme.glow);

  // The cap's own layers, drawn into one group the glow is cast from.
  QImage cap(pixels, QImage::Format_ARGB32_Premultiplied);
  cap.fill(Qt::transparent);
  {
    QPainter painter(&cap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = request.held ? glow : colorOf(theme.key);
    const QString file = request.resources + (request.held ? QStringLiteral("/keycap-pressed.png")
                                                           : QStringLiteral("/keycap-unpressed.png"));
    const QRect capRect = capPixels.toAlignedRect();
    const QImage blended = blendedFill(fill, AssetCache::image(file), capRect.size(), theme.textureOpacity());
    painter.setClipPath(shape);
    painter.drawImage(capRect.topLeft(), blended);
    painter.setClipping(false);
    if (request.held) {
      QColor overlay = glow;
      overlay.setAlphaF(static_cast<float>(kHeldOverlayOpacity));
      painter.fillPath(shape, overlay);
    }
    QColor label = theme.blackLabel(request.held) ? QColor(Qt::black) : QColor(Qt::white);
    painter.setOpacity(kLabelOpacity);
    painter.scale(scale, scale);
    drawLabel(painter, QRectF(kCapGlowMargin, kCapGlowMargin, request.width, request.height), request.code,
              request.height, label, scale);
  }

  QPainter painter(&picture);
  if (request.held) painter.drawImage(0, 0, glowOf(cap, kCapGlowRadius * scale, glow, kGlowOpacity));
  painter.drawImage(0, 0, cap);
  painter.end();
  picture.setDevicePixelRatio(scale);
  return picture;
}

}  // namespace plinkhaven::ui
