#include "soundgen/AudioFile.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace soundgen {
namespace {

struct SndfileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

SndfileHandle open(const std::filesystem::path& path, int mode, SF_INFO& info) {
  SndfileHandle f(sf_open(path.c_str(), mode, &info));
  if (!f) throw AudioFileError(path.string() + ": " + sf_strerror(nullptr));
  return f;
}

int sndfileFormat(FileFormat format) {
  switch (format) {
    case FileFormat::Wav48kMono16:
    case FileFormat::Wav44kStereo16:
      return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case FileFormat::Wav48kMono24:
      return SF_FORMAT_WAV | SF_FORMAT_PCM_24;
    case FileFormat::Mp344kMono:
      return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    case FileFormat::Text:
      break;
  }
  throw AudioFileError("not an audio format");
}

}  // namespace

void writeAudio(const std::filesystem::path& path, const Rendered& audio, FileFormat format) {
  SF_INFO info{};
  info.samplerate = static_cast<int>(audio.rate);
  info.channels = audio.channels;
  info.format = sndfileFormat(format);
  SndfileHandle f = open(path, SFM_WRITE, info);
  if (format == FileFormat::Mp344kMono) {
    // Constant 128 kbit/s: libsndfile maps the compression level onto the bit rate, and takes the
    // level first. Both must be set before the first write.
    double level = 0.65;
    int mode = SF_BITRATE_MODE_CONSTANT;
    if (sf_command(f.get(), SFC_SET_COMPRESSION_LEVEL, &level, sizeof level) != SF_TRUE ||
        sf_command(f.get(), SFC_SET_BITRATE_MODE, &mode, sizeof mode) != SF_TRUE)
      throw AudioFileError(path.string() + ": cannot set the MP3 bit rate");
  }
  // Round to the integer grid ourselves so the bytes do not depend on libsndfile's dithering or
  // clipping choices.
  const double scale = format == FileFormat::Wav48kMono24 ? 8388608.0 : 32768.0;
  std::vector<int> pcm(audio.samples.size());
  for (size_t i = 0; i < pcm.size(); ++i) {
    const double v = std::clamp(audio.samples[i], -1.0, 32767.0 / 32768.0);
    pcm[i] = static_cast<int>(std::lround(v * scale)) * static_cast<int>(2147483648.0 / scale);
  }
  const auto frames = static_cast<sf_count_t>(pcm.size() / static_cast<size_t>(audio.channels));
  if (sf_writef_int(f.get(), pcm.data(), frames) != frames)
    throw AudioFileError(path.string() + ": short write");
  f.reset();
}

Rendered readAudio(const std::filesystem::path& path) {
  SF_INFO info{};
  SndfileHandle f = open(path, SFM_READ, info);
  Rendered out{static_cast<double>(info.samplerate), info.channels, {}};
  out.samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  const sf_count_t read = sf_readf_double(f.get(), out.samples.data(), info.frames);
  out.samples.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
  return out;
}

AudioFileInfo inspectAudio(const std::filesystem::path& path) {
  SF_INFO info{};
  SndfileHandle f = open(path, SFM_READ, info);
  return {info.format, info.samplerate, info.channels, static_cast<long long>(info.frames)};
}

}  // namespace soundgen
