// A short mutation fuzz of the decoder: small valid files of every format, damaged at random
// (bit flips, odd bytes, cuts, repeated and inserted runs), must decode or fail cleanly, never
// crash, hang or break the buffer invariants. Seeded, so a failure repeats.
#include "audio/decode/AudioDecoder.hpp"

#include "AudioFixtures.hpp"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace plinkhaven {

namespace fs = std::filesystem;

// libsndfile does not free its Vorbis header state when a damaged OGG file fails to open: a leak
// of a few kilobytes per such file inside the system libraries, which we cannot mend here.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

namespace {

// Mutants per seed file; PLINKHAVEN_FUZZ_RUNS raises it for a longer run by hand.
int runsPerSeed() {
  const char* runs = std::getenv("PLINKHAVEN_FUZZ_RUNS");
  return runs != nullptr ? std::max(1, std::atoi(runs)) : 200;
}

std::vector<char> readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<char> mutate(std::vector<char> bytes, std::mt19937_64& random) {
  const auto pick = [&](size_t n) { return static_cast<size_t>(random() % std::max<size_t>(n, 1)); };
  const int edits = 1 + static_cast<int>(random() % 4);
  for (int e = 0; e < edits && !bytes.empty(); ++e) {
    switch (random() % 5) {
      case 0:
        bytes[pick(bytes.size())] ^= static_cast<char>(1U << (random() % 8));
        break;
      case 1: {
        static constexpr char kOdd[] = {0, '\x7f', '\x80', '\xff', 1, '\xfe'};
        bytes[pick(bytes.size())] = kOdd[random() % std::size(kOdd)];
        break;
      }
      case 2:
        bytes.resize(pick(bytes.size()));
        break;
      case 3: {
        const size_t from = pick(bytes.size());
        const size_t length = std::min(bytes.size() - from, pick(64) + 1);
        const std::vector<char> run(bytes.begin() + static_cast<long>(from),
                                    bytes.begin() + static_cast<long>(from + length));
        bytes.insert(bytes.begin() + static_cast<long>(pick(bytes.size())), run.begin(), run.end());
        break;
      }
      default: {
        // Header fields live near the start: hit them more often.
        const size_t at = pick(std::min<size_t>(bytes.size(), 64));
        bytes[at] = static_cast<char>(random());
        break;
      }
    }
  }
  return bytes;
}

TEST(DecoderFuzz, DamagedFilesDecodeOrFailCleanly) {
  fixtures::TempDir dir;
  const auto tone = [](int64_t frame, int channel) { return fixtures::sine(frame, channel, 16000); };
  const std::pair<const char*, int> formats[] = {
      {"seed.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
      {"seed-float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT},
      {"seed.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
      {"seed.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16},
      {"seed.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
      {"seed.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
      {"seed.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
  };
  std::vector<fs::path> seeds;
  for (const auto& [name, format] : formats) {
    fixtures::writeSound(dir / name, format, 16000, 2, 2000, tone);
    seeds.push_back(dir / name);
  }
  fixtures::writeAac(dir / "seed.m4a", fixtures::AacContainer::M4a, 16000, 2, 2048);
  seeds.push_back(dir / "seed.m4a");

  std::mt19937_64 random(0x5eed);
  int decoded = 0;
  int failed = 0;
  const int runs = runsPerSeed();
  for (const auto& seed : seeds) {
    const std::vector<char> original = readAll(seed);
    ASSERT_TRUE(AudioDecoder::decode(seed).ok()) << seed;
    const fs::path mutant = dir / ("mutant" + seed.extension().string());
    for (int run = 0; run < runs; ++run) {
      const std::vector<char> bytes = mutate(original, random);
      std::ofstream(mutant, std::ios::binary | std::ios::trunc)
          .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      const auto result = AudioDecoder::decode(mutant);
      if (result.ok()) {
        const Pcm& pcm = *result.value();
        ASSERT_GT(pcm.length, 0) << seed << " run " << run;
        ASSERT_LE(pcm.length, pcm.capacity) << seed << " run " << run;
        ASSERT_EQ(pcm.stored(), pcm.capacity) << seed << " run " << run;
        ++decoded;
      } else {
        ASSERT_FALSE(result.error().description().empty()) << seed << " run " << run;
        ++failed;
      }
    }
  }
  // Both outcomes must occur, or the mutations are too weak or too strong to test anything.
  EXPECT_GT(decoded, 0);
  EXPECT_GT(failed, 0);
}

}  // namespace

}  // namespace plinkhaven
