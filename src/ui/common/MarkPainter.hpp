// The brand mark: three short strokes fanning upwards and outwards. Drawn in code so the tray icon,
// the panel headers and the generated application icon share one geometry. Any thread that owns
// the painter.
#pragma once

#include <QColor>
#include <QLineF>
#include <QRectF>

#include <array>

class QPainter;

namespace plinkhaven {

namespace MarkPainter {

/// The mark's own square grid: 18 units a side, y pointing down.
inline constexpr double kGridUnits = 18;

/// The pen width of the mark in grid units.
inline constexpr double kLineWidthUnits = 2.6;

/// The mark's three strokes placed in `box` as paintMark draws them (y pointing down); each is drawn
/// with round caps.
std::array<QLineF, 3> strokes(const QRectF& box);

/// Strokes the mark in `color`, scaled from the 18-unit grid to fill `box` (a square is expected;
/// a wider box keeps the mark square and centred). Leaves the painter's state as it found it.
void paintMark(QPainter& painter, const QRectF& box, const QColor& color);

/// Strokes the same mark `extraUnits` grid units wider on every side: drawn under the mark in a
/// contrasting colour, it outlines it.
void paintHalo(QPainter& painter, const QRectF& box, const QColor& color, double extraUnits);

}  // namespace MarkPainter

}  // namespace plinkhaven
