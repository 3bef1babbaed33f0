// Points and sizes in logical pixels, top-left origin, y down, for the views' Qt-free rules.
#pragma once

namespace plinkhaven::ui {

struct PointD {
  double x = 0;
  double y = 0;
  bool operator==(const PointD&) const = default;
};

struct SizeD {
  double width = 0;
  double height = 0;
  bool operator==(const SizeD&) const = default;
};

struct RectD {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool operator==(const RectD&) const = default;
};

}  // namespace plinkhaven::ui
