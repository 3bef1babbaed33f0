#include "audio/hrtf/HrirSet.hpp"

#include "audio/hrtf/Fourier.hpp"

#include <mysofa.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <numeric>
#include <optional>
#include <span>

namespace plinkhaven {

namespace {

using Spectrum = std::vector<std::complex<double>>;

constexpr double kEngineRate = 48000.0;
/// The transform the pairs are made with: 21 ms at the engine's rate, far longer than a response.
constexpr size_t kSize = 512;
/// A response arrives where it first reaches this part of its peak: the ears' arrivals give the
/// delay between them.
constexpr double kOnsetFraction = 0.3;
/// The most the equalisation lifts a frequency the set barely holds (-30 dB).
constexpr double kLeastPower = 1e-3;
/// Measured directions a pair is interpolated from.
constexpr size_t kNeighbours = 4;

struct HrtfDeleter {
  void operator()(MYSOFA_HRTF* hrtf) const { mysofa_free(hrtf); }
};

size_t powerOfTwoAbove(size_t n) {
  size_t size = 1;
  while (size < n) size <<= 1;
  return size;
}

// Where the response first reaches kOnsetFraction of its peak, in samples, between two samples.
double arrival(std::span<const float> response) {
  float peak = 0;
  for (const float s : response) peak = std::max(peak, std::fabs(s));
  const float level = static_cast<float>(kOnsetFraction) * peak;
  const auto first =
      std::find_if(response.begin(), response.end(), [&](float s) { return std::fabs(s) >= level; });
  const auto at = static_cast<double>(first - response.begin());
  if (first == response.begin() || first == response.end()) return at;
  const float before = std::fabs(*(first - 1)), after = std::fabs(*first);
  return at - 1 + static_cast<double>((level - before) / (after - before));
}

// The two halves of a transform made of two real signals at once, one as the real part and one
// as the imaginary part.
std::pair<std::complex<double>, std::complex<double>> halves(const Spectrum& z, size_t k) {
  const std::complex<double> a = z[k], b = std::conj(z[(z.size() - k) % z.size()]);
  return {(a + b) * 0.5, (a - b) * std::complex<double>(0, -0.5)};
}

// The minimum-phase responses with the magnitudes exp(logLeft) and exp(logRight), whose energy
// comes as early as those magnitudes allow; their first kTaps samples. Both ears go through each
// transform together. `work` holds the two log magnitudes on entry.
void minimumPhase(const Fourier& fourier, Spectrum& work, Spectrum& spare, HrirPair& pair) {
  const size_t n = work.size();
  fourier.inverse(work);
  // Folding the cepstrum onto its causal half gives the minimum phase with the same magnitude.
  for (size_t i = 1; i < n / 2; ++i) {
    work[i] *= 2;
    work[n - i] = 0;
  }
  fourier.forward(work);
  for (size_t k = 0; k < n; ++k) {
    const auto [left, right] = halves(work, k);
    spare[k] = std::exp(left) + std::complex<double>(0, 1) * std::exp(right);
  }
  fourier.inverse(spare);
  for (size_t i = 0; i < HrirPair::kTaps; ++i) {
    pair.left[i] = static_cast<float>(spare[i].real());
    pair.right[i] = static_cast<float>(spare[i].imag());
  }
}

/// Why no measured head gives `pair`, if none does. Equalised for the diffuse field, every
/// measured set averages unit power, so its responses' size is known: the installed set's loudest
/// tap is 1.2 and its responses' energies (the sum of their squared taps) lie between 0.026 and 4.0.
/// The bounds leave three to ten times that; a damaged file (a scaled tap, a flipped exponent bit)
/// is orders of magnitude outside.
constexpr float kMostTap = 4;
constexpr double kMostEnergy = 16;
constexpr double kLeastEnergy = 0.0025;

std::optional<std::string> implausible(const HrirPair& pair) {
  const auto number = [](double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.3g", value);
    return std::string(text.data());
  };
  for (const auto* response : {&pair.left, &pair.right}) {
    float peak = 0;
    double energy = 0;
    for (const float tap : *response) {
      if (!std::isfinite(tap)) return "a response that is not a number";
      peak = std::max(peak, std::fabs(tap));
      energy += static_cast<double>(tap) * tap;
    }
    if (peak > kMostTap) {
      return "a tap of " + number(peak) + ", where measured heads stay below " + number(kMostTap);
    }
    if (energy > kMostEnergy || energy < kLeastEnergy) {
      return "a response of energy " + number(energy) + ", where measured heads lie between " +
             number(kLeastEnergy) + " and " + number(kMostEnergy);
    }
  }
  return std::nullopt;
}

}  // namespace

HrirSet::Loaded HrirSet::load(const std::string& path) {
  int error = 0;
  const std::unique_ptr<MYSOFA_HRTF, HrtfDeleter> hrtf(mysofa_load(path.c_str(), &error));
  if (!hrtf || error != MYSOFA_OK) {
    return "libmysofa cannot read it (error " + std::to_string(error) + ")";
  }
  if (mysofa_check(hrtf.get()) != MYSOFA_OK || hrtf->R != 2 || hrtf->DataSamplingRate.elements < 1 ||
      !(hrtf->DataSamplingRate.values[0] > 0)) {
    return std::string("not a two-ear set with a sampling rate");
  }
  mysofa_tocartesian(hrtf.get());
  const size_t count = hrtf->M;
  const size_t taps = hrtf->N;
  const double rate = hrtf->DataSamplingRate.values[0];
  const auto response = [&](size_t m, size_t ear) {
    return std::span<const float>(hrtf->DataIR.values + (2 * m + ear) * taps, taps);
  };

  // Each response's power on the engine's frequency grid, read off its own spectrum: the pairs are
  // made from magnitudes alone, so this is the whole of the resampling. Above the set's own band
  // the last measured power holds.
  const Fourier measured(powerOfTwoAbove(2 * taps));
  const Fourier engine(kSize);
  constexpr size_t kBins = kSize / 2 + 1;
  std::vector<std::array<double, kBins>> powers(2 * count);
  std::array<double, kBins> diffuse{};
  Spectrum spectrum(measured.size());
  for (size_t m = 0; m < count; ++m) {
    const auto left = response(m, 0), right = response(m, 1);
    std::fill(spectrum.begin(), spectrum.end(), 0);
    for (size_t i = 0; i < taps; ++i) spectrum[i] = {left[i], right[i]};
    measured.forward(spectrum);
    const size_t last = measured.size() / 2;
    for (size_t k = 0; k < kBins; ++k) {
      const double at =
          std::min(static_cast<double>(k) * kEngineRate / kSize * static_cast<double>(measured.size()) / rate,
                   static_cast<double>(last));
      const auto below = static_cast<size_t>(at);
      const double t = at - static_cast<double>(below);
      const auto [leftBelow, rightBelow] = halves(spectrum, below);
      const auto [leftAbove, rightAbove] = halves(spectrum, std::min(below + 1, last));
      powers[2 * m][k] = (1 - t) * std::norm(leftBelow) + t * std::norm(leftAbove);
      powers[2 * m + 1][k] = (1 - t) * std::norm(rightBelow) + t * std::norm(rightAbove);
      // The diffuse field: every response's power, averaged.
      diffuse[k] += (powers[2 * m][k] + powers[2 * m + 1][k]) / static_cast<double>(powers.size());
    }
  }
  const double loudest = *std::max_element(diffuse.begin(), diffuse.end());
  for (double& p : diffuse) p = std::max(p, kLeastPower * loudest);

  // mysofa_tocartesian has turned the source positions into x ahead, y left, z up.
  auto set = std::make_shared<HrirSet>();
  set->directions_.reserve(count);
  set->pairs_.reserve(count);
  spectrum.resize(kSize);
  Spectrum spare(kSize);
  for (size_t m = 0; m < count; ++m) {
    const float* position = hrtf->SourcePosition.values + 3 * m;
    const float norm = std::hypot(position[0], position[1], position[2]);
    if (!(norm > 0)) continue;
    const double arrivalLeft = std::ceil(arrival(response(m, 0)) * kEngineRate / rate);
    const double arrivalRight = std::ceil(arrival(response(m, 1)) * kEngineRate / rate);
    const double first = std::min(arrivalLeft, arrivalRight);
    HrirPair pair;
    set->delays_.push_back({arrivalLeft - first, arrivalRight - first});
    // Divided by the diffuse field: what is left is what tells this direction from the others.
    for (size_t i = 0; i < kSize; ++i) {
      const size_t bin = i < kBins ? i : kSize - i;
      spectrum[i] = {0.5 * std::log(powers[2 * m][bin] / diffuse[bin] + 1e-30),
                     0.5 * std::log(powers[2 * m + 1][bin] / diffuse[bin] + 1e-30)};
    }
    minimumPhase(engine, spectrum, spare, pair);
    if (auto why = implausible(pair)) return std::move(*why);
    set->directions_.push_back({-position[1] / norm, position[2] / norm, -position[0] / norm});
    set->pairs_.push_back(pair);
  }
  if (set->pairs_.size() < kNeighbours) {
    return std::string("fewer than four directions");
  }
  return std::shared_ptr<const HrirSet>(std::move(set));
}

namespace {

// The prepared file: this header, then per direction its unit vector, the two delays and the two
// responses, as they are held in memory.
constexpr char kMagic[8] = {'P', 'H', 'H', 'R', 'I', 'R', '0', '1'};
struct PreparedHeader {
  char magic[8];
  uint32_t count;
  uint32_t taps;
};
constexpr size_t kRecordSize =
    sizeof(Vec3) + sizeof(std::array<double, 2>) + 2 * sizeof(float) * HrirPair::kTaps;
// Far more directions than any measured set has; a larger file is not one of ours.
constexpr uint32_t kMostDirections = 100000;

template <typename T>
void take(const char*& at, T& value) {
  std::memcpy(&value, at, sizeof value);
  at += sizeof value;
}

template <typename T>
void put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

std::once_flag chosen;
std::shared_future<std::shared_ptr<const HrirSet>> defaultSet;

}  // namespace

HrirSet::Loaded HrirSet::read(const std::filesystem::path& prepared) {
  std::ifstream in(prepared, std::ios::binary);
  if (!in) return std::string("it cannot be opened");
  PreparedHeader header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header) ||
      std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.taps != HrirPair::kTaps ||
      header.count < kNeighbours || header.count > kMostDirections) {
    return std::string("not a prepared set of head responses");
  }
  std::string body(static_cast<size_t>(header.count) * kRecordSize, '\0');
  // Exactly the records the header counts, and nothing after them.
  if (!in.read(body.data(), static_cast<std::streamsize>(body.size())) ||
      in.peek() != std::ifstream::traits_type::eof())
    return std::string("its length does not match its count of directions");
  auto set = std::make_shared<HrirSet>();
  set->directions_.resize(header.count);
  set->delays_.resize(header.count);
  set->pairs_.resize(header.count);
  const char* at = body.data();
  for (size_t m = 0; m < header.count; ++m) {
    Vec3& direction = set->directions_[m];
    auto& delays = set->delays_[m];
    HrirPair& pair = set->pairs_[m];
    take(at, direction);
    take(at, delays);
    take(at, pair.left);
    take(at, pair.right);
    const float length = std::hypot(direction.x, direction.y, direction.z);
    const auto delayFits = [](double d) { return d >= 0 && d <= HrirPair::kMaxDelay; };
    if (!(std::fabs(length - 1) < 1e-3F) || !delayFits(delays[0]) || !delayFits(delays[1])) {
      return std::string("a direction or delay out of range");
    }
    if (auto why = implausible(pair)) return std::move(*why);
  }
  return std::shared_ptr<const HrirSet>(std::move(set));
}

