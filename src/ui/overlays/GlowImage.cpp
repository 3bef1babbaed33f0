#include "ui/overlays/GlowImage.hpp"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace plinkhaven::ui {

namespace {

// One box pass of half-width `r` along rows (or columns) of an alpha plane.
void glowBoxPass(std::vector<float>& plane, int width, int height, int r, bool rows) {
  if (r <= 0) return;
  const int lines = rows ? height : width;
  const int length = rows ? width : height;
  std::vector<float> line(static_cast<size_t>(length));
  const float scale = 1.0F / static_cast<float>(2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    const auto at = [&](int i) -> float& {
      return rows ? plane[static_cast<size_t>(l * width + i)] : plane[static_cast<size_t>(i * width + l)];
    };
    for (int i = 0; i < length; ++i) line[static_cast<size_t>(i)] = at(i);
    float sum = 0;
    for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < length) ? line[static_cast<size_t>(i)] : 0.0F;
    for (int i = 0; i < length; ++i) {
      at(i) = sum * scale;
      const int out = i - r;
      const int in = i + r + 1;
      if (out >= 0) sum -= line[static_cast<size_t>(out)];
      if (in < length) sum += line[static_cast<size_t>(in)];
    }
  }
}

}  // namespace

QImage glowOf(const QImage& silhouette, double radius, const QColor& color, double opacity) {
  const QImage source = silhouette.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int width = source.width();
  const int height = source.height();
  std::vector<float> alpha(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int x = 0; x < width; ++x)
      alpha[static_cast<size_t>(y * width + x)] = static_cast<float>(qAlpha(row[x]));
  }
  // Three boxes of this half-width add up to a Gaussian of about `radius` / 2 deviation, which is
  // how soft a shadow of that radius looks.
  const int r = std::max(0, static_cast<int>(std::lround(radius / 2)));
  for (int pass = 0; pass < 3; ++pass) {
    glowBoxPass(alpha, width, height, r, true);
    glowBoxPass(alpha, width, height, r, false);
  }
  QImage glow(width, height, QImage::Format_ARGB32_Premultiplied);
  glow.setDevicePixelRatio(silhouette.devicePixelRatio());
  const double strength = std::clamp(opacity, 0.0, 1.0) * color.alphaF();
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(glow.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const double a = std::clamp(alpha[static_cast<size_t>(y * width + x)] / 255.0 * strength, 0.0, 1.0);
      row[x] = qRgba(static_cast<int>(std::lround(color.red() * a)),
                     static_cast<int>(std::lround(color.green() * a)),
                     static_cast<int>(std::lround(color.blue() * a)), static_cast<int>(std::lround(255 * a)));
    }
  }
  return glow;
}

}  // namespace plinkhaven::ui
