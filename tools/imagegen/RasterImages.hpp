// The bitmap resources: the two key-cap faces. Deterministic for a given
// Qt build (raster engine, no fonts). Any thread; no QGuiApplication needed.
#pragma once

#include <QImage>

namespace imagegen {

inline constexpr int kKeycapSide = 128;

/// A low-contrast grey key cap with soft edges; the pressed face is darker and sits lower.
QImage keycap(bool pressed);

}  // namespace imagegen
