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
constexpr double kLineWidth = 2.6;

void stroke(QPainter& painter, const QRectF& box, const QColor& color, double widthUnits) {
  const double side = std::min(box.width(), box.height());
  const double scale = side / kGridUnits;
  const QPointF origin(box.center().x() - side / 2, box.center().y() - side / 2);
  const auto place = [&](QPointF p) {
    return QPointF(origin.x() + p.x() * scale, origin.y() + (kGridUnits - p.y()) * scale);
  };

  QPainterPath path;
  for (const Segment& s : kSegments) {
    path.moveTo(place(s.from));
    path.lineTo(place(s.to));
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(color, widthUnits * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(path);
  painter.restore();
}

}  // namespace

void paintMark(QPainter& painter, const QRectF& box, const QColor& color) {
  stroke(painter, box, color, kLineWidth);
}

void paintHalo(QPainter& painter, const QRectF& box, const QColor& color, double extraUnits) {
  stroke(painter, box, color, kLineWidth + 2 * extraUnits);
}

}  // namespace MarkPainter

}  // namespace plinkhaven
