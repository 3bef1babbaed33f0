#include "audio/hrtf/HrirFilter.hpp"

namespace plinkhaven {

namespace {

// Eight floats; where the processor has no 256-bit registers the compiler uses two halves. Aligned
// like a float, so a lane may start at any sample; vector types may alias their elements.
using Lane = float __attribute__((vector_size(32), aligned(4)));

}  // namespace

// Four lanes per ear keep eight independent sums in flight, enough to hide the latency of each
// multiply-add. The taps run outermost within a step, so each input lane is loaded once per tap.
// Not under ThreadSanitizer: the clone's resolver runs before its runtime is ready and crashes.
#if defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
void addFiltered(const float* in, const HrirPair& pair, float gain, float* left, float* right, int frames) {
  const float* hl = pair.left.data();
  const float* hr = pair.right.data();
  const float* inLeft = in - pair.delayLeft;
  const float* inRight = in - pair.delayRight;
  for (int i = 0; i < frames; i += kFilterStep) {
    Lane l0{}, l1{}, l2{}, l3{}, r0{}, r1{}, r2{}, r3{};
    for (int k = 0; k < HrirPair::kTaps; ++k) {
      const float* xl = inLeft + i - k;
      const float* xr = inRight + i - k;
      const float cl = hl[k], cr = hr[k];
      l0 += cl * *reinterpret_cast<const Lane*>(xl);
      l1 += cl * *reinterpret_cast<const Lane*>(xl + 8);
      l2 += cl * *reinterpret_cast<const Lane*>(xl + 16);
      l3 += cl * *reinterpret_cast<const Lane*>(xl + 24);
      r0 += cr * *reinterpret_cast<const Lane*>(xr);
      r1 += cr * *reinterpret_cast<const Lane*>(xr + 8);
      r2 += cr * *reinterpret_cast<const Lane*>(xr + 16);
      r3 += cr * *reinterpret_cast<const Lane*>(xr + 24);
    }
    *reinterpret_cast<Lane*>(left + i) += gain * l0;
    *reinterpret_cast<Lane*>(left + i + 8) += gain * l1;
    *reinterpret_cast<Lane*>(left + i + 16) += gain * l2;
    *reinterpret_cast<Lane*>(left + i + 24) += gain * l3;
    *reinterpret_cast<Lane*>(right + i) += gain * r0;
    *reinterpret_cast<Lane*>(right + i + 8) += gain * r1;
    *reinterpret_cast<Lane*>(right + i + 16) += gain * r2;
    *reinterpret_cast<Lane*>(right + i + 24) += gain * r3;
  }
}

}  // namespace plinkhaven
