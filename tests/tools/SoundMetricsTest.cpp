#include "soundgen/SoundMetrics.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace soundgen {
namespace {

constexpr double kRate = 48000;
constexpr double kPi = std::numbers::pi;

std::vector<double> signal(double ms, const std::function<double(double)>& at) {
  std::vector<double> x(static_cast<size_t>(kRate * ms / 1000));
  for (size_t i = 0; i < x.size(); ++i) x[i] = at(static_cast<double>(i) / kRate);
  return x;
}

std::vector<double> decaying(double hz, double tauMs, double startMs = 0, double level = 1) {
  return signal(200, [=](double t) {
    const double u = t - startMs / 1000;
    return u < 0 ? 0.0 : level * std::exp(-u * 1000 / tauMs) * std::sin(2 * kPi * hz * u);
  });
}

std::vector<double> mix(std::vector<double> a, const std::vector<double>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) a[i] += b[i];
  return a;
}

/// Uniform noise in [-0.5, 0.5) from a fixed linear congruential generator, faded with `tauMs`.
std::vector<double> hiss(double tauMs, uint32_t seed = 1) {
  uint32_t state = seed;
  return signal(150, [&](double t) {
    state = state * 1664525u + 1013904223u;
    return (static_cast<double>(state) / 4294967296.0 - 0.5) * std::exp(-t * 1000 / tauMs);
  });
}

TEST(SoundMetrics, CentroidOfAToneIsItsFrequency) {
  for (double hz : {440.0, 1000.0, 5000.0})
    EXPECT_NEAR(centroidHz(signal(60, [=](double t) { return std::sin(2 * kPi * hz * t); }), kRate), hz,
                0.04 * hz)
        << hz;
  const auto twoTones =
      signal(60, [](double t) { return std::sin(2 * kPi * 1000 * t) + std::sin(2 * kPi * 3000 * t); });
  EXPECT_NEAR(centroidHz(twoTones, kRate), 2000, 100);
}

TEST(SoundMetrics, T30OfAnExponentialDecayIs345Tau) {
  for (double tau : {5.0, 12.0, 25.0})
    EXPECT_NEAR(t30Ms(decaying(2000, tau), kRate), 3.454 * tau, 1.0) << tau;
}

TEST(SoundMetrics, ClickShareSeparatesImpulsesFromTones) {
  std::vector<double> impulse(4800, 0.0);
  impulse[10] = 1.0;
  // A flat spectrum: the band above 4 kHz holds 20 of its 24 kHz.
  EXPECT_NEAR(clickShare(impulse, kRate), 20.0 / 24.0, 0.01);
  EXPECT_LT(clickShare(decaying(800, 20), kRate), 0.01);
  // A 6 kHz ring keeps on after the first 3 ms, so only a part of its energy counts.
  const double ring = clickShare(decaying(6000, 10), kRate);
  EXPECT_NEAR(ring, 1 - std::exp(-2 * 3 / 10.0), 0.05);
}

TEST(SoundMetrics, LowShareCountsEnergyBelow500Hz) {
  EXPECT_GT(lowShare(decaying(200, 30), kRate), 0.97);
  EXPECT_LT(lowShare(decaying(3000, 30), kRate), 0.02);
  EXPECT_NEAR(lowShare(mix(decaying(200, 1e9), decaying(3000, 1e9)), kRate), 0.5, 0.03);
}

TEST(SoundMetrics, RiseFollowsTheAttack) {
  for (double rampMs : {0.0, 4.0, 10.0}) {
    const auto x = signal(60, [=](double t) {
      const double ms = t * 1000;
      const double envelope = rampMs > 0 && ms < rampMs ? ms / rampMs : std::exp(-(ms - rampMs) / 10);
      return envelope * std::sin(2 * kPi * 4000 * t + 0.5 * kPi);
    });
    // 90 % of a linear ramp, less the part below the start gate.
    EXPECT_NEAR(riseMs(x, kRate), 0.9 * rampMs, 0.35) << rampMs;
  }
}

TEST(SoundMetrics, OnsetsAreNewStrikesNotSlowModes) {
  const auto clickThenBottomOut = mix(decaying(5000, 0.6), decaying(2500, 15, 8, 0.6));
  const auto onsets = onsetsMs(clickThenBottomOut, kRate);
  ASSERT_EQ(onsets.size(), 2u);
  EXPECT_NEAR(onsets[0], 0, 0.3);
  EXPECT_NEAR(onsets[1], 8, 0.5);
  // A low case mode swings slowly but never rises again.
  EXPECT_EQ(onsetsMs(decaying(180, 30), kRate).size(), 1u);
  EXPECT_EQ(onsetsMs(mix(decaying(250, 30), decaying(2000, 10)), kRate).size(), 1u);
}

