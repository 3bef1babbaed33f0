// One key of the playground's on-screen keyboard as drawn: the hard shadow, the fill with the
// keycap texture blended in by luminosity, the space bar's clack marks and the outline; a pressed
// cap sits 1 px lower unless motion is reduced. The blended cap is made once per fill, state, size
// and pixel ratio and kept for the process. Any thread.
#pragma once

#include <QImage>
#include <QSizeF>

#include <cstdint>

class QPainter;

namespace plinkhaven::ui {

/// Everything one keycap shows.
struct KeycapModel {
  /// The cap without its shadow; a width below 8 is drawn 8 wide.
  QSizeF cap;
  uint16_t code = 0;
  bool pressed = false;
  bool reducedMotion = false;
  /// The keycap texture of the cap's state; a null image leaves that layer out.
  QImage texture;
  double devicePixelRatio = 1;
};

/// Room below the cap for the shadow and the pressed offset.
inline constexpr double kKeycapShadowRoom = 3;

/// How far the pressed cap moves down: 1, or 0 under reduced motion or when not pressed.
double keycapOffset(bool pressed, bool reducedMotion);

/// Paints the keycap at the painter's origin: the cap's box plus kKeycapShadowRoom below it.
void paintKeycap(QPainter& painter, const KeycapModel& key);

/// The fill and texture of one cap, clipped to its rounded shape, in device pixels; cached.
QImage blendedCap(const KeycapModel& key);

}  // namespace plinkhaven::ui
