// Keys sound from where they sounded when an OpenAL Soft 1.19 loopback device mixed them (HRTF on,
// its 48 kHz data set): the figures below were measured from it with measureSpatialFigures, in this
// program, before our own renderer replaced it.
#include "SpatialFigures.hpp"
#include "audio/hrtf/HrtfGraph.hpp"
#include "settings/KeyMap.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace plinkhaven {
namespace {

struct Measured {
  const char* key;
  uint16_t code;
  SpatialFigures figures;
};

const Measured kBefore[] = {
    {"A, left",
     0,
     {{0.39, 2.43, 5.83, 8.51, 12.11, 13.26, 21.64, 15.83},
      22,
      {29.15, 30.23, 30.92, 31.47, 30.89, 31.20, 33.41, 35.01, 33.94, 34.45, 37.04, 40.09,
       41.71, 44.39, 46.12, 43.19, 48.94, 47.12, 48.57, 43.63, 50.95, 52.56, 49.92}}},
    {"space, centre",
     49,
     {{-0.46, 0.64, 1.75, 1.53, 2.41, 2.65, 4.81, 4.30},
      3,
      {31.08, 32.44, 33.58, 34.76, 34.98, 36.27, 39.91, 43.06, 43.61, 44.79, 45.49, 45.13,
       44.35, 47.84, 51.15, 49.64, 49.09, 46.48, 39.05, 39.02, 47.73, 60.63, 60.01}}},
    {"L, right",
     37,
     {{-0.39, -1.75, -5.03, -7.78, -7.95, -11.97, -16.37, -10.66},
      -15,
      {33.10, 34.17, 34.86, 35.43, 34.88, 35.25, 37.64, 39.58, 38.93, 39.16, 38.98, 38.52,
       39.82, 45.79, 49.75, 50.13, 50.85, 49.98, 50.54, 43.07, 53.43, 52.54, 55.54}}},
};

// Where the engine places a key at the default width.
Vec3 keyPlace(uint16_t code) {
  const auto [kx, ky] = KeyMap::position(code);
  return {static_cast<float>(1.7 * kx), static_cast<float>(-0.3 * ky), -0.8f};
}

SpatialFigures measure(uint16_t code) {
  auto sink = std::make_unique<ManualSink>();
  ManualSink& pump = *sink;
  HrtfGraph graph({}, {}, std::move(sink));
  EXPECT_FALSE(graph.start());
  return measureSpatialFigures(graph, pump, keyPlace(code));
}

// Within 1 dB per octave between the ears, one sample between their times, and 1 dB RMS over the
// thirds of an octave of what both ears hear together.
void expectAlike(const SpatialFigures& heard, const SpatialFigures& before) {
  for (size_t band = 0; band < heard.levelDifference.size(); ++band) {
    EXPECT_NEAR(heard.levelDifference[band], before.levelDifference[band], 1.0) << "octave band " << band;
  }
  EXPECT_LE(std::abs(heard.timeDifference - before.timeDifference), 1);
  EXPECT_LE(rmsDifference(heard.monoSpectrum, before.monoSpectrum), 1.0);
}

TEST(SpatialComparison, KeysSoundWhereTheySoundedBefore) {
  for (const Measured& m : kBefore) {
    SCOPED_TRACE(m.key);
    expectAlike(measure(m.code), m.figures);
  }
}

}  // namespace
}  // namespace plinkhaven
