// In-place radix-2 FFT for the sound metrics; sizes are powers of two.
#pragma once

#include <complex>
#include <span>
#include <vector>

namespace soundgen {

/// Forward transform; `data.size()` must be a power of two.
void fft(std::span<std::complex<double>> data);

/// Spectrum of `segment` (optionally Hann-windowed over its own length), zero-padded to `size`.
std::vector<std::complex<double>> spectrum(std::span<const double> segment, size_t size, bool hann);

}  // namespace soundgen
