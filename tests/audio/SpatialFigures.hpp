// What a listener hears of a voice's place, measured from a graph's output: the level difference
// between the ears per octave band, the time difference between them, and the spectrum of the two
// ears' sum per third of an octave. Two renderers that agree on these place a key alike.
#pragma once

#include "audio/AudioGraph.hpp"
#include "audio/ManualSink.hpp"

#include <array>
#include <vector>

namespace plinkhaven {

struct SpatialFigures {
  static constexpr int kOctaves = 8;               ///< 125 Hz to 16 kHz
  static constexpr int kThirds = 23;               ///< 100 Hz to 16 kHz
  std::array<double, kOctaves> levelDifference{};  ///< left over right, dB
  int timeDifference = 0;                          ///< samples the right ear lags the left
  std::array<double, kThirds> monoSpectrum{};      ///< dB of (left + right)
};

/// Plays a burst of noise on voice 0 of a started graph at `position`, at full volume, and
/// measures the output.
SpatialFigures measureSpatialFigures(AudioGraph& graph, ManualSink& sink, Vec3 position);

/// Root mean square of the per-band differences, dB.
double rmsDifference(const std::array<double, SpatialFigures::kThirds>& a,
                     const std::array<double, SpatialFigures::kThirds>& b);

}  // namespace plinkhaven
