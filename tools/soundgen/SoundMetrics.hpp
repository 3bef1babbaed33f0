// Measurements that judge a synthesized sound the way a listener would: brightness, decay,
// click sharpness, low weight, attack and the transients it is made of. Pure functions on one
// channel of samples in [-1, 1]; any thread.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace soundgen {

/// Index of the first sample whose magnitude is within 40 dB of the peak (0 for silence).
size_t soundStart(std::span<const double> x);
/// Peak magnitude in dBFS (-inf for silence).
double peakDb(std::span<const double> x);

/// Magnitude-weighted spectral centroid of [start, +50 ms), Hann-windowed, 4096-point FFT.
double centroidHz(std::span<const double> x, double rate);
/// Time from the maximum of a 1 ms RMS envelope (0.25 ms hop) to its last hop above max - `dropDb`.
double decayMs(std::span<const double> x, double rate, double dropDb);
/// decayMs over 30 dB.
double t30Ms(std::span<const double> x, double rate);
/// Click sharpness: energy above 4 kHz in [start, +3 ms) over all energy in [start, +30 ms).
double clickShare(std::span<const double> x, double rate);
/// Low weight: share of the energy of [start, +60 ms) below 500 Hz.
double lowShare(std::span<const double> x, double rate);
/// Attack: time from the start to 90 % of the maximum of a 0.25 ms peak envelope.
double riseMs(std::span<const double> x, double rate);
/// Transients: times (ms after the start) where the level rises by 9 dB or more within 1 ms.
std::vector<double> onsetsMs(std::span<const double> x, double rate);
/// Strongest frequency of [start + fromMs, start + toMs).
double dominantHz(std::span<const double> x, double rate, double fromMs, double toMs);

/// The strongest spectral line of a stretch and how far it stands out of the rest.
struct SpectralPeak {
  double freqHz = 0;
  double prominenceDb = 0;  ///< peak power over the mean power of 200 Hz .. 12 kHz
  double widthHz = 0;       ///< width at 6 dB below the peak
};
SpectralPeak strongestPeak(std::span<const double> x, double rate, double fromMs, double toMs);

/// Index of the first sample above 10 % of the peak: where a listener hears the strike begin.
size_t onsetIndex(std::span<const double> x);
/// How noise-like the strike is: spectral flatness (geometric over arithmetic mean of the power)
/// over 200 Hz .. 16 kHz of the 10 ms after the onset, Hann-windowed. Noise ~0.5, a tone ~0.
double attackFlatness(std::span<const double> x, double rate);
/// How far one line rings out of the decay: in [onset + 20, onset + 100) ms, Hann-windowed with a
/// 16k-point FFT, the strongest bin of 200 Hz .. 12 kHz in dB over the median of its +-1/6 octave.
double tailLineDb(std::span<const double> x, double rate);
/// Long-term spectrum from the onset on: level in dB of each 1/3-octave band centred on
/// 100 * 2^(k/3) Hz, k = 0 .. 22 (100 Hz .. 16 kHz), less the mean over the bands.
std::vector<double> thirdOctaveDb(std::span<const double> x, double rate);
/// Root-mean-square difference of two equally long spectra in dB.
double rmsDifferenceDb(std::span<const double> a, std::span<const double> b);

/// Largest normalised cross-correlation of the two sounds' first 50 ms, aligned at their starts,
/// over lags of up to 1 ms either way.
double similarity(std::span<const double> a, std::span<const double> b, double rate);

/// A tactile bump: the first transient, its lead on the main peak, its level below that peak.
struct Bump {
  bool present = false;
  double leadMs = 0;
  double belowPeakDb = 0;
};
Bump tactileBump(std::span<const double> x, double rate);

/// The measurements the library check holds against each class of switch.
struct SoundMetrics {
  double peakDb = 0;
  double centroidHz = 0;
  double t30Ms = 0;
  double clickShare = 0;
  double lowShare = 0;
  double riseMs = 0;
  std::vector<double> onsetsMs;
  Bump bump;

  static SoundMetrics measure(std::span<const double> x, double rate);
};

}  // namespace soundgen
