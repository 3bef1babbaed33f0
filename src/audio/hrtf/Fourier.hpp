// The discrete Fourier transform of one size, for reading the measured responses once at start (and
// for the tests that measure what a renderer produces).
#pragma once

#include <complex>
#include <vector>

namespace plinkhaven {

class Fourier {
 public:
  /// `size` is a power of two.
  explicit Fourier(size_t size);

  /// In place, on `size` values.
  void forward(std::vector<std::complex<double>>& values) const { transform(values, false); }
  /// In place, scaled by 1 / size, so it undoes forward().
  void inverse(std::vector<std::complex<double>>& values) const;

  size_t size() const { return twiddles_.size() * 2; }

 private:
  void transform(std::vector<std::complex<double>>& values, bool inverse) const;
  std::vector<std::complex<double>> twiddles_;  // e^(−2πik/size), k < size / 2
};

}  // namespace plinkhaven
