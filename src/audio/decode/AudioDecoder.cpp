#include "audio/decode/AudioDecoder.hpp"

#include "audio/AudioLimits.hpp"
#include "audio/decode/FfmpegSource.hpp"
#include "common/CHandle.hpp"
#include "common/UniqueFd.hpp"

#include <fcntl.h>
#include <sndfile.h>
#include <soxr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>

namespace plinkhaven {

namespace fs = std::filesystem;

namespace {

constexpr sf_count_t kChunkFrames = 65'536;

using SndFilePtr = CHandle<SNDFILE, &sf_close>;

/// AAC, which libsndfile cannot read and FFmpeg can: MP4-family files carry "ftyp" at bytes 4 to 7,
/// raw ADTS streams open with a 12-bit sync word and layer 0 (MP3 frames have a non-zero layer).
bool holdsAac(int fd) {
  unsigned char head[8] = {};
  if (::pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head)) {
    return false;
  }
  const bool mp4 = std::memcmp(head + 4, "ftyp", 4) == 0;
  const bool adts = head[0] == 0xFF && (head[1] & 0xF6) == 0xF0;
  return mp4 || adts;
}

Result<MonoSource, AudioError> readWithSndFile(SNDFILE* file, const SF_INFO& info) {
  const int64_t frames = info.frames;
  const auto channels = static_cast<size_t>(info.channels);
  std::vector<float> mono(static_cast<size_t>(frames));
  std::vector<float> chunk(static_cast<size_t>(kChunkFrames) * channels);
  int64_t done = 0;
  // Channels are averaged to mono while reading, so the interleaved source is never held whole.
  while (done < frames) {
    const sf_count_t want = std::min<sf_count_t>(kChunkFrames, frames - done);
    const sf_count_t got = sf_readf_float(file, chunk.data(), want);
    if (got <= 0) {
      break;
    }
    float* out = mono.data() + done;
    if (channels == 1) {
      std::copy_n(chunk.data(), got, out);
    } else {
      for (sf_count_t i = 0; i < got; ++i) {
        out[i] = 0.5F * (chunk[static_cast<size_t>(2 * i)] + chunk[static_cast<size_t>(2 * i + 1)]);
      }
    }
    done += got;
  }
  if (sf_error(file) != SF_ERR_NO_ERROR) {
    return AudioError::platform(sf_strerror(file));
  }
  mono.resize(static_cast<size_t>(done));
  return MonoSource{static_cast<double>(info.samplerate), std::move(mono)};
}

/// Checks the size, picks the reader by content and reads the whole file to mono at its own rate.
Result<MonoSource, AudioError> readSource(const fs::path& file) {
  // Only a regular file passes, so a FIFO never reaches a blocking open.
  if (auto size = AudioDecoder::checkedSize(file); !size) {
    return size.error();
  }

  // O_NONBLOCK: should the path have turned into a FIFO since the size check, open must not wait.
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd) {
    return AudioError::unreadable();
  }
  if (holdsAac(fd.get())) {
    return FfmpegSource::read(file);
  }
  SF_INFO info{};
  SndFilePtr sound;
  {
    // libsndfile keeps the reason of a failed open in globals; the three decoding queues share them.
    static std::mutex openMutex;
    std::lock_guard lock(openMutex);
    // It also closes the descriptor when opening fails, so it gets the descriptor to own.
    sound.reset(sf_open_fd(fd.release(), SFM_READ, &info, SF_TRUE));
    if (!sound) {
      return AudioError::platform(sf_strerror(nullptr));
    }
  }
  if (auto limits = AudioLimits::validate(info.frames, info.samplerate, static_cast<uint32_t>(info.channels));
      !limits) {
    return limits.error();
  }
  return readWithSndFile(sound.get(), info);
}

/// Converts to 48 kHz into a buffer of AudioLimits::convertedCapacity frames; no output is the
/// damaged-file error.
Result<PcmPtr, AudioError> convertTo48k(const MonoSource& source) {
  const auto frames = static_cast<int64_t>(source.samples.size());
  if (frames == 0) {
    return AudioError::damaged();
  }
  const int64_t capacity = AudioLimits::convertedCapacity(frames, source.sampleRate);
  if (source.sampleRate == kEngineSampleRate) {
    // A 16-bit recording keeps its 16 bits: the whole built-in library takes half the memory.
    return PcmPtr(std::make_shared<const Pcm>(Pcm::holding(source.samples, capacity)));
  }
  auto pcm = std::make_shared<Pcm>(Pcm::withCapacity(capacity, 0));
  // Fed in short chunks: handed the whole input at once, soxr regrows its internal buffers on
  // every output step, which costs gigabytes of page faults on a two-minute file.
  constexpr size_t kChunkFrames = 16384;
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  soxr_error_t failure = nullptr;
  const CHandle<soxr, &soxr_delete> resampler(
      soxr_create(source.sampleRate, kEngineSampleRate, 1, &failure, &io, &quality, nullptr));
  if (failure != nullptr || !resampler) {
    return AudioError::platform(failure != nullptr ? failure : "soxr_create");
  }
  const size_t total = source.samples.size();
  const size_t room = pcm->samples.size();
  size_t consumed = 0;
  size_t produced = 0;
  while (produced < room) {
    const size_t take = std::min(kChunkFrames, total - consumed);
    size_t taken = 0;
    size_t made = 0;
    // A null input tells soxr the input has ended, so it flushes its filter tail.
    failure = soxr_process(resampler.get(), take > 0 ? source.samples.data() + consumed : nullptr, take,
                           &taken, pcm->samples.data() + produced, room - produced, &made);
    if (failure != nullptr) {
      return AudioError::platform(failure);
    }
    consumed += taken;
    produced += made;
    if (take == 0 && made == 0) {
      break;
    }
  }
  if (produced == 0) {
    return AudioError::damaged();
  }
  pcm->length = static_cast<int64_t>(produced);
  return PcmPtr(std::move(pcm));
}

}  // namespace

Result<uintmax_t, AudioError> AudioDecoder::checkedSize(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (error) {
    return AudioError::platform(error.message());
  }
  if (!fs::is_regular_file(status)) {
    return AudioError::notRegularFile();
  }
  const uintmax_t bytes = fs::file_size(file, error);
  if (error) {
    return AudioError::platform(error.message());
  }
  if (bytes == 0) {
    return AudioError::unreadable();
  }
  if (bytes > static_cast<uintmax_t>(AudioLimits::kMaxFileBytes)) {
    return AudioError::fileTooLarge();
  }
  return bytes;
}

Result<PcmPtr, AudioError> AudioDecoder::decode(const fs::path& file) {
  try {
    auto source = readSource(file);
    if (!source) {
      return source.error();
    }
    return convertTo48k(source.value());
  } catch (const std::bad_alloc&) {
    return AudioError::damaged();
  }
}

}  // namespace plinkhaven
