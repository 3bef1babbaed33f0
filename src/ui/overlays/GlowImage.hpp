// Soft glows for the overlays' drawings: a blurred, tinted copy of a shape's silhouette, drawn
// beneath it as a shadow. Pure functions on images; any thread.
#pragma once

#include <QColor>
#include <QImage>

namespace plinkhaven::ui {

/// The alpha of `silhouette` blurred by about `radius` pixels (three box passes, close to a
/// Gaussian), filled with `color` at `opacity`. Same size as `silhouette`.
QImage glowOf(const QImage& silhouette, double radius, const QColor& color, double opacity = 1.0);

}  // namespace plinkhaven::ui
