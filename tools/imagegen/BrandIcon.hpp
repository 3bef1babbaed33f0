// The application icon: the brand's PNG, every size of the desktop's icon theme, and its scalable
// form. Deterministic for a given Qt build (raster engine, no fonts). Any thread; no
// QGuiApplication needed.
#pragma once

#include <QImage>

#include <array>
#include <string>

namespace imagegen {

inline constexpr int kIconSide = 512;
/// The sizes the desktop's icon theme gets, in pixels a side.
inline constexpr std::array<int, 8> kThemeIconSides{16, 24, 32, 48, 64, 128, 256, 512};

/// Rounded square (corner radius about 22 % of the side), diagonal gradient from the strong accent
/// at the bottom left to the accent at the top right, the brand mark in light lavender over 60 %.
/// Drawn at `side` pixels rather than scaled; small sizes get a larger, bolder, white mark.
QImage brandIcon(int side = kIconSide);

/// The icon at its full size as an SVG document (a rounded rect, a gradient, three lines).
std::string brandIconSvg();

}  // namespace imagegen
