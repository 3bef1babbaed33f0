// Our buckling-spring alpha presses against recordings of a real buckling-spring keyboard, from
// Debian's bucklespring-data package. The recordings are only measured here; nothing is copied.
#include "soundgen/AudioFile.hpp"
#include "soundgen/SoundMetrics.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {
namespace {

namespace fs = std::filesystem;

const fs::path kRecordings = "/usr/share/buckle/wav";

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

struct Measured {
  std::vector<double> bands;  ///< median 1/3-octave spectrum
  double fall20Ms;            ///< median time to fall 20 dB below the peak
};

Measured measure(const std::vector<fs::path>& files) {
  std::vector<std::vector<double>> bands;
  std::vector<double> fall;
  for (const auto& file : files) {
    const Rendered audio = readAudio(file);
    EXPECT_EQ(audio.channels, 1) << file;
    bands.push_back(thirdOctaveDb(audio.samples, audio.rate));
    fall.push_back(decayMs(audio.samples, audio.rate, 20));
  }
  Measured m{{}, median(fall)};
  for (size_t band = 0; !bands.empty() && band < bands[0].size(); ++band) {
    std::vector<double> levels;
    for (const auto& b : bands) levels.push_back(b[band]);
    m.bands.push_back(median(levels));
  }
  return m;
}

TEST(RecordedSwitch, BucklingSpringPressesMeasureLikeTheRealKeyboard) {
  if (!fs::is_directory(kRecordings))
    GTEST_SKIP() << "bucklespring-data is not installed (no " << kRecordings
                 << "); scripts/install-deps.sh installs it";
  // Presses of the letter keys, named by their PC scan code: Q..P, A..L, Z..M.
  std::vector<fs::path> real;
  for (const char* code : {"10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "1e", "1f", "20",
                           "21", "22", "23", "24", "25", "26", "2c", "2d", "2e", "2f", "30", "31", "32"})
    real.push_back(kRecordings / (std::string(code) + "-0.wav"));
  std::vector<fs::path> ours;
  for (const auto& entry :
       fs::directory_iterator(fs::path(PLINKHAVEN_SOUND_DIR) / "Sounds/ibm-buckling-spring"))
    if (entry.path().filename().string().starts_with("alpha_down_")) ours.push_back(entry.path());
  ASSERT_EQ(ours.size(), 8u);

  const Measured r = measure(real);
  const Measured o = measure(ours);
  const double spectrumDb = rmsDifferenceDb(o.bands, r.bands);
  EXPECT_LE(spectrumDb, 6.0);
  EXPECT_NEAR(o.fall20Ms / r.fall20Ms, 1.0, 0.4)
      << "ours " << o.fall20Ms << " ms, real " << r.fall20Ms << " ms";
  RecordProperty("spectrum_rms_db", std::to_string(spectrumDb));
  RecordProperty("fall20_ratio", std::to_string(o.fall20Ms / r.fall20Ms));
}

}  // namespace
}  // namespace soundgen
