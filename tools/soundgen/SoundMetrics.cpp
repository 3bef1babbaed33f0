#include "soundgen/SoundMetrics.hpp"

#include "soundgen/Fft.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace soundgen {
namespace {

constexpr size_t kFftSize = 4096;

size_t samplesFor(double rate, double ms) { return static_cast<size_t>(std::lround(rate * ms / 1000.0)); }

/// [start + fromMs, start + toMs) of x, zero beyond its end.
std::vector<double> stretch(std::span<const double> x, double rate, double fromMs, double toMs) {
  const size_t begin = soundStart(x) + samplesFor(rate, fromMs);
  std::vector<double> out(samplesFor(rate, toMs - fromMs), 0.0);
  for (size_t i = 0; i < out.size() && begin + i < x.size(); ++i) out[i] = x[begin + i];
  return out;
}

double energy(std::span<const double> x) {
  double e = 0;
  for (double v : x) e += v * v;
  return e;
}

/// Energy of the bins whose frequency passes `keep`, by Parseval over a zero-padded FFT.
template <typename Keep>
double bandEnergy(std::span<const double> segment, double rate, Keep keep) {
  const auto bins = spectrum(segment, kFftSize, false);
  double e = 0;
  for (size_t k = 0; k <= kFftSize / 2; ++k) {
    const double f = static_cast<double>(k) * rate / kFftSize;
    if (!keep(f)) continue;
    const double weight = (k == 0 || k == kFftSize / 2) ? 1.0 : 2.0;
    e += weight * std::norm(bins[k]);
  }
  return e / kFftSize;
}

/// Peak level per 0.25 ms block.
std::vector<double> blockPeaks(std::span<const double> x, double rate) {
  const size_t hop = std::max<size_t>(1, samplesFor(rate, 0.25));
  std::vector<double> env((x.size() + hop - 1) / hop, 0.0);
  for (size_t i = 0; i < x.size(); ++i) env[i / hop] = std::max(env[i / hop], std::abs(x[i]));
  return env;
}

double toMs(size_t samples, double rate) { return static_cast<double>(samples) * 1000.0 / rate; }

}  // namespace

size_t soundStart(std::span<const double> x) {
  double peak = 0;
  for (double v : x) peak = std::max(peak, std::abs(v));
  if (peak == 0) return 0;
  const double gate = peak * std::pow(10.0, -40.0 / 20.0);
  for (size_t i = 0; i < x.size(); ++i)
    if (std::abs(x[i]) >= gate) return i;
  return 0;
}

double peakDb(std::span<const double> x) {
  double peak = 0;
  for (double v : x) peak = std::max(peak, std::abs(v));
  return peak > 0 ? 20.0 * std::log10(peak) : -std::numeric_limits<double>::infinity();
}

double centroidHz(std::span<const double> x, double rate) {
  const auto segment = stretch(x, rate, 0, 50);
  const auto bins = spectrum(segment, kFftSize, true);
  double weighted = 0, total = 0;
  for (size_t k = 0; k <= kFftSize / 2; ++k) {
    const double magnitude = std::abs(bins[k]);
    weighted += magnitude * static_cast<double>(k) * rate / kFftSize;
    total += magnitude;
  }
  return total > 0 ? weighted / total : 0;
}

double decayMs(std::span<const double> x, double rate, double dropDb) {
  const size_t window = std::max<size_t>(1, samplesFor(rate, 1.0));
  const size_t hop = std::max<size_t>(1, samplesFor(rate, 0.25));
  if (x.size() < window) return 0;
  std::vector<double> env;
  for (size_t begin = 0; begin + window <= x.size(); begin += hop)
    env.push_back(std::sqrt(energy(x.subspan(begin, window)) / static_cast<double>(window)));
  const size_t top = static_cast<size_t>(std::max_element(env.begin(), env.end()) - env.begin());
  const double floor = env[top] * std::pow(10.0, -dropDb / 20.0);
  size_t last = top;
  for (size_t j = top; j < env.size(); ++j)
    if (env[j] > floor) last = j;
  return toMs((last - top) * hop, rate);
}

double t30Ms(std::span<const double> x, double rate) { return decayMs(x, rate, 30); }

double clickShare(std::span<const double> x, double rate) {
  const double all = energy(stretch(x, rate, 0, 30));
  if (all == 0) return 0;
  return bandEnergy(stretch(x, rate, 0, 3), rate, [](double f) { return f > 4000.0; }) / all;
}

double lowShare(std::span<const double> x, double rate) {
  const auto segment = stretch(x, rate, 0, 60);
  const double all = energy(segment);
  if (all == 0) return 0;
  return bandEnergy(segment, rate, [](double f) { return f < 500.0; }) / all;
}

