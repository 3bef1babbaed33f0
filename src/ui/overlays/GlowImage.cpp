#include "ui/overlays/GlowImage.hpp"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace plinkhaven::ui {

namespace {

/// The most floats a plane keeps between glows: a combo counter's at a scale of 2.
constexpr size_t kKeptPlane = 1 << 19;

// One box pass of half-width `r` down each column of `in` (`width` wide), into `out`. All columns
// advance together row by row, so memory is read in order and no column waits on its own sum; each
// column still sums in the order of a pass of its own.
void columnPass(const std::vector<float>& in, std::vector<float>& out, int width, int height, int r,
                std::vector<float>& sums) {
  const float scale = 1.0F / static_cast<float>(2 * r + 1);
  const auto w = static_cast<size_t>(width);
  const auto rowOf = [&](int y) { return in.data() + static_cast<size_t>(y) * w; };
  sums.assign(w, 0.0F);
  for (int y = 0; y <= r && y < height; ++y) {
    const float* row = rowOf(y);
    for (size_t x = 0; x < w; ++x) sums[x] += row[x];
  }
  for (int y = 0; y < height; ++y) {
    float* target = out.data() + static_cast<size_t>(y) * w;
    for (size_t x = 0; x < w; ++x) target[x] = sums[x] * scale;
    if (y - r >= 0) {
      const float* row = rowOf(y - r);
      for (size_t x = 0; x < w; ++x) sums[x] -= row[x];
    }
    if (y + r + 1 < height) {
      const float* row = rowOf(y + r + 1);
      for (size_t x = 0; x < w; ++x) sums[x] += row[x];
    }
  }
}

void transpose(const std::vector<float>& in, std::vector<float>& out, int width, int height) {
  const auto w = static_cast<size_t>(width);
  const auto h = static_cast<size_t>(height);
  for (size_t y = 0; y < h; ++y) {
    for (size_t x = 0; x < w; ++x) out[x * h + y] = in[y * w + x];
  }
}

/// std::lround for 0 ≤ `value` < 2³¹, without the library call: halves round up.
int roundedUp(double value) {
  const auto whole = static_cast<int>(value);
  return value - whole >= 0.5 ? whole + 1 : whole;
}

}  // namespace

QImage glowOf(const QImage& silhouette, double radius, const QColor& color, double opacity) {
  const QImage source = silhouette.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int width = source.width();
  const int height = source.height();
  // The planes are kept for the next glow of this thread: a fresh one costs as much again in
  // page faults as the blur itself.
  thread_local std::vector<float> alpha;
  thread_local std::vector<float> other;
  thread_local std::vector<float> sums;
  alpha.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int x = 0; x < width; ++x)
      alpha[static_cast<size_t>(y * width + x)] = static_cast<float>(qAlpha(row[x]));
  }
  // Three boxes of this half-width add up to a Gaussian of about `radius` / 2 deviation, which is
  // how soft a shadow of that radius looks.
  const int r = std::max(0, static_cast<int>(std::lround(radius / 2)));
  if (r > 0) {
    // Rows are blurred as the columns of the transposed plane.
    other.resize(alpha.size());
    for (int pass = 0; pass < 3; ++pass) {
      transpose(alpha, other, width, height);
      columnPass(other, alpha, height, width, r, sums);
      transpose(alpha, other, height, width);
      columnPass(other, alpha, width, height, r, sums);
    }
  }
  QImage glow(width, height, QImage::Format_ARGB32_Premultiplied);
  glow.setDevicePixelRatio(silhouette.devicePixelRatio());
  const double strength = std::clamp(opacity, 0.0, 1.0) * color.alphaF();
  const int red = color.red();
  const int green = color.green();
  const int blue = color.blue();
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(glow.scanLine(y));
    const float* plane = alpha.data() + static_cast<ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      // Most of a glow's picture is empty or nearly: nothing to round there.
      if (!(plane[x] > 0)) {
        row[x] = 0;
        continue;
      }
      const double a = std::clamp(plane[x] / 255.0 * strength, 0.0, 1.0);
      row[x] = qRgba(roundedUp(red * a), roundedUp(green * a), roundedUp(blue * a), roundedUp(255 * a));
    }
  }
  // A screen-wide glow's planes are not worth keeping.
  if (alpha.size() > kKeptPlane) {
    alpha = {};
    other = {};
  }
  return glow;
}

}  // namespace plinkhaven::ui
