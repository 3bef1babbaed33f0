#include "imagegen/BrandIcon.hpp"

#include "imagegen/SvgSymbol.hpp"
#include "ui/common/MarkPainter.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace imagegen {
namespace {

// Palette values, as in the views' style.
const QColor kAccent(0xC6, 0xA0, 0xEE);
const QColor kAccentStrong(0x91, 0x60, 0xBC);
const QColor kMarkColour(0xF4, 0xEE, 0xF9);

double cornerRadius(double side) { return side * 0.22; }

// At theme sizes up to this many pixels the mark is drawn larger, bolder and whiter, with whole-pixel
// strokes, so its three strokes stay apart and readable on any panel.
constexpr int kSmallIconSide = 32;

struct IconLayout {
  QColor gradientEnd;
  QColor mark;
  QRectF markBox;
  double penWidth = 0;
};

IconLayout iconLayout(double side) {
  if (side > kSmallIconSide) {
    const double markSide = side * 0.6;
    const QRectF box((side - markSide) / 2, (side - markSide) / 2, markSide, markSide);
    return {kAccent, kMarkColour, box,
            plinkhaven::MarkPainter::kLineWidthUnits * markSide / plinkhaven::MarkPainter::kGridUnits};
  }
  const double markSide = side * 0.8;
  const double penWidth = std::max(2.0, std::round(plinkhaven::MarkPainter::kLineWidthUnits * markSide /
                                                   plinkhaven::MarkPainter::kGridUnits));
  // The upright stroke sits on the centre line: an odd pen width needs it on a pixel's middle.
  const double shift = std::fmod(penWidth, 2.0) / 2;
  const QRectF box((side - markSide) / 2 + shift, (side - markSide) / 2, markSide, markSide);
  const QColor mid((kAccent.red() + kAccentStrong.red()) / 2, (kAccent.green() + kAccentStrong.green()) / 2,
                   (kAccent.blue() + kAccentStrong.blue()) / 2);
  return {mid, Qt::white, box, penWidth};
}

void paintBrandIcon(QPainter& painter, double side) {
  const IconLayout layout = iconLayout(side);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QRectF box(0, 0, side, side);
  QLinearGradient gradient(box.bottomLeft(), box.topRight());
  gradient.setColorAt(0, kAccentStrong);
  gradient.setColorAt(1, layout.gradientEnd);
  QPainterPath square;
  square.addRoundedRect(box, cornerRadius(side), cornerRadius(side));
  painter.fillPath(square, gradient);

  QPainterPath mark;
  for (const QLineF& line : plinkhaven::MarkPainter::strokes(layout.markBox)) {
    mark.moveTo(line.p1());
    mark.lineTo(line.p2());
  }
  painter.setPen(QPen(layout.mark, layout.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(mark);
}

}  // namespace

QImage brandIcon(int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paintBrandIcon(painter, side);
  return image;
}

std::string brandIconSvg() {
  const double side = kIconSide;
  const IconLayout layout = iconLayout(side);
  const std::string extent = number(side);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + extent + "\" height=\"" + extent +
                    "\" viewBox=\"0 0 " + extent + " " + extent + "\">\n";
  svg += "<defs><linearGradient id=\"fill\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" + extent +
         "\" x2=\"" + extent + "\" y2=\"0\">";
  svg += "<stop offset=\"0\" stop-color=\"" + kAccentStrong.name().toStdString() + "\"/>";
  svg += "<stop offset=\"1\" stop-color=\"" + layout.gradientEnd.name().toStdString() + "\"/>";
  svg += "</linearGradient></defs>\n";
  svg += "<rect width=\"" + extent + "\" height=\"" + extent + "\" rx=\"" + number(cornerRadius(side)) +
         "\" fill=\"url(#fill)\"/>\n";
  svg += "<g fill=\"none\" stroke=\"" + layout.mark.name().toStdString() + "\" stroke-width=\"" +
         number(layout.penWidth) + "\" stroke-linecap=\"round\">\n";
  for (const QLineF& line : plinkhaven::MarkPainter::strokes(layout.markBox)) {
    svg += "<line x1=\"" + number(line.x1()) + "\" y1=\"" + number(line.y1()) + "\" x2=\"" +
           number(line.x2()) + "\" y2=\"" + number(line.y2()) + "\"/>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace imagegen
