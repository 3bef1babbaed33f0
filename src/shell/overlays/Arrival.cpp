#include "shell/overlays/Arrival.hpp"

#include <cmath>

namespace plinkhaven::overlays {

namespace {

// Mass 1, stiffness 250; damping 12 for the bounce, 24 for the pulse.
constexpr double kStiffness = 250;

struct Spring {
  double zeta;    // damping ratio
  double omega0;  // natural frequency
  double omegaD;  // damped frequency
  double start;   // start scale
};

Spring springOf(Arrival kind) {
  const double omega0 = std::sqrt(kStiffness);
  const double damping = kind == Arrival::Bounce ? 12.0 : 24.0;
  const double zeta = damping / (2 * omega0);
  return {zeta, omega0, omega0 * std::sqrt(1 - zeta * zeta), kind == Arrival::Bounce ? 0.6 : 0.85};
}

bool springs(Arrival kind) { return kind == Arrival::Bounce || kind == Arrival::Pulse; }

}  // namespace

Arrival arrivalFor(bool moves, bool animate, bool onScreen, std::string_view pin, std::string_view motion,
                   bool reduced) {
  if (!moves || !animate || !onScreen || pin != "random" || reduced) return Arrival::None;
  if (motion == "slide") return Arrival::Slide;
  if (motion == "bounce") return Arrival::Bounce;
  if (motion == "pulse") return Arrival::Pulse;
  return Arrival::Jump;
}

double springProgress(double seconds, Arrival kind) {
  if (!springs(kind) || seconds <= 0) return springs(kind) ? 0.0 : 1.0;
  const Spring s = springOf(kind);
  const double decay = std::exp(-s.zeta * s.omega0 * seconds);
  return 1 - decay * (std::cos(s.omegaD * seconds) +
                      (s.zeta * s.omega0 / s.omegaD) * std::sin(s.omegaD * seconds));
}

double springValue(double seconds, Arrival kind) {
  if (!springs(kind)) return 1.0;
  const double start = springOf(kind).start;
  return start + (1 - start) * springProgress(seconds, kind);
}

double springStart(Arrival kind) { return springs(kind) ? springOf(kind).start : 1.0; }

double springDuration(Arrival kind) {
  if (!springs(kind)) return 0;
  const Spring s = springOf(kind);
  // The envelope of the displacement from the end, (1 − start)·e^(−ζω₀t)/√(1 − ζ²), falls to 0.001.
  const double amplitude = (1 - s.start) / std::sqrt(1 - s.zeta * s.zeta);
  return std::log(amplitude / 0.001) / (s.zeta * s.omega0);
}

}  // namespace plinkhaven::overlays
