// One symbol of our set, drawn on a 24-unit grid from a few primitives and written as SVG Tiny
// (path, line, polyline, polygon, circle, rect; no text, no CSS). Numbers are written with
// std::to_chars after rounding to 1/1000 unit, so the output is the same on every run and locale.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace imagegen {

struct Point {
  double x = 0;
  double y = 0;
};

/// How a shape is painted: outlined with the 2-unit round pen, filled, or both (a filled shape
/// with softened corners).
enum class Paint { Stroke, Fill, FillAndStroke };

class SvgSymbol {
 public:
  static constexpr double kGrid = 24;
  static constexpr double kStrokeWidth = 2;

  SvgSymbol& line(Point from, Point to);
  SvgSymbol& polyline(std::initializer_list<Point> points);
  SvgSymbol& polyline(const std::vector<Point>& points);
  SvgSymbol& polygon(const std::vector<Point>& points, Paint paint);
  SvgSymbol& circle(Point centre, double radius, Paint paint);
  SvgSymbol& rect(double x, double y, double width, double height, double radius, Paint paint);
  /// An open arc of a circle from `startDeg` to `endDeg` (0° points right, angles grow clockwise
  /// on screen), stroked; written as cubic Béziers.
  SvgSymbol& arc(Point centre, double radius, double startDeg, double endDeg);
  /// A raw path in absolute M, L, C, Q and Z commands; `evenOdd` cuts overlapping subpaths out.
  SvgSymbol& path(const std::string& data, Paint paint, bool evenOdd = false);

  /// The complete document.
  std::string svg() const;

 private:
  std::vector<std::string> elements_;
};

/// Number text for SVG: rounded to 1/1000, shortest form, "." decimal point.
std::string number(double value);
/// Path data helpers.
std::string moveTo(Point p);
std::string lineTo(Point p);
/// Cubic Bézier segments of a circular arc, starting at the arc's start point (no move).
std::string arcTo(Point centre, double radius, double startDeg, double endDeg);
/// Closed outline of a polyline stroked `width` wide with mitred joins and flat ends.
std::vector<Point> strokeOutline(const std::vector<Point>& points, double width);
std::string polygonPath(const std::vector<Point>& points);

}  // namespace imagegen
