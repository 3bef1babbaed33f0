#include "audio/ToneDSP.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <new>

namespace plinkhaven {

namespace ToneDSP {

namespace {
constexpr double kIdentityZone = 0.02;
/// Depth 0 and 1 shift pitch by 1.2 octaves across the range: ±7.2 semitones around the middle.
constexpr double kDepthOctaves = 1.2;
}  // namespace

double clampAxis(double value) {
  if (!std::isfinite(value)) {
    return 0.5;
  }
  return std::clamp(value, 0.0, 1.0);
}

std::string cacheKey(std::string_view path, const Tone& tone) {
  std::string key(path);
  key += '|';
  key += std::to_string(std::bit_cast<uint64_t>(clampAxis(tone.x)));
  key += '|';
  key += std::to_string(std::bit_cast<uint64_t>(clampAxis(tone.y)));
  return key;
}

namespace {

float asFloat(float sample) { return sample; }
float asFloat(int16_t sample) { return Pcm::fromSixteenBit(sample); }

template <class Sample>
void shape(const Sample* in, int64_t sourceLength, float* out, int64_t length, double ratio, double x) {
  // One-pole low-pass: a = 0.05 at x = 0 (dark), 0.5 at the middle, 1 (no filtering) from x ≈ 0.73.
  const auto coefficient = static_cast<float>(std::min(1.0, 1.8 * x * x + 0.05));
  const auto emphasis = static_cast<float>(x - 0.5);
  const bool bright = x > 0.5;
  const int64_t last = sourceLength - 1;
  float state = 0.0F;
  for (int64_t i = 0; i < length; ++i) {
    const double position = static_cast<double>(i) * ratio;
    const int64_t left = std::min(last, static_cast<int64_t>(position));
    const int64_t right = std::min(last, left + 1);
    const float l = asFloat(in[left]);
    const float u = static_cast<float>(position - static_cast<double>(left)) * (asFloat(in[right]) - l) + l;
    state += (u - state) * coefficient;
    // Bright: add back what the low-pass removed, scaled by how far past the middle x is.
    out[i] = bright ? std::clamp(u + (u - state) * emphasis, -1.0F, 1.0F) : state;
  }
}

}  // namespace

PcmPtr render(const PcmPtr& source, const Tone& tone) {
  const double x = clampAxis(tone.x);
  const double y = clampAxis(tone.y);
  if (!source || (std::abs(x - 0.5) <= kIdentityZone && std::abs(y - 0.5) <= kIdentityZone)) {
    return source;
  }
  const int64_t sourceLength = std::min(source->length, source->stored());
  if (sourceLength <= 0) {
    return source;
  }
  // r > 1 reads the source faster: shorter and higher.
  const double ratio = std::exp2((0.5 - y) * kDepthOctaves);
  const int64_t length =
      std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(sourceLength) / ratio));
  std::shared_ptr<Pcm> shaped;
  try {
    shaped = std::make_shared<Pcm>(Pcm::withCapacity(length, length));
  } catch (const std::bad_alloc&) {
    return source;  // the unshaped sound still plays
  }
  float* out = shaped->samples.data();
  if (source->samples16.empty()) {
    shape(source->samples.data(), sourceLength, out, length, ratio, x);
  } else {
    shape(source->samples16.data(), sourceLength, out, length, ratio, x);
  }
  return shaped;
}

}  // namespace ToneDSP

}  // namespace plinkhaven
