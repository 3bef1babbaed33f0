// Turns any supported audio file into the engine format (48 kHz mono float), within the limits of
// AudioLimits. WAV, AIFF, CAF, FLAC, OGG and MP3 go through libsndfile, AAC (M4A or ADTS) through FFmpeg;
// soxr converts the rate. Synchronous and stateless: runs on whichever thread calls it (engine,
// preparation and import queues, the main thread of the asset audit).
#pragma once

#include "audio/AudioError.hpp"
#include "audio/Pcm.hpp"
#include "common/Result.hpp"

#include <filesystem>
#include <vector>

/// Decoded sound before rate conversion: channels already averaged to mono.
struct MonoSource {
  double sampleRate = 0;
  std::vector<float> samples;
};

class AudioDecoder {
 public:
  /// Fails with fileTooLarge (0 bytes or over 32 MiB), unsupportedAudio (limits), the damaged-file
  /// error, or a platform error (size unreadable, not a regular file, unknown format, read error).
  static Result<PcmPtr, AudioError> decode(const std::filesystem::path& file);
};
