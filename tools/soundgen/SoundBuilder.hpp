// A sound under construction and the physical primitives it is built from: contact forces, banks
// of damped modes driven by them, noise whose bands fade at their own rates, band-passed noise
// bursts, sweeps. Times are in ms from the buffer start.
#pragma once

#include "soundgen/Random.hpp"

#include <span>
#include <vector>

namespace soundgen {

/// One resonance of a struck body: a unit force impulse starts it at `amp`, it decays with `tauMs`.
struct Mode {
  double freqHz;
  double amp;
  double tauMs;
};

/// One band of a noisy decay: band-passed noise of `level` fading with `tauMs`.
struct Band {
  double centerHz;
  double level;
  double tauMs;
};

class SoundBuilder {
 public:
  SoundBuilder(double rate, double lengthMs);

  double rate() const { return rate_; }
  const std::vector<double>& samples() const { return x_; }
  std::vector<double>& samples() { return x_; }
  std::vector<double> take() { return std::move(x_); }

  /// A mode struck at t0 by a half-cosine force of `contactMs`: the contact smooths the start and
  /// weakens modes above about 1 / contact, as a soft strike does.
  void mode(double t0Ms, double freqHz, double amp, double tauMs, double contactMs, double phase = 0);
  /// White noise shaped by a raised-cosine attack and an exponential decay, then band-passed: the
  /// scrape, rattle and texture of an impact.
  void noise(Random& rng, double t0Ms, double centerHz, double q, double amp, double attackMs, double tauMs);
  /// An exponential sweep from f0 to f1 over `sweepMs` (held at f1 after), decaying with `tauMs`.
  void chirp(double t0Ms, double f0Hz, double f1Hz, double sweepMs, double amp, double attackMs,
             double tauMs);

  /// Adds a contact force of unit area times `amp` (a force buffer): a half-sine of `contactMs`
  /// whose fine structure is roughened by noise (`grain`, 0..1) as two rough surfaces meet, then
  /// a few smaller bounces within about two contact times.
  void pulse(Random& rng, double t0Ms, double contactMs, double amp, double grain);
  /// Drives a bank of modes with the force in `force` (same rate and length) and adds their sum.
  void resonate(std::span<const double> force, std::span<const Mode> modes);
  /// Adds `force` above the lowest body modes times `gain`: the pulse the contact itself radiates,
  /// flat up to about 1 / contact time.
  void radiate(std::span<const double> force, double gain);
  /// Noise split into bands that each fade at their own rate from t0: a body's dense decay.
  void bandNoise(Random& rng, double t0Ms, double attackMs, std::span<const Band> bands);

  /// Scales to a peak of `peakDb` dBFS.
  void normalize(double peakDb);
  /// Fades the last `fadeMs` before the final 2 ms out and leaves those 2 ms silent.
  void finish(double fadeMs);

 private:
  size_t at(double ms) const;

  double rate_;
  std::vector<double> x_;
};

}  // namespace soundgen
