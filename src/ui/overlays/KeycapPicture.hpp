// One cap of the keyboard visual as a picture: the theme's fill, the keycap texture blended by
// luminosity, the held overlay, the legend and, while held, the glow around it. Rendered once per
// theme, size and pixel scale by the keyboard item; any thread.
#pragma once

#include "ui/overlays/KeyboardTheme.hpp"

#include <QImage>
#include <QString>

#include <cstdint>

namespace plinkhaven::ui {

/// Room around the cap for its glow, in logical pixels on every side.
inline constexpr double kCapGlowMargin = 10;

struct KeycapRequest {
  const KeyboardTheme* theme = nullptr;
  uint16_t code = 0;
  double width = 0;  // the cap's box, logical pixels
  double height = 0;
  bool held = false;
  double pixelScale = 1;  // device pixels per logical pixel
  QString resources;      // the folder of keycap-pressed.png and keycap-unpressed.png
};

/// (width + 2 × margin) × (height + 2 × margin) logical pixels, at the pixel scale.
QImage keycapPicture(const KeycapRequest& request);

}  // namespace plinkhaven::ui
