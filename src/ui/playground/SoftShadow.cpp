#include "ui/playground/SoftShadow.hpp"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace plinkhaven::ui {

namespace {

/// One pass of a running-sum box blur of `radius` along rows (`stride` 1) or columns.
void shadowBoxPass(std::vector<float>& values, int width, int height, int radius, bool rows) {
  const int lines = rows ? height : width;
  const int length = rows ? width : height;
  std::vector<float> line(static_cast<size_t>(length));
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  for (int l = 0; l < lines; ++l) {
    const auto at = [&](int i) -> float& {
      return values[static_cast<size_t>(rows ? l * width + i : i * width + l)];
    };
    for (int i = 0; i < length; ++i) line[static_cast<size_t>(i)] = at(i);
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += i >= 0 && i < length ? line[static_cast<size_t>(i)] : 0;
    for (int i = 0; i < length; ++i) {
      at(i) = sum * scale;
      const int out = i - radius;
      const int in = i + radius + 1;
      if (out >= 0) sum -= line[static_cast<size_t>(out)];
      if (in < length) sum += line[static_cast<size_t>(in)];
    }
  }
}

SoftShadow render(double diameter, double blur, double opacity, double ratio) {
  const double sigma = blur / 2 * ratio;
  // Three box passes of this radius have about the Gaussian's deviation.
  const int radius = std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
  const double margin = std::ceil(3.0 * radius / ratio) + 1;
  const int side = static_cast<int>(std::ceil((diameter + 2 * margin) * ratio));

  QImage mask(side, side, QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(margin * ratio, margin * ratio, diameter * ratio, diameter * ratio));
  }
  std::vector<float> alpha(static_cast<size_t>(side) * static_cast<size_t>(side));
  for (int y = 0; y < side; ++y) {
    const uchar* row = mask.constScanLine(y);
    for (int x = 0; x < side; ++x) alpha[static_cast<size_t>(y * side + x)] = row[x] / 255.0f;
  }
  for (int pass = 0; pass < 3; ++pass) {
    shadowBoxPass(alpha, side, side, radius, true);
    shadowBoxPass(alpha, side, side, radius, false);
  }
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < side; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < side; ++x) {
      const int a = static_cast<int>(std::lround(alpha[static_cast<size_t>(y * side + x)] * opacity * 255));
      row[x] = qRgba(0, 0, 0, std::clamp(a, 0, 255));
    }
  }
  image.setDevicePixelRatio(ratio);
  return {image, margin};
}

}  // namespace

const SoftShadow& SoftShadow::circle(double diameter, double blur, double opacity, double devicePixelRatio) {
  static std::mutex mutex;
  static std::map<std::tuple<double, double, double, double>, SoftShadow> cache;
  std::lock_guard lock(mutex);
  const auto key = std::make_tuple(diameter, blur, opacity, devicePixelRatio);
  auto found = cache.find(key);
  if (found == cache.end())
    found = cache.emplace(key, render(diameter, blur, opacity, devicePixelRatio)).first;
  return found->second;
}

}  // namespace plinkhaven::ui
