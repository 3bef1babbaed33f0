// A sound under construction and the physical primitives it is built from: damped modes struck
// through a finite contact, band-passed noise bursts, sweeps. Times are in ms from the buffer start.
#pragma once

#include "soundgen/Random.hpp"

#include <vector>

namespace soundgen {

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
