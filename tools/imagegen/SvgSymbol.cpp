#include "imagegen/SvgSymbol.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace imagegen {
namespace {

std::string paintAttributes(Paint paint) {
  const std::string pen = " stroke=\"#000000\" stroke-width=\"" + number(SvgSymbol::kStrokeWidth) +
                          "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
  switch (paint) {
    case Paint::Stroke:
      return " fill=\"none\"" + pen;
    case Paint::Fill:
      return " fill=\"#000000\" stroke=\"none\"";
    case Paint::FillAndStroke:
      return " fill=\"#000000\"" + pen;
  }
  return {};
}

std::string pointList(const std::vector<Point>& points) {
  std::string text;
  for (const Point& p : points) {
    if (!text.empty()) text += ' ';
    text += number(p.x) + ',' + number(p.y);
  }
  return text;
}

Point onCircle(Point centre, double radius, double deg) {
  const double rad = deg * std::numbers::pi / 180;
  return {centre.x + radius * std::cos(rad), centre.y + radius * std::sin(rad)};
}

}  // namespace

std::string number(double value) {
  double rounded = std::round(value * 1000) / 1000 + 0.0;
  std::array<char, 32> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded);
  return error == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
}

std::string moveTo(Point p) { return "M" + number(p.x) + ' ' + number(p.y); }
std::string lineTo(Point p) { return "L" + number(p.x) + ' ' + number(p.y); }

std::string arcTo(Point centre, double radius, double startDeg, double endDeg) {
  // At most 90° per Bézier keeps the error below 0.03 % of the radius.
  const double sweep = endDeg - startDeg;
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 90)));
  const double step = sweep / pieces;
  const double k = 4.0 / 3.0 * std::tan(step * std::numbers::pi / 180 / 4) * radius;
  std::string data;
  for (int i = 0; i < pieces; ++i) {
    const double a0 = startDeg + step * i;
    const double a1 = a0 + step;
    const Point p0 = onCircle(centre, radius, a0);
    const Point p1 = onCircle(centre, radius, a1);
    const double r0 = a0 * std::numbers::pi / 180;
    const double r1 = a1 * std::numbers::pi / 180;
    const Point c0{p0.x - k * std::sin(r0), p0.y + k * std::cos(r0)};
    const Point c1{p1.x + k * std::sin(r1), p1.y - k * std::cos(r1)};
    data += "C" + number(c0.x) + ' ' + number(c0.y) + ' ' + number(c1.x) + ' ' + number(c1.y) + ' ' +
            number(p1.x) + ' ' + number(p1.y);
  }
  return data;
}

std::vector<Point> strokeOutline(const std::vector<Point>& points, double width) {
  const double half = width / 2;
  const size_t n = points.size();
  std::vector<Point> left;
  std::vector<Point> right;
  const auto normal = [&](size_t i) {
    const double dx = points[i + 1].x - points[i].x;
    const double dy = points[i + 1].y - points[i].y;
    const double length = std::hypot(dx, dy);
    return Point{-dy / length, dx / length};
  };
  for (size_t i = 0; i < n; ++i) {
    Point offset;
    if (i == 0) {
      const Point nn = normal(0);
      offset = {nn.x * half, nn.y * half};
    } else if (i == n - 1) {
      const Point nn = normal(n - 2);
      offset = {nn.x * half, nn.y * half};
    } else {
      // Mitre: the sum of the two normals, lengthened so each side stays `half` from its segment.
      const Point a = normal(i - 1);
      const Point b = normal(i);
      const Point m{a.x + b.x, a.y + b.y};
      const double dot = (m.x * a.x + m.y * a.y);
      offset = {m.x * half / dot, m.y * half / dot};
    }
    left.push_back({points[i].x + offset.x, points[i].y + offset.y});
    right.push_back({points[i].x - offset.x, points[i].y - offset.y});
  }
  std::vector<Point> outline = left;
  outline.insert(outline.end(), right.rbegin(), right.rend());
  return outline;
}

std::string polygonPath(const std::vector<Point>& points) {
  std::string data;
  for (size_t i = 0; i < points.size(); ++i) data += i == 0 ? moveTo(points[i]) : lineTo(points[i]);
  return data + "Z";
}

SvgSymbol& SvgSymbol::line(Point from, Point to) {
  elements_.push_back("<line x1=\"" + number(from.x) + "\" y1=\"" + number(from.y) + "\" x2=\"" +
                      number(to.x) + "\" y2=\"" + number(to.y) + "\"" + paintAttributes(Paint::Stroke) +
                      "/>");
  return *this;
}

SvgSymbol& SvgSymbol::polyline(std::initializer_list<Point> points) {
  return polyline(std::vector<Point>(points));
}

SvgSymbol& SvgSymbol::polyline(const std::vector<Point>& points) {
  elements_.push_back("<polyline points=\"" + pointList(points) + "\"" + paintAttributes(Paint::Stroke) +
                      "/>");
  return *this;
}

SvgSymbol& SvgSymbol::polygon(const std::vector<Point>& points, Paint paint) {
  elements_.push_back("<polygon points=\"" + pointList(points) + "\"" + paintAttributes(paint) + "/>");
  return *this;
}

SvgSymbol& SvgSymbol::circle(Point centre, double radius, Paint paint) {
  elements_.push_back("<circle cx=\"" + number(centre.x) + "\" cy=\"" + number(centre.y) + "\" r=\"" +
                      number(radius) + "\"" + paintAttributes(paint) + "/>");
  return *this;
}

SvgSymbol& SvgSymbol::rect(double x, double y, double width, double height, double radius, Paint paint) {
  elements_.push_back("<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(width) +
                      "\" height=\"" + number(height) + "\" rx=\"" + number(radius) + "\" ry=\"" +
                      number(radius) + "\"" + paintAttributes(paint) + "/>");
  return *this;
}

SvgSymbol& SvgSymbol::arc(Point centre, double radius, double startDeg, double endDeg) {
  return path(moveTo(onCircle(centre, radius, startDeg)) + arcTo(centre, radius, startDeg, endDeg),
              Paint::Stroke);
}

SvgSymbol& SvgSymbol::path(const std::string& data, Paint paint, bool evenOdd) {
  elements_.push_back("<path d=\"" + data + "\"" + (evenOdd ? " fill-rule=\"evenodd\"" : "") +
                      paintAttributes(paint) + "/>");
  return *this;
}

std::string SvgSymbol::svg() const {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" width=\"24\" "
      "height=\"24\" viewBox=\"0 0 24 24\">\n";
  for (const std::string& element : elements_) text += "  " + element + "\n";
  return text + "</svg>\n";
}

}  // namespace imagegen
