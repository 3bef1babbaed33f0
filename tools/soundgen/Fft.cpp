#include "soundgen/Fft.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace soundgen {

void fft(std::span<std::complex<double>> data) {
  const size_t n = data.size();
  if (n == 0 || (n & (n - 1)) != 0) throw std::invalid_argument("fft size must be a power of two");
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    for (size_t i = 0; i < n; i += len) {
      for (size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> w = std::polar(1.0, angle * static_cast<double>(k));
        const std::complex<double> u = data[i + k];
        const std::complex<double> v = data[i + k + len / 2] * w;
        data[i + k] = u + v;
        data[i + k + len / 2] = u - v;
      }
    }
  }
}

std::vector<std::complex<double>> spectrum(std::span<const double> segment, size_t size, bool hann) {
  std::vector<std::complex<double>> bins(size);
  const size_t m = std::min(segment.size(), size);
  for (size_t i = 0; i < m; ++i) {
    double w = 1.0;
    if (hann && m > 1)
      w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(m - 1));
    bins[i] = segment[i] * w;
  }
  fft(bins);
  return bins;
}

}  // namespace soundgen
