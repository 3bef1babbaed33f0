// A band-pass biquad (0 dB peak gain), the resonator behind noise bursts and vowel formants.
#pragma once

#include <cmath>
#include <numbers>

namespace soundgen {

class Biquad {
 public:
  Biquad(double rate, double centerHz, double q) {
    const double w = 2 * std::numbers::pi * centerHz / rate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
  }

  double operator()(double in) {
    const double y = b0_ * in + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = in;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double b0_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace soundgen
