// The limits every decoded sound must keep, guarding memory and time against imported files.
// Pure functions; any thread.
#pragma once

#include "audio/AudioError.hpp"
#include "common/Result.hpp"

#include <cstdint>

namespace plinkhaven {

namespace AudioLimits {

inline constexpr int64_t kMaxFileBytes = 33'554'432;  // 32 MiB
inline constexpr double kMinSampleRate = 8'000.0;
inline constexpr double kMaxSampleRate = 96'000.0;
inline constexpr double kMaxSeconds = 120.0;
inline constexpr double kMaxSourceBytes = 100'663'296.0;    // 96 MiB
inline constexpr double kMaxConvertedBytes = 25'165'824.0;  // 24 MiB
/// Spare frames the converter may write beyond the exact converted length.
inline constexpr int64_t kConverterSlackFrames = 32;

/// Frames the 48 kHz buffer of a source of `frames` at `sampleRate` is given.
int64_t convertedCapacity(int64_t frames, double sampleRate);

/// Fails with unsupportedAudio unless 0 < frames, channels is 1 or 2, the rate is finite within
/// 8–96 kHz, the duration is at most 120 s and both buffers fit their bounds (all in double).
Result<void, AudioError> validate(int64_t frames, double sampleRate, uint32_t channels);

}  // namespace AudioLimits

}  // namespace plinkhaven
