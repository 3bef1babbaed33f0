#include "ui/overlays/BadgePicture.hpp"

#include "ui/common/AssetCache.hpp"
#include "ui/common/KeySymbols.hpp"
#include "ui/common/Style.hpp"
#include "ui/common/SymbolProvider.hpp"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace plinkhaven::ui {

namespace {

constexpr double kLabelSize = 21;
constexpr uint16_t kSpace = 49;

/// A text role or colour of the one palette.
template <class T>
T styled(const char* role) {
  static const Style style;
  return style.property(role).value<T>();
}

/// Where a box of `size` goes centred in the badge, as the views' anchors centre an item: an odd
/// whole size keeps its larger half before the centre, so it stays on whole pixels.
double centred(double size) {
  const auto half = [](double extent) {
    return static_cast<int>(extent) % 2 != 0 ? (extent + 1) / 2 : extent / 2;
  };
  return half(kBadgeSide) - half(size);
}

/// A text centred in the badge as a text item: its line's width, its height in whole pixels, its
/// baseline its ascent down.
struct PlacedText {
  QString text;
  QFont font;
  QPointF baseline;
  double left = 0;
  double right = 0;
};

PlacedText placed(const QString& text, const QFont& font) {
  const QFontMetricsF metrics(font);
  const double width = metrics.horizontalAdvance(text);
  const double x = centred(width);
  return {text, font, QPointF(x, centred(std::ceil(metrics.ascent() + metrics.descent())) + metrics.ascent()),
          x, x + width};
}

void drawSymbol(QPainter& painter, std::string_view name, double pixelScale) {
  // White: the symbol takes the colour without its alpha, as every symbol of the views does.
  const QString id = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
                     QStringLiteral("?c=") +
                     styled<QColor>("primaryText").name(QColor::HexRgb).mid(1).toUpper();
  const double side = std::round(kLabelSize * 1.2);
  const int pixels = std::max(1, static_cast<int>(std::lround(side * pixelScale)));
  const QImage image = SymbolProvider::installed().requestImage(id, nullptr, QSize(pixels, pixels));
  painter.drawImage(QRectF(centred(side), centred(side), side, side), image);
}

}  // namespace

QImage badgePicture(const KeyBadge& badge, double pixelScale, const QString& resources) {
  const std::string_view symbol = badge.masked ? std::string_view() : keySymbol(badge.code);
  std::optional<PlacedText> text;
  if (badge.masked || badge.code == kSpace) {
    text = placed(badge.masked ? QStringLiteral("•") : QStringLiteral("␣"), styled<QFont>("keystroke"));
  } else if (symbol.empty()) {
    text = placed(QString::fromStdString(keyGlyphText(badge.code)),
                  Style::sized(styled<QFont>("bodyMedium"), kLabelSize));
  }
  // A long label runs past the cap on both sides, as a text wider than its box does.
  const double overflow = text ? std::ceil(std::max({0.0, -text->left, text->right - kBadgeSide})) : 0;
  const QSize pixels(std::max(1, static_cast<int>(std::ceil((kBadgeSide + 2 * overflow) * pixelScale))),
                     std::max(1, static_cast<int>(std::ceil(kBadgeSide * pixelScale))));
  QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  painter.scale(pixelScale, pixelScale);
  painter.translate(overflow, 0);
  const QImage cap = AssetCache::image(resources + (badge.pressed ? QStringLiteral("/keycap-pressed.png")
                                                                  : QStringLiteral("/keycap-unpressed.png")));
  if (!cap.isNull()) {
    const QSizeF fitted = QSizeF(cap.size()).scaled(kBadgeSide, kBadgeSide, Qt::KeepAspectRatio);
    painter.drawImage(
        QRectF(QPointF((kBadgeSide - fitted.width()) / 2, (kBadgeSide - fitted.height()) / 2), fitted), cap);
  }
  if (text) {
    painter.setFont(text->font);
    painter.setPen(styled<QColor>("primaryText"));
    painter.drawText(text->baseline, text->text);
  } else {
    drawSymbol(painter, symbol, pixelScale);
  }
  painter.end();
  picture.setDevicePixelRatio(pixelScale);
  return picture;
}

}  // namespace plinkhaven::ui
