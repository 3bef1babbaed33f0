// Renders the sounds that are not key switches: mouse-button presets, the snappy and tick click
// sets, the Return effects and the on/off feedback chimes.
#pragma once

#include "soundgen/SoundPlan.hpp"

#include <vector>

namespace soundgen {

/// Rendered audio: interleaved frames at `rate`.
struct Rendered {
  double rate = 48000;
  int channels = 1;
  std::vector<double> samples;
};

class EffectSynth {
 public:
  /// `file` is a Mouse, Snappy, Tick or Effect entry of the plan; `seed` its file seed.
  static Rendered render(const PlannedFile& file, uint64_t seed);
};

}  // namespace soundgen
