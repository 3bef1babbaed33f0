// Reading and writing sound files through libsndfile. Any thread; blocking file I/O.
#pragma once

#include "soundgen/EffectSynth.hpp"
#include "soundgen/SoundPlan.hpp"

#include <filesystem>
#include <stdexcept>

namespace soundgen {

struct AudioFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Writes `audio` in `format`; the rate and channel count must match what the format stores.
/// No metadata is written, so equal audio gives equal bytes.
void writeAudio(const std::filesystem::path& path, const Rendered& audio, FileFormat format);

/// Reads any file libsndfile decodes, as interleaved doubles.
Rendered readAudio(const std::filesystem::path& path);

/// The stored sample format and rate of a file, without decoding it.
struct AudioFileInfo {
  int format = 0;  ///< libsndfile's SF_FORMAT_* bits
  int rate = 0;
  int channels = 0;
  long long frames = 0;
};
AudioFileInfo inspectAudio(const std::filesystem::path& path);

}  // namespace soundgen