bool HrirSet::write(const std::filesystem::path& prepared) const {
  std::string out;
  out.reserve(sizeof(PreparedHeader) + pairs_.size() * kRecordSize);
  PreparedHeader header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.count = static_cast<uint32_t>(pairs_.size());
  header.taps = HrirPair::kTaps;
  put(out, header);
  for (size_t m = 0; m < pairs_.size(); ++m) {
    put(out, directions_[m]);
    put(out, delays_[m]);
    put(out, pairs_[m].left);
    put(out, pairs_[m].right);
  }
  std::ofstream file(prepared, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file.flush());
}

std::shared_ptr<const HrirSet> HrirSet::shared() {
  readAhead();
  return defaultSet.get();
}

std::shared_ptr<const HrirSet> HrirSet::readPreferred(const std::filesystem::path& prepared,
                                                      const std::string& measured, const Report& report) {
  if (!prepared.empty()) {
    auto set = read(prepared);
    if (set) return set.value();
    if (report)
      report("head responses " + prepared.string() + " refused: " + set.error() + "; using " + measured);
  }
  auto set = load(measured);
  if (set) return set.value();
  if (report)
    report("head responses " + measured + " refused: " + set.error() + "; keys are panned without them");
  return nullptr;
}

void HrirSet::readAhead(const std::filesystem::path& prepared, Report report) {
  std::call_once(chosen, [&prepared, &report] {
    defaultSet = std::async(std::launch::async, [prepared, report = std::move(report)] {
                   return readPreferred(prepared, kDefaultPath, report);
                 }).share();
  });
}

