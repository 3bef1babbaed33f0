// Turns any supported audio file into the engine format (48 kHz mono float), within the limits of
// AudioLimits. WAV, AIFF, CAF, FLAC, OGG and MP3 go through libsndfile, AAC (M4A or ADTS) through FFmpeg;
// soxr converts the rate. Synchronous and stateless: runs on whichever thread calls it (engine,
// preparation and import queues, the main thread of the asset audit).
#pragma once

#include "audio/AudioError.hpp"
#include "audio/Pcm.hpp"
#include "common/Result.hpp"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace plinkhaven {

/// Decoded sound before rate conversion: channels already averaged to mono.
struct MonoSource {
  double sampleRate = 0;
  std::vector<float> samples;
};

class AudioDecoder {
 public:
  /// Fails as checkedSize does, with unsupportedAudio (limits), the damaged-file error, the
  /// unreadable-file error (cannot be opened), or a platform error (unknown format, read error).
  static Result<PcmPtr, AudioError> decode(const std::filesystem::path& file);

  /// The size of a regular file of 1 byte to 32 MiB, checked before anything is read: else the
  /// platform's error (missing), notRegularFile, unreadable (empty) or fileTooLarge.
  static Result<uintmax_t, AudioError> checkedSize(const std::filesystem::path& file);
};

}  // namespace plinkhaven
