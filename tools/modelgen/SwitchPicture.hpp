// A still picture of the switch model for views that draw without a GPU: the model read back from
// its file and drawn as the 3-D view shows it (the same fit, camera, pivot and lights), with a
// depth buffer and smooth shading, in three layers so that the stem can be tinted and moved.
// Deterministic; any thread.
#pragma once

#include <QImage>
#include <QPointF>

#include <string_view>

namespace plinkhaven::modelgen {

/// The picture's size at a scale of 1: the notch's view; the playground's smaller view scales it.
inline constexpr int kPictureWidth = 190;
inline constexpr int kPictureHeight = 170;

struct SwitchPicture {
  /// Everything but the stem.
  QImage back;
  /// The stem alone, whole, in greys to be multiplied by the stem colour.
  QImage stem;
  /// What covers the stem, at rest or pressed: the housing in front of it.
  QImage front;
  /// Where a full press takes the stem on the picture, in its pixels.
  QPointF press;
};

/// The model of `glb` (a file the switch view can read) in a `width` × `height` pixel view.
/// Throws std::runtime_error when the file cannot be read.
SwitchPicture drawSwitchPicture(std::string_view glb, int width, int height);

}  // namespace plinkhaven::modelgen
