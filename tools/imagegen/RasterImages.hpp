// The bitmap resources: the application icon and the two key-cap faces. Deterministic for a given
// Qt build (raster engine, no fonts). Any thread; no QGuiApplication needed.
#pragma once

#include <QImage>

namespace imagegen {

inline constexpr int kIconSide = 512;
inline constexpr int kKeycapSide = 128;

/// Rounded square (corner radius about 22 % of the side), diagonal gradient from the strong accent
/// at the bottom left to the accent at the top right, the brand mark in light lavender over 60 %.
QImage brandIcon();

/// A low-contrast grey key cap with soft edges; the pressed face is darker and sits lower.
QImage keycap(bool pressed);

}  // namespace imagegen