double riseMs(std::span<const double> x, double rate) {
  const auto env = blockPeaks(x, rate);
  if (env.empty()) return 0;
  const size_t hop = std::max<size_t>(1, samplesFor(rate, 0.25));
  const double target = 0.9 * *std::max_element(env.begin(), env.end());
  const size_t start = soundStart(x);
  for (size_t j = 0; j < env.size(); ++j)
    if (env[j] >= target) return j * hop > start ? toMs(j * hop - start, rate) : 0.0;
  return 0;
}

std::vector<double> onsetsMs(std::span<const double> x, double rate) {
  // A peak follower with a 3 ms release: it rides over the troughs of modes down to ~100 Hz,
  // so only a new strike rises quickly.
  const double release = std::exp(-1.0 / (0.003 * rate));
  const size_t hop = std::max<size_t>(1, samplesFor(rate, 0.25));
  std::vector<double> env((x.size() + hop - 1) / hop, 0.0);
  double follower = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    follower = std::max(std::abs(x[i]), follower * release);
    env[i / hop] = std::max(env[i / hop], follower);
  }
  std::vector<double> onsets;
  if (env.empty()) return onsets;
  const double gate = *std::max_element(env.begin(), env.end()) * std::pow(10.0, -40.0 / 20.0);
  const double rise = std::pow(10.0, 9.0 / 20.0);
  const size_t span1ms = 4;
  const size_t start = soundStart(x);
  std::optional<size_t> lastRising;
  for (size_t j = 0; j < env.size(); ++j) {
    const double before = j >= span1ms ? env[j - span1ms] : 0.0;
    if (env[j] < gate || env[j] < before * rise) continue;
    if (!lastRising || j > *lastRising + span1ms)
      onsets.push_back(j * hop > start ? toMs(j * hop - start, rate) : 0.0);
    lastRising = j;
  }
  return onsets;
}

double dominantHz(std::span<const double> x, double rate, double fromMs, double toMs) {
  const auto bins = spectrum(stretch(x, rate, fromMs, toMs), kFftSize, true);
  size_t best = 1;
  for (size_t k = 1; k <= kFftSize / 2; ++k)
    if (std::abs(bins[k]) > std::abs(bins[best])) best = k;
  return static_cast<double>(best) * rate / kFftSize;
}

SpectralPeak strongestPeak(std::span<const double> x, double rate, double fromMs, double toMs) {
  const auto bins = spectrum(stretch(x, rate, fromMs, toMs), kFftSize, true);
  const double binHz = rate / kFftSize;
  const auto first = static_cast<size_t>(std::ceil(200.0 / binHz));
  const auto last = std::min(kFftSize / 2, static_cast<size_t>(12000.0 / binHz));
  std::vector<double> power;
  for (size_t k = first; k <= last; ++k) power.push_back(std::norm(bins[k]));
  const size_t top = static_cast<size_t>(std::max_element(power.begin(), power.end()) - power.begin());
  double mean = 0;
  for (double v : power) mean += v / static_cast<double>(power.size());
  SpectralPeak peak;
  peak.freqHz = static_cast<double>(first + top) * binHz;
  if (power[top] == 0) return peak;
  peak.prominenceDb = 10.0 * std::log10(power[top] / mean);
  size_t left = top, right = top;
  while (left > 0 && power[left - 1] >= power[top] / 4) --left;
  while (right + 1 < power.size() && power[right + 1] >= power[top] / 4) ++right;
  peak.widthHz = static_cast<double>(right - left + 1) * binHz;
  return peak;
}

size_t onsetIndex(std::span<const double> x) {
  double peak = 0;
  for (double v : x) peak = std::max(peak, std::abs(v));
  for (size_t i = 0; i < x.size(); ++i)
    if (std::abs(x[i]) > 0.1 * peak) return i;
  return 0;
}

double attackFlatness(std::span<const double> x, double rate) {
  const size_t begin = std::min(x.size(), onsetIndex(x));
  const auto segment = x.subspan(begin, std::min(x.size() - begin, samplesFor(rate, 10)));
  const size_t size = 1024;
  const auto bins = spectrum(segment, size, true);
  double logSum = 0, sum = 0;
  size_t count = 0;
  for (size_t k = 1; k < size / 2; ++k) {
    const double f = static_cast<double>(k) * rate / size;
    if (f < 200 || f > 16000) continue;
    // A floor far below any real signal keeps an exact zero from sending the mean to -inf.
    const double power = std::norm(bins[k]) + 1e-30;
    logSum += std::log(power);
    sum += power;
    ++count;
  }
  return count && sum > 0 ? std::exp(logSum / static_cast<double>(count)) / (sum / static_cast<double>(count))
                          : 0.0;
}

