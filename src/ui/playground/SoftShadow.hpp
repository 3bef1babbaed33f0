// A blurred drop shadow of a circle, drawn once per size, blur, opacity and device pixel ratio and
// kept for the process. QPainter has no blur, so the circle is blurred on the CPU. Any thread
// (painted items paint on the render thread); one mutex.
#pragma once

#include <QImage>

namespace plinkhaven::ui {

struct SoftShadow {
  /// Black, already at its opacity, with the ratio set: drawn at logical size.
  QImage image;
  /// How far the image reaches past the circle's box on every side, in logical pixels.
  double margin = 0;

  /// The shadow of a `diameter` circle blurred by `blur` logical pixels (a Gaussian of deviation
  /// blur / 2, as three box passes).
  static const SoftShadow& circle(double diameter, double blur, double opacity, double devicePixelRatio);
};

}  // namespace plinkhaven::ui
