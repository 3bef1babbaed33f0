// Reads AAC (in an MP4-family container, or raw ADTS) through FFmpeg, the one format libsndfile
// lacks. Only those demuxers, the AAC decoder and the file protocol are allowed. Synchronous; any thread.
#pragma once

#include "audio/AudioError.hpp"
#include "audio/decode/AudioDecoder.hpp"
#include "common/Result.hpp"

#include <filesystem>

namespace FfmpegSource {

/// Checks the stream against AudioLimits before decoding, then averages the channels to mono and
/// stops at the stream's declared length; a stream without one is checked after decoding.
Result<MonoSource, AudioError> read(const std::filesystem::path& file);

}  // namespace FfmpegSource
