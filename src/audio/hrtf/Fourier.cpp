#include "audio/hrtf/Fourier.hpp"

#include <numbers>
#include <utility>

namespace plinkhaven {

Fourier::Fourier(size_t size) : twiddles_(size / 2) {
  for (size_t k = 0; k < twiddles_.size(); ++k) {
    twiddles_[k] =
        std::polar(1.0, -2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(size));
  }
}

void Fourier::inverse(std::vector<std::complex<double>>& values) const {
  transform(values, true);
  const double scale = 1.0 / static_cast<double>(values.size());
  for (auto& v : values) v *= scale;
}

// Iterative radix 2. The products are written out: std::complex's own multiply checks for
// infinities on every call.
void Fourier::transform(std::vector<std::complex<double>>& a, bool inverse) const {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const size_t stride = n / len;
    for (size_t i = 0; i < n; i += len) {
      for (size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> w = twiddles_[k * stride];
        const double wr = w.real(), wi = inverse ? -w.imag() : w.imag();
        const std::complex<double> x = a[i + k + len / 2];
        const std::complex<double> v(x.real() * wr - x.imag() * wi, x.real() * wi + x.imag() * wr);
        const std::complex<double> u = a[i + k];
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

}  // namespace plinkhaven