// The nearest measured directions, weighted by the inverse of their angle to `direction`; the
// responses are aligned at their onsets, so they add without combing, and the delays are averaged.
HrirPair HrirSet::pairFor(Vec3 direction) const {
  std::vector<size_t> order(directions_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  const auto closeness = [&](size_t i) {
    const Vec3& d = directions_[i];
    return std::clamp(d.x * direction.x + d.y * direction.y + d.z * direction.z, -1.0F, 1.0F);
  };
  std::partial_sort(order.begin(), order.begin() + kNeighbours, order.end(),
                    [&](size_t a, size_t b) { return closeness(a) > closeness(b); });
  std::array<double, kNeighbours> weights{};
  for (size_t n = 0; n < kNeighbours; ++n) {
    const double angle = std::acos(static_cast<double>(closeness(order[n])));
    weights[n] = 1 / std::max(angle, 1e-6);
  }
  const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
  HrirPair pair;
  double delayLeft = 0, delayRight = 0;
  for (size_t n = 0; n < kNeighbours; ++n) {
    const HrirPair& measured = pairs_[order[n]];
    const double share = weights[n] / total;
    const auto w = static_cast<float>(share);
    for (size_t k = 0; k < HrirPair::kTaps; ++k) {
      pair.left[k] += w * measured.left[k];
      pair.right[k] += w * measured.right[k];
    }
    delayLeft += share * delays_[order[n]][0];
    delayRight += share * delays_[order[n]][1];
  }
  pair.delayLeft = std::min(static_cast<int>(std::lround(delayLeft)), HrirPair::kMaxDelay);
  pair.delayRight = std::min(static_cast<int>(std::lround(delayRight)), HrirPair::kMaxDelay);
  return pair;
}

}  // namespace plinkhaven
