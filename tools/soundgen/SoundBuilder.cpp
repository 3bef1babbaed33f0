#include "soundgen/SoundBuilder.hpp"

#include "soundgen/Biquad.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSilentTailMs = 2.0;

/// Magnitude response of a half-cosine (Hann) force pulse of width c at f, 1 at DC.
double contactResponse(double freqHz, double contactMs) {
  const double u = freqHz * contactMs / 1000.0;
  if (u < 1e-9) return 1.0;
  if (std::abs(u - 1.0) < 1e-9) return 0.5;
  return std::abs(std::sin(kPi * u) / (kPi * u) / (1.0 - u * u));
}

}  // namespace

SoundBuilder::SoundBuilder(double rate, double lengthMs)
    : rate_(rate), x_(static_cast<size_t>(std::lround(rate * lengthMs / 1000.0)), 0.0) {}

size_t SoundBuilder::at(double ms) const {
  return static_cast<size_t>(std::max(0L, std::lround(ms * rate_ / 1000.0)));
}

void SoundBuilder::mode(double t0Ms, double freqHz, double amp, double tauMs, double contactMs,
                        double phase) {
  if (freqHz <= 0 || freqHz >= rate_ / 2) return;
  const double gain = amp * contactResponse(freqHz, contactMs);
  const size_t begin = at(t0Ms);
  const double contact = std::max(1.0, contactMs * rate_ / 1000.0);
  const double w = 2 * kPi * freqHz / rate_;
  const double decay = std::exp(-1.0 / (tauMs * rate_ / 1000.0));
  double envelope = gain;
  for (size_t i = begin; i < x_.size(); ++i) {
    const double n = static_cast<double>(i - begin);
    const double attack = n < contact ? 0.5 - 0.5 * std::cos(kPi * n / contact) : 1.0;
    x_[i] += envelope * attack * std::sin(w * n + phase);
    envelope *= decay;
    if (envelope < 1e-7 * std::abs(gain) && n > contact) break;
  }
}

void SoundBuilder::noise(Random& rng, double t0Ms, double centerHz, double q, double amp, double attackMs,
                         double tauMs) {
  Biquad filter(rate_, std::min(centerHz, 0.45 * rate_), q);
  const size_t begin = at(t0Ms);
  const double attack = std::max(1.0, attackMs * rate_ / 1000.0);
  const double decay = std::exp(-1.0 / (tauMs * rate_ / 1000.0));
  double envelope = amp;
  for (size_t i = begin; i < x_.size(); ++i) {
    const double n = static_cast<double>(i - begin);
    double e = envelope;
    if (n < attack)
      e *= 0.5 - 0.5 * std::cos(kPi * n / attack);
    else
      envelope *= decay;
    const double y = filter(e * rng.bipolar());
    x_[i] += y;
    if (envelope < 1e-7 * amp && std::abs(y) < 1e-9) break;
  }
}

void SoundBuilder::chirp(double t0Ms, double f0Hz, double f1Hz, double sweepMs, double amp, double attackMs,
                         double tauMs) {
  const size_t begin = at(t0Ms);
  const double sweep = sweepMs * rate_ / 1000.0;
  const double attack = std::max(1.0, attackMs * rate_ / 1000.0);
  const double decay = std::exp(-1.0 / (tauMs * rate_ / 1000.0));
  const double ratio = std::log(f1Hz / f0Hz);
  double envelope = amp, phase = 0;
  for (size_t i = begin; i < x_.size(); ++i) {
    const double n = static_cast<double>(i - begin);
    const double f = n < sweep ? f0Hz * std::exp(ratio * n / sweep) : f1Hz;
    const double a = n < attack ? 0.5 - 0.5 * std::cos(kPi * n / attack) : 1.0;
    x_[i] += envelope * a * std::sin(phase);
    phase += 2 * kPi * f / rate_;
    envelope *= decay;
  }
}

void SoundBuilder::normalize(double peakDb) {
  double peak = 0;
  for (double v : x_) peak = std::max(peak, std::abs(v));
  if (peak == 0) return;
  const double scale = std::pow(10.0, peakDb / 20.0) / peak;
  for (double& v : x_) v *= scale;
}

void SoundBuilder::finish(double fadeMs) {
  const size_t silent = std::min(x_.size(), at(kSilentTailMs));
  const size_t end = x_.size() - silent;
  const size_t fade = std::min(end, at(fadeMs));
  for (size_t i = 0; i < fade; ++i) {
    const double g = 0.5 + 0.5 * std::cos(kPi * static_cast<double>(i + 1) / static_cast<double>(fade));
    x_[end - fade + i] *= g;
  }
  std::fill(x_.begin() + static_cast<std::ptrdiff_t>(end), x_.end(), 0.0);
}

}  // namespace soundgen