TEST(SoundMetrics, TactileBumpLeadAndLevel) {
  const auto x = mix(decaying(5000, 1.5, 0, 0.2), decaying(2000, 15, 7));
  const Bump bump = tactileBump(x, kRate);
  ASSERT_TRUE(bump.present);
  EXPECT_NEAR(bump.leadMs, 7.1, 0.5);
  EXPECT_NEAR(bump.belowPeakDb, 20 * std::log10(1 / 0.2), 1.5);
  EXPECT_FALSE(tactileBump(decaying(2000, 15), kRate).present);
}

TEST(SoundMetrics, DominantFrequencyFollowsASweep) {
  const auto sweep = signal(60, [](double t) {
    const double sweepS = 0.040;
    const double k = std::log(4.0) / sweepS;
    const double phase = t < sweepS ? 600 * (std::exp(k * t) - 1) / k : 600 * 3 / k + 2400 * (t - sweepS);
    return std::sin(2 * kPi * phase);
  });
  EXPECT_GT(dominantHz(sweep, kRate, 30, 45) / dominantHz(sweep, kRate, 0, 15), 2.0);
  const auto steady = signal(60, [](double t) { return std::sin(2 * kPi * 1000 * t); });
  EXPECT_NEAR(dominantHz(steady, kRate, 30, 45) / dominantHz(steady, kRate, 0, 15), 1.0, 0.02);
}

TEST(SoundMetrics, StrongestPeakFindsARingingSpring) {
  const auto ring = mix(decaying(1500, 4), decaying(3100, 40, 0, 0.2));
  const SpectralPeak peak = strongestPeak(ring, kRate, 20, 80);
  EXPECT_NEAR(peak.freqHz, 3100, 15);
  EXPECT_GT(peak.prominenceDb, 20);
  EXPECT_LT(peak.widthHz, 100);
  // Broadband noise has no line standing out.
  EXPECT_LT(strongestPeak(hiss(1e9), kRate, 20, 80).prominenceDb, 15);
}

TEST(SoundMetrics, T20OfAnExponentialDecayIs230Tau) {
  for (double tau : {5.0, 12.0})
    EXPECT_NEAR(decayMs(decaying(2000, tau), kRate, 20), 2.303 * tau, 1.0) << tau;
}

TEST(SoundMetrics, AttackFlatnessTellsAStrikeFromARing) {
  // A periodogram of white noise has a flatness of about exp(-0.577) = 0.56.
  EXPECT_GT(attackFlatness(hiss(20), kRate), 0.3);
  EXPECT_LT(attackFlatness(decaying(3000, 40), kRate), 0.01);
  // A weak ring under a noisy strike keeps it noisy; a strong one does not.
  EXPECT_GT(attackFlatness(mix(hiss(20), decaying(3000, 40, 0, 0.05)), kRate), 0.1);
  EXPECT_LT(attackFlatness(mix(hiss(20), decaying(3000, 40, 0, 5)), kRate), 0.03);
  // The window starts where the strike reaches 10 % of its peak, not at a faint lead-in.
  std::vector<double> late = hiss(20);
  late.insert(late.begin(), 960, 0.0);
  EXPECT_GT(attackFlatness(mix(late, decaying(3000, 200, 0, 0.02)), kRate), 0.1);
}

TEST(SoundMetrics, TailLineMeasuresOneRingAgainstItsNeighbourhood) {
  EXPECT_LT(tailLineDb(hiss(30), kRate), 15);
  const double ring = tailLineDb(mix(hiss(30), decaying(3100, 40, 0, 0.3)), kRate);
  EXPECT_GT(ring, 30);
  // Twenty close lines of equal weight fill their neighbourhood: none stands out as far.
  std::vector<double> dense = hiss(30);
  for (int k = 0; k < 20; ++k) dense = mix(dense, decaying(2800 + 31.0 * k, 40, 0, 0.3));
  EXPECT_LT(tailLineDb(dense, kRate), ring - 6);
}

TEST(SoundMetrics, ThirdOctaveSpectrumFollowsBandwidth) {
  // White noise holds energy in proportion to bandwidth: 10 log10(16127 / 100) = 22 dB across.
  const auto white = thirdOctaveDb(hiss(1e9), kRate);
  ASSERT_EQ(white.size(), 23u);
  EXPECT_NEAR(white.back() - white.front(), 22, 3);
  const auto tone = thirdOctaveDb(decaying(1000, 40), kRate);
  EXPECT_EQ(std::max_element(tone.begin(), tone.end()) - tone.begin(), 10);  // the 1 kHz band
  EXPECT_NEAR(rmsDifferenceDb(white, white), 0, 1e-12);
  EXPECT_GT(rmsDifferenceDb(white, tone), 10);
}

TEST(SoundMetrics, SimilarityIgnoresSmallShiftsButNotDetuning) {
  const auto a = decaying(2000, 20);
  EXPECT_NEAR(similarity(a, a, kRate), 1.0, 1e-9);
  EXPECT_GT(similarity(a, decaying(2000, 20, 0.4), kRate), 0.98);
  EXPECT_LT(similarity(a, decaying(2100, 20), kRate), 0.9);
}

}  // namespace
}  // namespace soundgen
