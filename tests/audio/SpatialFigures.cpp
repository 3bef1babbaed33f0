#include "SpatialFigures.hpp"

#include "audio/hrtf/Fourier.hpp"

#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <numbers>
#include <utility>

namespace plinkhaven {

namespace {

constexpr int kNoiseFrames = 16384;
constexpr int kTransformSize = 32768;
constexpr int kLongestLag = 48;

using Spectrum = std::vector<std::complex<double>>;

Spectrum spectrum(const std::vector<double>& signal) {
  Spectrum s(kTransformSize);
  for (size_t i = 0; i < signal.size() && i < s.size(); ++i) s[i] = signal[i];
  static const Fourier transform(kTransformSize);
  transform.forward(s);
  return s;
}

// Energy between centre / 2^(width/2) and centre * 2^(width/2), in octaves.
double bandEnergy(const Spectrum& s, double centre, double width) {
  const double low = centre * std::exp2(-width / 2), high = centre * std::exp2(width / 2);
  double energy = 0;
  for (size_t bin = 1; bin < s.size() / 2; ++bin) {
    const double f = static_cast<double>(bin) * kEngineSampleRate / kTransformSize;
    if (f >= low && f < high) energy += std::norm(s[bin]);
  }
  return energy;
}

PcmPtr noiseBurst() {
  auto pcm = std::make_shared<Pcm>(Pcm::withCapacity(kNoiseFrames, kNoiseFrames));
  uint32_t state = 12345;
  for (float& sample : pcm->samples) {
    state = state * 1664525u + 1013904223u;
    sample = 0.25f * (static_cast<float>(state >> 8) / static_cast<float>(1u << 24) - 0.5f);
  }
  return pcm;
}

}  // namespace

SpatialFigures measureSpatialFigures(AudioGraph& graph, ManualSink& sink, Vec3 position) {
  graph.setVoice(0, 1.0f, position, Rendering::HRTFHQ);
  graph.schedule(0, noiseBurst(), 1);
  graph.play(0);
  const std::vector<float> out = sink.pump(kNoiseFrames + 2048);
  std::vector<double> left(out.size() / 2), right(out.size() / 2), sum(out.size() / 2);
  for (size_t i = 0; i < left.size(); ++i) {
    left[i] = out[2 * i];
    right[i] = out[2 * i + 1];
    sum[i] = left[i] + right[i];
  }
  SpatialFigures figures;
  double best = -1;
  for (int lag = -kLongestLag; lag <= kLongestLag; ++lag) {
    double c = 0;
    for (size_t i = kLongestLag; i + kLongestLag < left.size(); ++i) {
      c += left[i] * right[static_cast<size_t>(static_cast<int64_t>(i) + lag)];
    }
    if (std::fabs(c) > best) {
      best = std::fabs(c);
      figures.timeDifference = lag;
    }
  }
  const Spectrum l = spectrum(left), r = spectrum(right), m = spectrum(sum);
  for (int b = 0; b < SpatialFigures::kOctaves; ++b) {
    const double centre = 125.0 * std::exp2(b);
    figures.levelDifference[static_cast<size_t>(b)] =
        10 * std::log10(bandEnergy(l, centre, 1) / bandEnergy(r, centre, 1));
  }
  for (int b = 0; b < SpatialFigures::kThirds; ++b) {
    const double centre = 1000.0 * std::exp2((b - 10) / 3.0);
    figures.monoSpectrum[static_cast<size_t>(b)] = 10 * std::log10(bandEnergy(m, centre, 1.0 / 3));
  }
  return figures;
}

double rmsDifference(const std::array<double, SpatialFigures::kThirds>& a,
                     const std::array<double, SpatialFigures::kThirds>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(sum / static_cast<double>(a.size()));
}

}  // namespace plinkhaven
