// Test fixtures written at run time: sound files in every format the decoder reads, and a scratch
// folder that removes itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "TempDir.hpp"

namespace fixtures {

using ::TempDir;

/// Sample value of channel `channel` at frame `frame`.
using Signal = std::function<float(int64_t frame, int channel)>;

/// A 440 Hz sine at half scale on every channel.
float sine(int64_t frame, int channel, double rate);

/// Writes through libsndfile; `format` is a full SF_FORMAT_* value. Fails the test on error.
void writeSound(const std::filesystem::path& file, int format, int rate, int channels, int64_t frames,
                const Signal& signal);
enum class AacContainer { M4a, Adts };
/// Writes AAC, in an MP4 container or as a raw ADTS stream, through libavcodec's own "aac" encoder.
void writeAac(const std::filesystem::path& file, AacContainer container, int rate, int channels,
              int64_t frames);
/// Writes `text` as the whole file.
void writeText(const std::filesystem::path& file, const std::string& text);
/// Makes a file of `bytes` zero bytes without writing them (a sparse file).
void writeSparse(const std::filesystem::path& file, uint64_t bytes);

}  // namespace fixtures
