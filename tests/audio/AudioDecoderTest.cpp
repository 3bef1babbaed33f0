#include "audio/AudioLimits.hpp"
#include "audio/decode/AudioDecoder.hpp"

#include "AudioFixtures.hpp"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace plinkhaven {

namespace fs = std::filesystem;
using fixtures::TempDir;

namespace {

const std::string kUnsupportedText =
    "Choose a mono or stereo sound at 8–96 kHz, up to two minutes and 24 MB of decoded audio.";
const std::string kTooLargeText = "Choose an audio file smaller than 32 MB.";

TEST(AudioLimits, ValidateBoundaries) {
  struct Case {
    int64_t frames;
    double rate;
    uint32_t channels;
    bool ok;
  };
  const Case cases[] = {
      {1000, 8000, 1, true},    {1000, 7999, 1, false},     {1000, 96000, 2, true},
      {1000, 96001, 2, false},  {1000, 44100, 3, false},    {1000, 44100, 0, false},
      {0, 44100, 1, false},     {-5, 44100, 1, false},      {960000, 8000, 2, true},
      {960001, 8000, 2, false}, {11520000, 96000, 2, true}, {11520001, 96000, 2, false},
      {1000, NAN, 1, false},    {1000, INFINITY, 1, false}, {INT64_MAX, 48000, 1, false},
  };
  for (const auto& c : cases) {
    const auto result = AudioLimits::validate(c.frames, c.rate, c.channels);
    EXPECT_EQ(result.ok(), c.ok) << c.frames << " frames at " << c.rate << " Hz, " << c.channels
                                 << " channels";
    if (!result.ok()) {
      EXPECT_EQ(result.error(), AudioError::unsupportedAudio());
      EXPECT_EQ(result.error().description(), kUnsupportedText);
    }
  }
}

TEST(AudioDecoder, FileSizeLimitsComeFirst) {
  TempDir dir;
  fixtures::writeText(dir / "empty.wav", "");
  fixtures::writeSparse(dir / "over.wav", 33'554'433);
  fixtures::writeSparse(dir / "exact.wav", 33'554'432);

  const auto over = AudioDecoder::decode(dir / "over.wav");
  ASSERT_FALSE(over.ok());
  EXPECT_EQ(over.error().kind(), AudioError::Kind::FileTooLarge);
  EXPECT_EQ(over.error().description(), kTooLargeText);
  EXPECT_EQ(over.error().caseName(), "fileTooLarge");
  // Nothing to read is no size problem.
  const auto empty = AudioDecoder::decode(dir / "empty.wav");
  ASSERT_FALSE(empty.ok());
  EXPECT_EQ(empty.error().description(), AudioError::unreadable().description());
  // Exactly 32 MiB passes the size test; zeros are no audio format.
  const auto exact = AudioDecoder::decode(dir / "exact.wav");
  ASSERT_FALSE(exact.ok());
  EXPECT_EQ(exact.error().kind(), AudioError::Kind::Platform);
}

TEST(AudioDecoder, UnreadableInputsArePlatformErrorsNotLimits) {
  TempDir dir;
  fixtures::writeText(dir / "notes.wav", "this is not a sound\n");
  fixtures::writeText(dir / "beep.mp3", "this is not a sound either\n");
  fixtures::writeText(dir / "fake.m4a", std::string("\0\0\0\x18"
                                                    "ftypM4A junk junk junk junk",
                                                    32));
  ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
  fs::create_directory(dir / "folder.wav");

  for (const char* name : {"notes.wav", "beep.mp3", "fake.m4a", "pipe.wav", "folder.wav", "missing.wav"}) {
    const auto result = AudioDecoder::decode(dir / name);
    ASSERT_FALSE(result.ok()) << name;
    EXPECT_EQ(result.error().kind(), AudioError::Kind::Platform) << name;
    EXPECT_FALSE(result.error().description().empty()) << name;
    EXPECT_EQ(result.error().caseName(), result.error().description()) << name;
  }
}

TEST(AudioDecoder, LimitsAreCheckedOnTheFileHeader) {
  TempDir dir;
  const auto silence = [](int64_t, int) { return 0.0F; };
  struct Case {
    const char* name;
    int rate;
    int channels;
    int64_t frames;
    bool ok;
  };
  const Case cases[] = {
      {"rate-8000.wav", 8000, 1, 800, true},
      {"rate-7999.wav", 7999, 1, 800, false},
      {"rate-96000.wav", 96000, 1, 800, true},
      {"rate-96001.wav", 96001, 1, 800, false},
      {"three.wav", 44100, 3, 800, false},
      {"two-minutes.wav", 8000, 2, 960'000, true},
      {"two-minutes-and-a-frame.wav", 8000, 2, 960'001, false},
  };
  for (const auto& c : cases) {
    fixtures::writeSound(dir / c.name, SF_FORMAT_WAV | SF_FORMAT_PCM_16, c.rate, c.channels, c.frames,
                         silence);
    const auto result = AudioDecoder::decode(dir / c.name);
    EXPECT_EQ(result.ok(), c.ok) << c.name << (result.ok() ? "" : ": " + result.error().description());
    if (!c.ok && !result.ok()) {
      EXPECT_EQ(result.error(), AudioError::unsupportedAudio()) << c.name;
    }
  }
  // A raw AAC stream declares no length, so it is held to the limit by what it decodes to. ADTS
  // frames stand alone: ten-second pieces laid end to end make one longer stream.
  fixtures::writeAac(dir / "ten-seconds.aac", fixtures::AacContainer::Adts, 8000, 1, 80'000);
  std::ifstream piece(dir / "ten-seconds.aac", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(piece)), {});
  for (const auto& [name, pieces, ok] :
       {std::tuple{"110-seconds.aac", 11, true}, std::tuple{"130-seconds.aac", 13, false}}) {
    std::string stream;
    for (int i = 0; i < pieces; ++i) stream += bytes;
    fixtures::writeText(dir / name, stream);
    const auto result = AudioDecoder::decode(dir / name);
    EXPECT_EQ(result.ok(), ok) << name << (result.ok() ? "" : ": " + result.error().description());
    if (!ok && !result.ok()) {
      EXPECT_EQ(result.error(), AudioError::unsupportedAudio()) << name;
    }
  }
  // A header that declares no frames.
  fixtures::writeSound(dir / "empty-data.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 0, silence);
  const auto empty = AudioDecoder::decode(dir / "empty-data.wav");
  ASSERT_FALSE(empty.ok());
  EXPECT_EQ(empty.error(), AudioError::unsupportedAudio());
}

double rms(const Pcm& pcm, int64_t from, int64_t to) {
  double sum = 0;
  for (int64_t i = from; i < to; ++i) {
    sum += static_cast<double>(pcm.sample(i)) * pcm.sample(i);
  }
  return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(AudioDecoder, EveryFormatDecodesToMono48k) {
  TempDir dir;
  struct Case {
    const char* name;
    int format;  // 0: M4A through FFmpeg
    int rate;
    int channels;
    int64_t frames;
    int64_t expectedLength;  // -1: only roughly frames × 48000 / rate
  };
  const Case cases[] = {
      {"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1, 4800, 4800},
      {"b.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 2, 44100, -1},
      {"c.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 22050, 1, 11025, -1},
      {"d.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 96000, 2, 9600, -1},
      {"e.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 2, 12345, 12345},
      {"f.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 32000, 1, 16000, -1},
      {"g.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 48000, 1, 24000, 24000},
      {"h.m4a", 0, 44100, 2, 22050, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.format == 0) {
      fixtures::writeAac(dir / c.name, fixtures::AacContainer::M4a, c.rate, c.channels, c.frames);
    } else {
      fixtures::writeSound(
          dir / c.name, c.format, c.rate, c.channels, c.frames,
          [&](int64_t frame, int channel) { return fixtures::sine(frame, channel, c.rate); });
    }
    const auto result = AudioDecoder::decode(dir / c.name);
    ASSERT_TRUE(result.ok()) << result.error().description();
    const Pcm& pcm = *result.value();
    const int64_t converted =
        static_cast<int64_t>(std::ceil(static_cast<double>(c.frames) * 48000.0 / c.rate));
    EXPECT_EQ(pcm.capacity, converted + 32);
    EXPECT_EQ(pcm.stored(), pcm.capacity);
    if (c.expectedLength >= 0) {
      EXPECT_EQ(pcm.length, c.expectedLength);
    } else {
      EXPECT_NEAR(static_cast<double>(pcm.length), static_cast<double>(converted), 0.02 * converted + 2);
    }
    ASSERT_LE(pcm.length, pcm.capacity);
    // A half-scale sine has an RMS of about 0.354, whatever the codec did to it.
    EXPECT_NEAR(rms(pcm, pcm.length / 4, pcm.length * 3 / 4), 0.354, 0.05);
  }
}

TEST(AudioDecoder, RawAacStreamsDecodeByContent) {
  TempDir dir;
  // Without a container nothing removes the encoder's priming and padding: up to three AAC frames more.
  for (const auto& [name, rate, channels] :
       {std::tuple{"stereo.aac", 44100, 2}, std::tuple{"mono.AAC", 16000, 1},
        std::tuple{"named-as-wav.wav", 48000, 1}}) {
    SCOPED_TRACE(name);
    const int64_t frames = rate / 2;
    fixtures::writeAac(dir / name, fixtures::AacContainer::Adts, rate, channels, frames);
    const auto result = AudioDecoder::decode(dir / name);
    ASSERT_TRUE(result.ok()) << result.error().description();
    const Pcm& pcm = *result.value();
    EXPECT_GE(pcm.length, 24000 - 2);
    EXPECT_LE(pcm.length, 24000 + 3 * 1024 * 48000 / rate);
    EXPECT_NEAR(rms(pcm, pcm.length / 4, pcm.length * 3 / 4), 0.354, 0.05);
  }
}

TEST(AudioDecoder, ResamplesIntoTheConvertedCapacityAndAveragesChannels) {
  TempDir dir;
  fixtures::writeSound(dir / "cd.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 44100,
                       [](int64_t frame, int channel) { return fixtures::sine(frame, channel, 44100); });
  const auto cd = AudioDecoder::decode(dir / "cd.wav");
  ASSERT_TRUE(cd.ok());
  EXPECT_EQ(cd.value()->capacity, 48032);
  EXPECT_EQ(cd.value()->length, 48000);

  fixtures::writeSound(dir / "opposed.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 2, 100,
                       [](int64_t, int channel) { return channel == 0 ? 1.0F : -1.0F; });
  const auto opposed = AudioDecoder::decode(dir / "opposed.wav");
  ASSERT_TRUE(opposed.ok());
  ASSERT_EQ(opposed.value()->length, 100);
  for (int64_t i = 0; i < 100; ++i) {
    ASSERT_EQ(opposed.value()->sample(i), 0.0F) << i;
  }
}

TEST(AudioDecoder, SixteenBitMonoAt48kKeepsItsSixteenBitsBitForBit) {
  TempDir dir;
  const auto sine = [](int64_t frame, int channel) { return fixtures::sine(frame, channel, 48000); };
  const std::tuple<const char*, int, int, bool> cases[] = {
      {"library.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, true},
      {"fine.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, false},
      {"cd.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, false},
  };
  for (const auto& [name, format, rate, sixteen] : cases) {
    SCOPED_TRACE(name);
    fixtures::writeSound(dir / name, format, rate, 1, 4410, sine);
    const auto result = AudioDecoder::decode(dir / name);
    ASSERT_TRUE(result.ok()) << result.error().description();
    const Pcm& pcm = *result.value();
    EXPECT_EQ(pcm.samples.empty(), sixteen);
    EXPECT_EQ(pcm.samples16.empty(), !sixteen);
    if (rate != 48000) continue;
    // Whichever form holds it, the sound is what libsndfile reads as float.
    SF_INFO info{};
    SNDFILE* file = sf_open((dir / name).c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    std::vector<float> reference(static_cast<size_t>(info.frames));
    ASSERT_EQ(sf_readf_float(file, reference.data(), info.frames), info.frames);
    sf_close(file);
    ASSERT_EQ(pcm.length, info.frames);
    for (int64_t i = 0; i < pcm.length; ++i) {
      ASSERT_EQ(pcm.sample(i), reference[static_cast<size_t>(i)]) << i;
    }
  }
}

TEST(AudioDecoder, CorruptFilesAreErrorsOrShortSounds) {
  TempDir dir;
  const auto sine = [](int64_t frame, int channel) { return fixtures::sine(frame, channel, 48000); };
  fixtures::writeSound(dir / "whole.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1, 4800, sine);
  fixtures::writeSound(dir / "whole.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 1, 4800, sine);
  fixtures::writeAac(dir / "whole.m4a", fixtures::AacContainer::M4a, 48000, 1, 4800);
  fixtures::writeAac(dir / "whole.aac", fixtures::AacContainer::Adts, 48000, 1, 4800);
  for (const char* name : {"whole.wav", "whole.flac", "whole.m4a", "whole.aac"}) {
    // Cut inside the header and inside the data.
    for (uintmax_t keep : {uintmax_t{12}, uintmax_t{40}, fs::file_size(dir / name) / 2}) {
      const fs::path cut = dir / ("cut-" + std::to_string(keep) + "-" + name);
      fs::copy_file(dir / name, cut);
      fs::resize_file(cut, keep);
      const auto result = AudioDecoder::decode(cut);
      if (result.ok()) {
        EXPECT_GT(result.value()->length, 0) << cut;
        EXPECT_LT(result.value()->length, 4800 + 32) << cut;
      } else {
        EXPECT_EQ(result.error().kind(), AudioError::Kind::Platform) << cut;
        EXPECT_FALSE(result.error().description().empty()) << cut;
      }
    }
  }
}

}  // namespace

}  // namespace plinkhaven
