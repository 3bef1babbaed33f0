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

/// A raised-cosine attack over `attack` samples, then an exponential decay by `decay` per sample.
class Envelope {
 public:
  Envelope(double level, double attack, double decay) : level_(level), attack_(attack), decay_(decay) {}

  double next() {
    const double k = n_++;
    double e = level_;
    if (k < attack_)
      e *= 0.5 - 0.5 * std::cos(kPi * k / attack_);
    else
      level_ *= decay_;
    return e;
  }
  double level() const { return level_; }

 private:
  double level_, attack_, decay_, n_ = 0;
};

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
  Envelope envelope(amp, std::max(1.0, attackMs * rate_ / 1000.0), std::exp(-1.0 / (tauMs * rate_ / 1000.0)));
  for (size_t i = at(t0Ms); i < x_.size(); ++i) {
    const double y = filter(envelope.next() * rng.bipolar());
    x_[i] += y;
    if (envelope.level() < 1e-7 * amp && std::abs(y) < 1e-9) break;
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

void SoundBuilder::pulse(Random& rng, double t0Ms, double contactMs, double amp, double grain) {
  const double length = std::max(2.0, contactMs * rate_ / 1000.0);
  // Bounces: each smaller, shorter and a little later than the last.
  // The roughness is no faster than the contact: a soft contact is smooth as well as slow.
  const double smooth = std::exp(-2.0 * kPi * 2.0 / length);
  double rough = 0, rough1 = 0;
  double start = t0Ms * rate_ / 1000.0, width = length, share = 1.0;
  for (int bounce = 0; bounce < 3; ++bounce) {
    const auto begin = static_cast<size_t>(std::lround(start));
    const auto n = static_cast<size_t>(std::ceil(width));
    // Unit area: the half-sine's area is 2 n / pi.
    const double peak = amp * share * kPi / (2.0 * width);
    for (size_t i = 0; i < n && begin + i < x_.size(); ++i) {
      const double shape = std::sin(kPi * (static_cast<double>(i) + 0.5) / width);
      rough1 = smooth * rough1 + (1 - smooth) * 2.5 * rng.bipolar();
      rough = smooth * rough + (1 - smooth) * rough1;
      x_[begin + i] += peak * std::max(0.0, shape) * (1.0 + grain * rough);
    }
    start += width * (1.2 + 0.8 * rng.unit());
    width *= 0.5 + 0.2 * rng.unit();
    share *= 0.2 + 0.25 * rng.unit();
  }
}

void SoundBuilder::resonate(std::span<const double> force, std::span<const Mode> modes) {
  const size_t n = std::min(force.size(), x_.size());
  size_t first = n, last = 0;
  for (size_t i = 0; i < n; ++i) {
    if (force[i] == 0) continue;
    first = std::min(first, i);
    last = i;
  }
  if (first == n) return;
  for (const Mode& m : modes) {
    if (m.freqHz <= 0 || m.freqHz >= 0.49 * rate_ || m.amp == 0) continue;
    const double w = 2 * kPi * m.freqHz / rate_;
    const double r = std::exp(-1000.0 / (m.tauMs * rate_));
    const double a1 = 2 * r * std::cos(w), a2 = r * r, g = m.amp * std::sin(w);
    // Run until the mode is 100 dB down after the force has ended.
    const size_t end = std::min(n, last + static_cast<size_t>(11.5 * m.tauMs * rate_ / 1000.0) + 1);
    double y1 = 0, y2 = 0;
    for (size_t i = first; i < end; ++i) {
      const double y = a1 * y1 - a2 * y2 + g * force[i];
      y2 = y1;
      y1 = y;
      x_[i] += y;
    }
  }
}

void SoundBuilder::radiate(std::span<const double> force, double gain) {
  // The contact moves air only above the lowest body modes: a first-order high-pass at 300 Hz.
  const double a = std::exp(-2 * kPi * 300 / rate_);
  const size_t n = std::min(force.size(), x_.size());
  double lowpassed = 0;
  for (size_t i = 0; i < n; ++i) {
    lowpassed = a * lowpassed + (1 - a) * force[i];
    x_[i] += gain * (force[i] - lowpassed);
  }
}

void SoundBuilder::bandNoise(Random& rng, double t0Ms, double attackMs, std::span<const Band> bands) {
  const size_t begin = at(t0Ms);
  const double attack = std::max(1.0, attackMs * rate_ / 1000.0);
  for (const Band& band : bands) {
    if (band.centerHz >= 0.45 * rate_ || band.level == 0) continue;
    // Two sections: skirts of 12 dB per octave keep a strong low band out of the highs.
    Biquad filter(rate_, band.centerHz, 0.7), second(rate_, band.centerHz, 0.7);
    Envelope envelope(band.level, attack, std::exp(-1000.0 / (band.tauMs * rate_)));
    const size_t end =
        std::min(x_.size(), begin + static_cast<size_t>(9.2 * band.tauMs * rate_ / 1000.0 + attack));
    for (size_t i = begin; i < end; ++i) x_[i] += second(filter(envelope.next() * rng.bipolar()));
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
