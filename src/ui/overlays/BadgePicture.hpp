// One keystroke badge as a picture: the keycap image fitted in the badge's box and the key's label
// centred on it ("•" for a masked key, "␣" for the space bar, else the key's symbol or text).
// Rendered once per look and pixel scale by the badges' item; any thread.
#pragma once

#include "ui/overlays/VisualizerRules.hpp"

#include <QImage>
#include <QString>

namespace plinkhaven::ui {

/// kBadgeSide × kBadgeSide logical pixels at `pixelScale` device pixels each, wider on both sides
/// by as much as a long label runs past the cap; `resources` is the folder of keycap-pressed.png
/// and keycap-unpressed.png.
QImage badgePicture(const KeyBadge& badge, double pixelScale, const QString& resources);

}  // namespace plinkhaven::ui
