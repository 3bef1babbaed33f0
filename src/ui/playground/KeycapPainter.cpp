#include "ui/playground/KeycapPainter.hpp"

#include "app/QtText.hpp"
#include "common/LuminosityBlend.hpp"
#include "ui/common/Style.hpp"
#include "ui/playground/PaintColors.hpp"
#include "ui/playground/PlaygroundRules.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace plinkhaven::ui {

namespace {

constexpr double kCapCorner = 5;
constexpr double kTextureOpacity = 0.28;
constexpr double kShadowDrop = 2;
constexpr uint16_t kSpace = 49;

QSizeF drawnCap(const KeycapModel& key) { return {capWidth(key.cap.width()), key.cap.height()}; }

/// The fill with the texture's luminosity blended in at 0.28 of each texel's opacity, on 8-bit sRGB.
QImage blend(QColor fill, const QImage& texture, QSize pixels) {
  QImage out(pixels, QImage::Format_ARGB32);
  out.fill(fill);
  if (texture.isNull() || pixels.isEmpty()) return out;
  // Scaled with its aspect kept until it covers the cap; what overflows is cut off.
  const QImage covered = texture.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
  const int left = (covered.width() - pixels.width()) / 2;
  const int top = (covered.height() - pixels.height()) / 2;
  const Rgb8 base{static_cast<uint8_t>(fill.red()), static_cast<uint8_t>(fill.green()),
                  static_cast<uint8_t>(fill.blue())};
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(covered.constScanLine(y + top)) + left;
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      const QRgb texel = in[x];
      const Rgb8 lit =
          luminosityBlend(base, {static_cast<uint8_t>(qRed(texel)), static_cast<uint8_t>(qGreen(texel)),
                                 static_cast<uint8_t>(qBlue(texel))});
      const double amount = kTextureOpacity * qAlpha(texel) / 255.0;
      const auto mix = [amount](int from, int to) {
        return static_cast<int>(std::lround(from + (to - from) * amount));
      };
      row[x] = qRgb(mix(base.red, lit.red), mix(base.green, lit.green), mix(base.blue, lit.blue));
    }
  }
  return out;
}

}  // namespace

double keycapOffset(bool pressed, bool reducedMotion) { return pressed && !reducedMotion ? 1 : 0; }

QImage blendedCap(const KeycapModel& key) {
  const QSizeF cap = drawnCap(key);
  const QSize pixels(static_cast<int>(std::ceil(cap.width() * key.devicePixelRatio)),
                     static_cast<int>(std::ceil(cap.height() * key.devicePixelRatio)));
  const QColor fill = Style::hex(qtText(keycapFill(key.code, key.pressed)));
  using Key = std::tuple<QRgb, bool, int, int, double, qint64>;
  static std::mutex mutex;
  static std::map<Key, QImage> cache;
  const Key id{fill.rgb(),      key.pressed,          pixels.width(),
               pixels.height(), key.devicePixelRatio, key.texture.cacheKey()};
  {
    std::lock_guard lock(mutex);
    if (const auto found = cache.find(id); found != cache.end()) return found->second;
  }
  QImage shaped(pixels, QImage::Format_ARGB32_Premultiplied);
  shaped.fill(Qt::transparent);
  {
    QPainter p(&shaped);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const double ratio = key.devicePixelRatio;
    shape.addRoundedRect(QRectF(0, 0, cap.width() * ratio, cap.height() * ratio), kCapCorner * ratio,
                         kCapCorner * ratio);
    p.setClipPath(shape);
    p.drawImage(0, 0, blend(fill, key.texture, pixels));
  }
  shaped.setDevicePixelRatio(key.devicePixelRatio);
  std::lock_guard lock(mutex);
  return cache.emplace(id, shaped).first->second;
}

void paintKeycap(QPainter& p, const KeycapModel& key) {
  const QSizeF cap = drawnCap(key);
  if (cap.isEmpty()) return;
  const QRectF box(QPointF(0, keycapOffset(key.pressed, key.reducedMotion)), cap);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  if (!key.pressed) {
    // A hard shadow: the cap's shape, unblurred, 2 px lower.
    p.setBrush(withAlpha(Qt::black, 0.45));
    p.drawRoundedRect(box.translated(0, kShadowDrop), kCapCorner, kCapCorner);
  }
  p.drawImage(box.topLeft(), blendedCap(key));

  if (key.code == kSpace) {
    constexpr SizeD marks{11, 9};
    const QPointF origin = box.center() - QPointF(marks.width / 2, marks.height / 2);
    const QColor ink = key.pressed ? Style::hex(QStringLiteral("3E224E")) : accentColor();
    p.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap));
    for (const Stroke& stroke : clackMarkStrokes(marks)) {
      p.drawLine(origin + QPointF(stroke.from.x, stroke.from.y), origin + QPointF(stroke.to.x, stroke.to.y));
    }
  }

  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(withAlpha(Qt::white, key.pressed ? 0.5 : 0.09), 0.5));
  p.drawRoundedRect(box.adjusted(0.25, 0.25, -0.25, -0.25), kCapCorner, kCapCorner);
  p.restore();
}

}  // namespace plinkhaven::ui
