// The switch picture's stem press in whole device pixels: down at a steady rate to the bottom and
// back up, the picture changing only when the stem reaches another pixel, so a press asks for a
// frame per pixel moved rather than a frame per display refresh. Qt-free.
#pragma once

#include <optional>

#include "ui/common/Geometry.hpp"

namespace plinkhaven::ui {

/// A stem offset in device pixels.
struct StemPixels {
  int x = 0;
  int y = 0;
  bool operator==(const StemPixels&) const = default;
};

class StemDip {
 public:
  static constexpr double kDownMs = 55;
  static constexpr double kUpMs = 120;

  /// `bottom`: where a full press puts the stem, in device pixels (rounded to whole ones).
  explicit StemDip(PointD bottom = {});

  /// A press at `nowMs`. A press during a dip carries on down from where the stem is rather than
  /// jumping back to rest, so fast typing holds the stem low instead of flickering it.
  void press(double nowMs);
  /// 0 at rest, 1 at the bottom.
  double depthAt(double nowMs) const;
  StemPixels offsetAt(double nowMs) const;
  /// When after `nowMs` the offset next changes; none once the stem is back at rest.
  std::optional<double> nextChangeAfter(double nowMs) const;

 private:
  StemPixels bottom_;
  std::optional<double> pressedAt_;
  double startDepth_ = 0;
};

}  // namespace plinkhaven::ui
