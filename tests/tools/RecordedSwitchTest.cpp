// Our buckling-spring alpha presses and releases against recordings of every key of a real
// buckling-spring keyboard, from Debian's bucklespring-data package. The recordings are only
// measured here; nothing is copied.
#include "TestPaths.hpp"
#include "soundgen/AudioFile.hpp"
#include "soundgen/SoundMetrics.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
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

std::vector<fs::path> filesIn(const fs::path& dir, auto&& keep) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(dir))
    if (keep(entry.path().filename().string())) out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

/// Ours minus real per band, for the failure message.
std::string bandTable(const std::vector<double>& ours, const std::vector<double>& real) {
  std::ostringstream s;
  s.precision(1);
  s << std::fixed;
  for (size_t band = 0; band < ours.size() && band < real.size(); ++band)
    s << std::lround(100.0 * std::pow(2.0, static_cast<double>(band) / 3.0)) << " Hz "
      << ours[band] - real[band] << "; ";
  return s.str();
}

TEST(RecordedSwitch, BucklingSpringMeasuresLikeTheRealKeyboard) {
  if (!fs::is_directory(kRecordings))
    GTEST_SKIP() << "bucklespring-data is not installed (no " << kRecordings
                 << "); scripts/install-deps.sh installs it";
  // The package names each key's files by its PC scan code: CODE-0.wav the press, CODE-1.wav the
  // release. Every key counts, the large and the function keys as well as the letters.
  struct Direction {
    const char* real;  ///< file name ending of the recordings
    const char* ours;  ///< file name start of our alpha variants
  };
  for (const Direction& d : {Direction{"-0.wav", "alpha_down_"}, Direction{"-1.wav", "alpha_up_"}}) {
    SCOPED_TRACE(d.ours);
    const auto real = filesIn(kRecordings, [&](const std::string& name) { return name.ends_with(d.real); });
    const auto ours =
        filesIn(fs::path(plinkhaven::testPath(PLINKHAVEN_SOUND_DIR)) / "Sounds/ibm-buckling-spring",
                [&](const std::string& name) { return name.starts_with(d.ours); });
    // The letters alone are 26 keys; fewer means a broken or partial package.
    ASSERT_GE(real.size(), 26u);
    ASSERT_EQ(ours.size(), 8u);

    const Measured r = measure(real);
    const Measured o = measure(ours);
    const double spectrumDb = rmsDifferenceDb(o.bands, r.bands);
    EXPECT_LE(spectrumDb, 5.0) << "ours minus real: " << bandTable(o.bands, r.bands);
    EXPECT_NEAR(o.fall20Ms / r.fall20Ms, 1.0, 0.3)
        << "ours " << o.fall20Ms << " ms, real " << r.fall20Ms << " ms";
    RecordProperty(std::string(d.ours) + "spectrum_rms_db", std::to_string(spectrumDb));
    RecordProperty(std::string(d.ours) + "fall20_ratio", std::to_string(o.fall20Ms / r.fall20Ms));
  }
}

}  // namespace
}  // namespace soundgen