double tailLineDb(std::span<const double> x, double rate) {
  const size_t size = 16384;
  const size_t begin = onsetIndex(x) + samplesFor(rate, 20);
  std::vector<double> segment(samplesFor(rate, 80), 0.0);
  for (size_t i = 0; i < segment.size() && begin + i < x.size(); ++i) segment[i] = x[begin + i];
  const auto bins = spectrum(segment, size, true);
  const double binHz = rate / static_cast<double>(size);
  auto binOf = [&](double f) { return std::min(size / 2, static_cast<size_t>(std::lround(f / binHz))); };
  size_t top = binOf(200);
  for (size_t k = binOf(200); k <= binOf(12000); ++k)
    if (std::norm(bins[k]) > std::norm(bins[top])) top = k;
  const double f = static_cast<double>(top) * binHz;
  std::vector<double> around;
  for (size_t k = binOf(f * std::pow(2.0, -1.0 / 6)); k <= binOf(f * std::pow(2.0, 1.0 / 6)); ++k)
    around.push_back(std::norm(bins[k]));
  std::nth_element(around.begin(), around.begin() + static_cast<std::ptrdiff_t>(around.size() / 2),
                   around.end());
  const double median = around[around.size() / 2];
  if (std::norm(bins[top]) == 0) return 0;
  return 10.0 * std::log10(std::norm(bins[top]) / std::max(median, 1e-300));
}

std::vector<double> thirdOctaveDb(std::span<const double> x, double rate) {
  constexpr int kBands = 23;
  const auto segment = x.subspan(std::min(x.size(), onsetIndex(x)));
  size_t size = 1;
  while (size < segment.size()) size <<= 1;
  const auto bins = spectrum(segment, size, false);
  std::vector<double> levels(kBands, 0.0);
  double mean = 0;
  for (int band = 0; band < kBands; ++band) {
    const double centre = 100.0 * std::pow(2.0, band / 3.0);
    const double lo = centre * std::pow(2.0, -1.0 / 6), hi = centre * std::pow(2.0, 1.0 / 6);
    double e = 1e-30;
    for (size_t k = 1; k < size / 2; ++k) {
      const double f = static_cast<double>(k) * rate / static_cast<double>(size);
      if (f >= lo && f < hi) e += std::norm(bins[k]);
    }
    levels[static_cast<size_t>(band)] = 10.0 * std::log10(e);
    mean += levels[static_cast<size_t>(band)] / kBands;
  }
  for (double& level : levels) level -= mean;
  return levels;
}

double rmsDifferenceDb(std::span<const double> a, std::span<const double> b) {
  const size_t n = std::min(a.size(), b.size());
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

double similarity(std::span<const double> a, std::span<const double> b, double rate) {
  const auto sa = stretch(a, rate, 0, 50);
  const auto sb = stretch(b, rate, 0, 50);
  const double norm = std::sqrt(energy(sa) * energy(sb));
  if (norm == 0) return 0;
  const auto maxLag = static_cast<std::ptrdiff_t>(samplesFor(rate, 1.0));
  const auto n = static_cast<std::ptrdiff_t>(sa.size());
  double best = -1;
  for (std::ptrdiff_t lag = -maxLag; lag <= maxLag; ++lag) {
    double sum = 0;
    for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(0, -lag); i < n && i + lag < n; ++i)
      sum += sa[i] * sb[i + lag];
    best = std::max(best, sum / norm);
  }
  return best;
}

Bump tactileBump(std::span<const double> x, double rate) {
  Bump bump;
  const auto onsets = onsetsMs(x, rate);
  if (onsets.size() < 2) return bump;
  const auto env = blockPeaks(x, rate);
  const double blockMs = toMs(std::max<size_t>(1, samplesFor(rate, 0.25)), rate);
  const double startMs = toMs(soundStart(x), rate);
  const size_t top = static_cast<size_t>(std::max_element(env.begin(), env.end()) - env.begin());
  double bumpLevel = 0;
  for (size_t j = 0; j < env.size(); ++j) {
    const double t = static_cast<double>(j) * blockMs - startMs;
    if (t >= onsets[0] && t < onsets[1]) bumpLevel = std::max(bumpLevel, env[j]);
  }
  bump.present = bumpLevel > 0;
  bump.leadMs = static_cast<double>(top) * blockMs - startMs - onsets[0];
  bump.belowPeakDb = bump.present ? 20.0 * std::log10(env[top] / bumpLevel) : 0;
  return bump;
}

SoundMetrics SoundMetrics::measure(std::span<const double> x, double rate) {
  SoundMetrics m;
  m.peakDb = soundgen::peakDb(x);
  m.centroidHz = soundgen::centroidHz(x, rate);
  m.t30Ms = soundgen::t30Ms(x, rate);
  m.clickShare = soundgen::clickShare(x, rate);
  m.lowShare = soundgen::lowShare(x, rate);
  m.riseMs = soundgen::riseMs(x, rate);
  m.onsetsMs = soundgen::onsetsMs(x, rate);
  m.bump = tactileBump(x, rate);
  return m;
}

}  // namespace soundgen
