#include "ui/overlays/BezelRules.hpp"

#include "settings/KeyMap.hpp"

namespace plinkhaven::ui {

double bezelBlurRadius(double blend) { return blend * 24 + 14; }

GlowRect bezelGlowRect(uint16_t code, double width, double height) {
  const double x = KeyMap::position(code).first;
  return {(x + 1) / 2 * width - kBezelGlowWidth / 2, 0.2 * height, kBezelGlowWidth, 1.7 * height};
}

std::vector<uint16_t> bezelKeys(const std::set<uint16_t>& held, uint16_t lastKey) {
  if (held.empty()) return {lastKey};
  return {held.begin(), held.end()};
}

}  // namespace plinkhaven::ui
