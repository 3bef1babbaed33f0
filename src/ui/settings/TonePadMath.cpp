#include "ui/settings/TonePadMath.hpp"

#include "app/QtText.hpp"
#include "ui/settings/TonePadRules.hpp"

#include <optional>

namespace plinkhaven::ui {

namespace {

std::optional<tonepad::Arrow> tonePadArrow(int key) {
  switch (key) {
    case Qt::Key_Up:
      return tonepad::Arrow::Up;
    case Qt::Key_Down:
      return tonepad::Arrow::Down;
    case Qt::Key_Left:
      return tonepad::Arrow::Left;
    case Qt::Key_Right:
      return tonepad::Arrow::Right;
    default:
      return std::nullopt;
  }
}

QPointF pointOf(Tone tone) { return {tone.x, tone.y}; }

}  // namespace

QPointF TonePadMath::handleCentre(double w, double h, double x, double y) {
  const tonepad::Point centre = tonepad::handleCentre(w, h, Tone{x, y});
  return {centre.x, centre.y};
}

QPointF TonePadMath::toneAt(double w, double h, double px, double py) {
  return pointOf(tonepad::toneAt(w, h, {px, py}));
}

QList<QPointF> TonePadMath::dots(double w, double h) {
  QList<QPointF> points;
  for (const tonepad::Point& dot : tonepad::dots(w, h)) points.append({dot.x, dot.y});
  return points;
}

bool TonePadMath::isArrow(int key) { return tonePadArrow(key).has_value(); }

QPointF TonePadMath::step(double x, double y, int key) {
  const auto arrow = tonePadArrow(key);
  return arrow ? pointOf(tonepad::step(Tone{x, y}, *arrow)) : QPointF(x, y);
}

QPointF TonePadMath::adjust(double x, double y, int direction) {
  return pointOf(tonepad::adjust(Tone{x, y}, direction));
}

QString TonePadMath::accessibilityValue(double x, double y) {
  return qtText(tonepad::accessibilityValue(Tone{x, y}));
}

}  // namespace plinkhaven::ui
