#include "imagegen/SymbolSet.hpp"

#include "imagegen/SvgSymbol.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace imagegen {
namespace {

using P = Point;
constexpr double kPi = std::numbers::pi;

Point polar(Point centre, double radius, double deg) {
  return {centre.x + radius * std::cos(deg * kPi / 180), centre.y + radius * std::sin(deg * kPi / 180)};
}

void rays(SvgSymbol& s, double inner, double outer) {
  for (int i = 0; i < 8; ++i) s.line(polar({12, 12}, inner, i * 45), polar({12, 12}, outer, i * 45));
}

// The speaker of the volume keys: a filled cone, left of `right`.
std::vector<Point> speakerBody(double right) {
  return {{2.5, 9}, {right - 5, 9}, {right, 4.5}, {right, 19.5}, {right - 5, 15}, {2.5, 15}};
}

SvgSymbol speaker(int waves, Paint paint = Paint::FillAndStroke) {
  SvgSymbol s;
  s.polygon(speakerBody(10), paint);
  for (int i = 0; i < waves; ++i) s.arc({10, 12}, 4 + 3.5 * i, -45, 45);
  return s;
}

// An arrow triangle pointing `deg` degrees (0 = right), filled with softened corners.
SvgSymbol triangle(double deg) {
  std::vector<Point> points;
  for (double corner : {0.0, 120.0, 240.0}) points.push_back(polar({12, 12}, 7.5, deg + corner));
  SvgSymbol s;
  s.polygon(points, Paint::FillAndStroke);
  return s;
}

// Two media triangles pointing left (-1) or right (+1).
SvgSymbol skip(int direction) {
  const auto x = [direction](double v) { return direction > 0 ? v : 24 - v; };
  SvgSymbol s;
  s.polygon({{x(3), 6.5}, {x(11.5), 12}, {x(3), 17.5}}, Paint::FillAndStroke);
  s.polygon({{x(12), 6.5}, {x(20.5), 12}, {x(12), 17.5}}, Paint::FillAndStroke);
  return s;
}

// A key cap with a point on one side and a cross inside: forward delete (+1) or delete (-1).
SvgSymbol deleteKey(int direction) {
  const auto x = [direction](double v) { return direction > 0 ? v : 24 - v; };
  SvgSymbol s;
  s.polygon({{x(2.5), 5.5}, {x(15), 5.5}, {x(21.5), 12}, {x(15), 18.5}, {x(2.5), 18.5}}, Paint::Stroke);
  s.line({x(6.5), 9}, {x(12.5), 15});
  s.line({x(12.5), 9}, {x(6.5), 15});
  return s;
}

// The outline arrow of Shift and Caps Lock.
std::vector<Point> shiftArrow(double bottom) {
  return {{12, 3}, {21, 12.5}, {16, 12.5}, {16, bottom}, {8, bottom}, {8, 12.5}, {3, 12.5}};
}

std::vector<Point> starPoints(double outer, double inner) {
  std::vector<Point> points;
  for (int i = 0; i < 10; ++i) points.push_back(polar({12, 12.8}, i % 2 == 0 ? outer : inner, -90 + 36 * i));
  return points;
}

std::string circlePath(Point centre, double radius) {
  return moveTo(polar(centre, radius, 0)) + arcTo(centre, radius, 0, 360) + "Z";
}

// The crescent: the left edge of one circle and the inner edge of a second, up and to the right.
SvgSymbol moon() {
  const Point outer{12, 12};
  const double outerR = 8.5;
  const Point inner{16.5, 8};
  const double innerR = 7;
  // Where the two circles meet.
  const double dx = inner.x - outer.x;
  const double dy = inner.y - outer.y;
  const double d = std::hypot(dx, dy);
  const double a = (outerR * outerR - innerR * innerR + d * d) / (2 * d);
  const double h = std::sqrt(outerR * outerR - a * a);
  const Point mid{outer.x + a * dx / d, outer.y + a * dy / d};
  const Point p1{mid.x + h * dy / d, mid.y - h * dx / d};
  const Point p2{mid.x - h * dy / d, mid.y + h * dx / d};
  const auto angle = [](Point c, Point p) { return std::atan2(p.y - c.y, p.x - c.x) * 180 / kPi; };
  // The end angle for a sweep from `from` to `to` that passes through `via`.
  const auto through = [](double from, double to, double via) {
    while (to < from) to += 360;
    while (via < from) via += 360;
    return via <= to ? to : to - 360;
  };
  // Round the outer circle's side away from the inner one, then back along the inner circle's
  // side that faces the outer centre.
  const double o1 = angle(outer, p1);
  const double o2 = through(o1, angle(outer, p2), angle(inner, outer));
  const double i2 = angle(inner, p2);
  const double i1 = through(i2, angle(inner, p1), angle(inner, outer));
  SvgSymbol s;
  s.path(moveTo(p1) + arcTo(outer, outerR, o1, o2) + arcTo(inner, innerR, i2, i1) + "Z", Paint::Stroke);
  return s;
}

SvgSymbol globe() {
  SvgSymbol s;
  s.circle({12, 12}, 9, Paint::Stroke);
  // The meridian as an ellipse of two Bézier halves.
  const double k = 0.5523 * 4;
  s.path("M12 3C" + number(12 + k) + " 3 16 " + number(12 - 9 * 0.5523) + " 16 12C16 " +
             number(12 + 9 * 0.5523) + " " + number(12 + k) + " 21 12 21C" + number(12 - k) + " 21 8 " +
             number(12 + 9 * 0.5523) + " 8 12C8 " + number(12 - 9 * 0.5523) + " " + number(12 - k) +
             " 3 12 3Z",
         Paint::Stroke);
  s.line({3, 12}, {21, 12});
  return s;
}

SvgSymbol gear() {
  std::vector<Point> outline;
  constexpr int kTeeth = 8;
  for (int i = 0; i < kTeeth; ++i) {
    const double base = i * 360.0 / kTeeth;
    outline.push_back(polar({12, 12}, 6.6, base - 17));
    outline.push_back(polar({12, 12}, 9.5, base - 9));
    outline.push_back(polar({12, 12}, 9.5, base + 9));
    outline.push_back(polar({12, 12}, 6.6, base + 17));
  }
  SvgSymbol s;
  s.polygon(outline, Paint::Stroke);
  s.circle({12, 12}, 3, Paint::Stroke);
  return s;
}

SvgSymbol waveformPath() {
  // Five solid bars with gaps wide enough to stay apart at 12 px.
  constexpr std::array<double, 5> kHeights{8, 16, 20, 12, 6};
  constexpr double kBar = 3;
  constexpr double kPitch = 4.75;
  SvgSymbol s;
  for (size_t i = 0; i < kHeights.size(); ++i) {
    const double x = 2.5 + kPitch * static_cast<double>(i) - kBar / 2;
    s.rect(x, 12 - kHeights[i] / 2, kBar, kHeights[i], kBar / 2, Paint::Fill);
  }
  return s;
}

SvgSymbol waveform() {
  constexpr std::array<double, 7> kHeights{4, 10, 16, 8, 13, 6, 3};
  SvgSymbol s;
  for (size_t i = 0; i < kHeights.size(); ++i) {
    const double x = 3 + 3 * static_cast<double>(i);
    s.line({x, 12 - kHeights[i] / 2}, {x, 12 + kHeights[i] / 2});
  }
  return s;
}

SvgSymbol checkmarkCircle(bool filled) {
  const std::vector<Point> check{{7.5, 12.5}, {10.5, 15.5}, {16.5, 9}};
  SvgSymbol s;
  if (filled) {
    // The check is cut out of the disc.
    s.path(circlePath({12, 12}, 10) + polygonPath(strokeOutline(check, 2.2)), Paint::Fill, true);
  } else {
    s.circle({12, 12}, 9, Paint::Stroke);
    s.polyline(check);
  }
  return s;
}

SvgSymbol speakerSlash() {
  // The slash is cut through the cone and drawn on its own outside it.
  const std::vector<Point> slash{{3, 3.5}, {20.5, 21}};
  SvgSymbol s;
  s.path(polygonPath(speakerBody(12)) + polygonPath(strokeOutline(slash, 2)), Paint::Fill, true);
  s.arc({12, 12}, 4.5, -45, 45);
  return s;
}

// A wave line across the grid at height `y`: two periods of a sine `amplitude` high.
std::vector<Point> waveLine(double y, double amplitude) {
  std::vector<Point> points;
  for (int i = 0; i <= 24; ++i) points.push_back({3 + i * 18.0 / 24, y - amplitude * std::sin(i * kPi / 6)});
  return points;
}

// The mouse: a tall rounded body with the two buttons' parting line; filled, the line is cut out.
SvgSymbol computerMouse(bool filled) {
  SvgSymbol s;
  if (!filled) {
    s.rect(6, 2.5, 12, 19, 6, Paint::Stroke);
    s.line({12, 2.5}, {12, 9});
    return s;
  }
  const std::string body = moveTo({6, 8.5}) + arcTo({12, 8.5}, 6, 180, 360) + lineTo({18, 15.5}) +
                           arcTo({12, 15.5}, 6, 0, 180) + "Z";
  s.path(body + polygonPath(strokeOutline({{12, 1.5}, {12, 9.5}}, 1.6)), Paint::Fill, true);
  return s;
}

// Turns `p` clockwise on screen about the grid's centre by `quarters` quarter turns.
Point quarterTurn(Point p, int quarters) {
  for (int i = 0; i < ((quarters % 4) + 4) % 4; ++i) p = {12 - (p.y - 12), 12 + (p.x - 12)};
  return p;
}

// An arrow pointing up (diagonal: up and right), turned clockwise by `quarters` quarter turns.
SvgSymbol arrow(bool diagonal, int quarters) {
  const auto turn = [quarters](std::vector<Point> points) {
    for (Point& p : points) p = quarterTurn(p, quarters);
    return points;
  };
  const std::vector<Point> shaft =
      diagonal ? std::vector<Point>{{6, 18}, {18, 6}} : std::vector<Point>{{12, 20}, {12, 4.5}};
  const std::vector<Point> head = diagonal ? std::vector<Point>{{8.5, 6}, {18, 6}, {18, 15.5}}
                                           : std::vector<Point>{{5.5, 11}, {12, 4.5}, {18.5, 11}};
  SvgSymbol s;
  s.polyline(turn(shaft));
  s.polyline(turn(head));
  return s;
}

// A disc with `cutOut` (closed path data) cut out of it.
SvgSymbol cutDisc(const std::string& cutOut) {
  SvgSymbol s;
  s.path(circlePath({12, 12}, 10) + cutOut, Paint::Fill, true);
  return s;
}

// The plus of "add", 2.2 units thick, as one outline.
std::string plusPath() {
  constexpr double w = 1.1;
  constexpr double a = 5.5;
  return polygonPath({{12 - w, 12 - a},
                      {12 + w, 12 - a},
                      {12 + w, 12 - w},
                      {12 + a, 12 - w},
                      {12 + a, 12 + w},
                      {12 + w, 12 + w},
                      {12 + w, 12 + a},
                      {12 - w, 12 + a},
                      {12 - w, 12 + w},
                      {12 - a, 12 + w},
                      {12 - a, 12 - w},
                      {12 - w, 12 - w}});
}

// The power glyph in a ring; filled, the glyph is cut out of a disc.
SvgSymbol powerCircle(bool filled) {
  std::vector<Point> ring;
  for (int deg = -55; deg <= 235; deg += 10) ring.push_back(polar({12, 12.8}, 5.2, deg));
  const std::vector<Point> bar{{12, 6}, {12, 11.5}};
  SvgSymbol s;
  if (filled) {
    s.path(circlePath({12, 12}, 10) + polygonPath(strokeOutline(ring, 1.9)) +
               polygonPath(strokeOutline(bar, 1.9)),
           Paint::Fill, true);
  } else {
    s.circle({12, 12}, 9.5, Paint::Stroke);
    s.polyline(ring);
    s.line(bar[0], bar[1]);
  }
  return s;
}

// Nearly a full turn, clockwise from the top round to the left, with its head at the top pointing
// back the other way.
SvgSymbol counterclockwise() {
  constexpr double kStart = -100;
  SvgSymbol s;
  s.arc({12, 12}, 7.5, kStart, 190);
  const Point tip = polar({12, 12}, 7.5, kStart);
  // The way the arc turns back at its start, and the head's two strokes from the tip.
  const double back = kStart - 90 + 180;
  s.polyline({polar(tip, 4, back - 45), tip, polar(tip, 4, back + 45)});
  return s;
}

SvgSymbol make(std::string_view name) {
  SvgSymbol s;
  if (name == "sun.min") {
    s.circle({12, 12}, 3.5, Paint::Stroke);
    rays(s, 7, 8);
  } else if (name == "sun.max") {
    s.circle({12, 12}, 4, Paint::Stroke);
    rays(s, 7, 10);
  } else if (name == "rectangle.3.group") {
    s.rect(3, 4, 18, 8, 2, Paint::Stroke);
    s.rect(3, 15, 7.5, 5, 1.5, Paint::Stroke);
    s.rect(13.5, 15, 7.5, 5, 1.5, Paint::Stroke);
  } else if (name == "magnifyingglass") {
    s.circle({10.5, 10.5}, 6.5, Paint::Stroke);
    s.line({15.3, 15.3}, {20.5, 20.5});
  } else if (name == "mic") {
    s.rect(9, 3, 6, 11, 3, Paint::Stroke);
    s.arc({12, 11}, 6.5, 0, 180);
    s.line({12, 17.5}, {12, 21});
    s.line({8.5, 21}, {15.5, 21});
  } else if (name == "moon") {
    return moon();
  } else if (name == "backward.fill") {
    return skip(-1);
  } else if (name == "forward.fill") {
    return skip(1);
  } else if (name == "playpause.fill") {
    s.polygon({{3, 6.5}, {11.5, 12}, {3, 17.5}}, Paint::FillAndStroke);
    s.rect(14, 6, 2.6, 12, 0.8, Paint::Fill);
    s.rect(18.6, 6, 2.6, 12, 0.8, Paint::Fill);
  } else if (name == "speaker.slash.fill") {
    return speakerSlash();
  } else if (name == "speaker.wave.1.fill") {
    return speaker(1);
  } else if (name == "speaker.wave.2.fill") {
    return speaker(2);
  } else if (name == "speaker.wave.3.fill") {
    return speaker(3);
  } else if (name == "delete.right") {
    return deleteKey(1);
  } else if (name == "delete.left") {
    return deleteKey(-1);
  } else if (name == "arrow.right.to.line") {
    s.line({3, 12}, {16.5, 12});
    s.polyline({{11.5, 7}, {16.5, 12}, {11.5, 17}});
    s.line({21, 5}, {21, 19});
  } else if (name == "capslock") {
    s.polygon(shiftArrow(16), Paint::Stroke);
    s.line({8, 20}, {16, 20});
  } else if (name == "return") {
    s.polyline({{20, 4}, {20, 13}, {5, 13}});
    s.polyline({{9, 9}, {5, 13}, {9, 17}});
  } else if (name == "shift") {
    s.polygon(shiftArrow(20), Paint::Stroke);
  } else if (name == "globe") {
    return globe();
  } else if (name == "control") {
    s.polyline({{5, 14.5}, {12, 7.5}, {19, 14.5}});
  } else if (name == "option") {
    // The Alternate mark: a step down to the right, and a short bar above its end.
    s.polyline({{3, 7}, {9, 7}, {15, 17}, {21, 17}});
    s.line({14.5, 7}, {21, 7});
  } else if (name == "command") {
    // The Super key: four diamonds round the middle.
    for (const Point c : {P{12, 5.5}, P{18.5, 12}, P{12, 18.5}, P{5.5, 12}}) {
      s.polygon({{c.x, c.y - 3}, {c.x + 3, c.y}, {c.x, c.y + 3}, {c.x - 3, c.y}}, Paint::FillAndStroke);
    }
  } else if (name == "arrowtriangle.left.fill") {
    return triangle(180);
  } else if (name == "arrowtriangle.right.fill") {
    return triangle(0);
  } else if (name == "arrowtriangle.down.fill") {
    return triangle(90);
  } else if (name == "arrowtriangle.up.fill") {
    return triangle(-90);
  } else if (name == "chevron.up.chevron.down") {
    s.polyline({{7, 9}, {12, 4}, {17, 9}});
    s.polyline({{7, 15}, {12, 20}, {17, 15}});
  } else if (name == "checkmark") {
    s.polyline({{4, 12.5}, {9.5, 18}, {20, 6}});
  } else if (name == "xmark") {
    s.line({6, 6}, {18, 18});
    s.line({18, 6}, {6, 18});
  } else if (name == "star") {
    s.polygon(starPoints(9.5, 4.2), Paint::Stroke);
  } else if (name == "star.fill") {
    s.polygon(starPoints(9.5, 4.2), Paint::FillAndStroke);
  } else if (name == "waveform.path") {
    return waveformPath();
  } else if (name == "waveform") {
    return waveform();
  } else if (name == "arrow.up.right") {
    return arrow(true, 0);
  } else if (name == "arrow.down.right") {
    return arrow(true, 1);
  } else if (name == "arrow.down.left") {
    return arrow(true, 2);
  } else if (name == "arrow.up.left") {
    return arrow(true, 3);
  } else if (name == "arrow.up") {
    return arrow(false, 0);
  } else if (name == "arrow.right") {
    return arrow(false, 1);
  } else if (name == "arrow.down") {
    return arrow(false, 2);
  } else if (name == "arrow.left") {
    return arrow(false, 3);
  } else if (name == "arrow.counterclockwise") {
    return counterclockwise();
  } else if (name == "play.fill") {
    s.polygon({{7, 4.5}, {19.5, 12}, {7, 19.5}}, Paint::FillAndStroke);
  } else if (name == "minus.circle") {
    s.circle({12, 12}, 9, Paint::Stroke);
    s.line({7.5, 12}, {16.5, 12});
  } else if (name == "plus.circle.fill") {
    return cutDisc(plusPath());
  } else if (name == "info.circle.fill") {
    return cutDisc(circlePath({12, 7.2}, 1.5) +
                   polygonPath({{10.9, 10.3}, {13.1, 10.3}, {13.1, 17.5}, {10.9, 17.5}}));
  } else if (name == "cursorarrow") {
    s.polygon({{6.5, 3}, {6.5, 19}, {10.5, 15.2}, {13.2, 21}, {15.6, 19.9}, {12.9, 14.2}, {18.2, 14.2}},
              Paint::Stroke);
  } else if (name == "dice") {
    s.rect(3.5, 3.5, 17, 17, 4, Paint::Stroke);
    for (const Point pip : {P{8.3, 8.3}, P{15.7, 8.3}, P{12, 12}, P{8.3, 15.7}, P{15.7, 15.7}})
      s.circle(pip, 1.5, Paint::Fill);
  } else if (name == "gearshape") {
    return gear();
  } else if (name == "ellipsis") {
    for (double x : {5.0, 12.0, 19.0}) s.circle({x, 12}, 1.9, Paint::Fill);
  } else if (name == "sparkle") {
    s.path("M12 2Q13.2 10.8 22 12Q13.2 13.2 12 22Q10.8 13.2 2 12Q10.8 10.8 12 2Z", Paint::FillAndStroke);
  } else if (name == "menubar.rectangle") {
    s.rect(2.5, 4, 19, 16, 2.5, Paint::Stroke);
    s.line({2.5, 9}, {21.5, 9});
    s.line({15, 6.5}, {18.5, 6.5});
  } else if (name == "power") {
    s.arc({12, 13}, 8, -55, 235);
    s.line({12, 3}, {12, 12});
  } else if (name == "lock.shield") {
    s.path("M12 2.5L20 5.5L20 11C20 16 16.5 19.5 12 21.5C7.5 19.5 4 16 4 11L4 5.5Z", Paint::Stroke);
    s.rect(8.8, 11, 6.4, 5, 1, Paint::Fill);
    s.path(moveTo({10.2, 11}) + lineTo({10.2, 9.6}) + arcTo({12, 9.6}, 1.8, 180, 360) + lineTo({13.8, 11}),
           Paint::Stroke);
  } else if (name == "speaker.fill") {
    return speaker(0);
  } else if (name == "speaker.wave.2") {
    return speaker(2, Paint::Stroke);
  } else if (name == "keyboard") {
    s.rect(2, 6, 20, 13, 2.5, Paint::Stroke);
    for (double y : {10.0, 13.0}) {
      for (double x : {6.0, 9.3, 12.7, 16.0}) s.circle({x + (y > 10 ? 1.6 : 0), y}, 0.9, Paint::Fill);
    }
    s.line({8, 16}, {16, 16});
  } else if (name == "sparkles") {
    // A large four-pointed star with two small ones above and beside it.
    s.path("M10 6Q11 13 18 14Q11 15 10 22Q9 15 2 14Q9 13 10 6Z", Paint::FillAndStroke);
    s.path("M18 2Q18.5 5.5 22 6Q18.5 6.5 18 10Q17.5 6.5 14 6Q17.5 5.5 18 2Z", Paint::Fill);
  } else if (name == "info.circle") {
    s.circle({12, 12}, 9.5, Paint::Stroke);
    s.circle({12, 7.6}, 1.3, Paint::Fill);
    s.line({12, 11}, {12, 17});
  } else if (name == "checkmark.circle") {
    return checkmarkCircle(false);
  } else if (name == "checkmark.circle.fill") {
    return checkmarkCircle(true);
  } else if (name == "sun.haze") {
    s.arc({12, 12}, 4, 180, 360);
    for (double deg : {-160.0, -125.0, -90.0, -55.0, -20.0})
      s.line(polar({12, 12}, 6.5, deg), polar({12, 12}, 9, deg));
    s.line({3, 15}, {21, 15});
    s.line({5.5, 19}, {18.5, 19});
  } else if (name == "water.waves") {
    for (double y : {6.5, 12.0, 17.5}) s.polyline(waveLine(y, 1.8));
  } else if (name == "computermouse") {
    return computerMouse(false);
  } else if (name == "computermouse.fill") {
    return computerMouse(true);
  } else if (name == "stop.fill") {
    s.rect(5, 5, 14, 14, 2.5, Paint::Fill);
  } else if (name == "power.circle") {
    return powerCircle(false);
  } else if (name == "power.circle.fill") {
    return powerCircle(true);
  } else if (name == "chevron.down") {
    s.polyline({{5.5, 9}, {12, 15.5}, {18.5, 9}});
  } else if (name == "chevron.up") {
    s.polyline({{5.5, 15}, {12, 8.5}, {18.5, 15}});
  } else if (name == "plus") {
    s.line({12, 4.5}, {12, 19.5});
    s.line({4.5, 12}, {19.5, 12});
  } else if (name == "eye.slash") {
    s.path("M2.5 12Q12 2.5 21.5 12Q12 21.5 2.5 12Z", Paint::Stroke);
    s.circle({12, 12}, 3, Paint::Stroke);
    s.line({4, 4}, {20, 20});
  }
  return s;
}

constexpr std::array<std::string_view, 73> kNames{
    // Key caps.
    "sun.min", "sun.max", "rectangle.3.group", "magnifyingglass", "mic", "moon", "backward.fill",
    "playpause.fill", "forward.fill", "speaker.slash.fill", "speaker.wave.1.fill", "speaker.wave.3.fill",
    "delete.right", "delete.left", "arrow.right.to.line", "capslock", "return", "shift", "globe", "control",
    "option", "command", "arrowtriangle.left.fill", "arrowtriangle.right.fill", "arrowtriangle.down.fill",
    "arrowtriangle.up.fill",
    // Controls and views.
    "chevron.up.chevron.down", "checkmark", "xmark", "star", "star.fill", "waveform.path", "waveform",
    "arrow.up.right", "gearshape", "ellipsis", "sparkle", "menubar.rectangle", "power", "lock.shield",
    "checkmark.circle", "checkmark.circle.fill", "speaker.wave.2.fill",
    // Settings window.
    "speaker.wave.2", "speaker.fill", "keyboard", "sparkles", "info.circle",
    // The playground.
    "sun.haze", "water.waves", "computermouse", "computermouse.fill", "stop.fill",
    // Settings pages.
    "info.circle.fill", "play.fill", "minus.circle", "plus.circle.fill", "arrow.counterclockwise",
    "cursorarrow", "dice", "arrow.up.left", "arrow.up", "arrow.left", "arrow.right", "arrow.down.left",
    "arrow.down", "arrow.down.right",
    // The notch overlay.
    "power.circle", "power.circle.fill", "chevron.down", "chevron.up", "plus", "eye.slash"};

}  // namespace

std::span<const std::string_view> symbolNames() { return kNames; }

std::string symbolSvg(std::string_view name) {
  if (std::find(kNames.begin(), kNames.end(), name) == kNames.end()) return {};
  return make(name).svg();
}

}  // namespace imagegen
