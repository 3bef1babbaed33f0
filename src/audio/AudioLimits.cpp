#include "audio/AudioLimits.hpp"

#include "audio/Pcm.hpp"

#include <cmath>

namespace plinkhaven {

namespace AudioLimits {

int64_t convertedCapacity(int64_t frames, double sampleRate) {
  return static_cast<int64_t>(std::ceil(static_cast<double>(frames) * kEngineSampleRate / sampleRate)) +
         kConverterSlackFrames;
}

Result<void, AudioError> validate(int64_t frames, double sampleRate, uint32_t channels) {
  const auto frameCount = static_cast<double>(frames);
  const bool holds =
      frames > 0 && (channels == 1 || channels == 2) && std::isfinite(sampleRate) &&
      sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate &&
      frameCount / sampleRate <= kMaxSeconds &&
      static_cast<double>(channels) * frameCount * 4.0 <= kMaxSourceBytes &&
      (std::ceil(frameCount * kEngineSampleRate / sampleRate) + 32.0) * 4.0 <= kMaxConvertedBytes;
  if (!holds) {
    return AudioError::unsupportedAudio();
  }
  return {};
}

}  // namespace AudioLimits

}  // namespace plinkhaven
