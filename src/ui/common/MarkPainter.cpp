#include "ui/common/MarkPainter.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <array>

namespace plinkhaven {

namespace MarkPainter {
namespace {

struct Segment {
  QPointF from;
  QPointF to;
};

// Drawn on a grid whose origin is at the bottom left; paintMark turns y over (y' = 18 - y).
constexpr std::array<Segment, 3> kSegments{{
    {{5.0, 5.5}, {2.8, 9.5}},
    {{9.0, 6.7}, {9.0, 12.8}},
    {{13.0, 5.5}, {15.2, 9.5}},
}};

double gridScale(const QRectF& box) { return std::min(box.width(), box.height()) / kGridUnits; }

void stroke(QPainter& painter, const QRectF& box, const QColor& color, double widthUnits) {
  QPainterPath path;
  for (const QLineF& line : strokes(box)) {
    path.moveTo(line.p1());
    path.lineTo(line.p2());
  }
  const double scale = gridScale(box);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(color, widthUnits * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(path);
  painter.restore();
}

}  // namespace

std::array<QLineF, 3> strokes(const QRectF& box) {
  const double side = std::min(box.width(), box.height());
  const double scale = gridScale(box);
  const QPointF origin(box.center().x() - side / 2, box.center().y() - side / 2);
  const auto place = [&](QPointF p) {
    return QPointF(origin.x() + p.x() * scale, origin.y() + (kGridUnits - p.y()) * scale);
  };
  std::array<QLineF, 3> placed;
  for (std::size_t i = 0; i < kSegments.size(); ++i) {
    placed[i] = QLineF(place(kSegments[i].from), place(kSegments[i].to));
  }
  return placed;
}

void paintMark(QPainter& painter, const QRectF& box, const QColor& color) {
  stroke(painter, box, color, kLineWidthUnits);
}

void paintHalo(QPainter& painter, const QRectF& box, const QColor& color, double extraUnits) {
  stroke(painter, box, color, kLineWidthUnits + 2 * extraUnits);
}

}  // namespace MarkPainter

}  // namespace plinkhaven
