// The one loop every spatial voice spends its time in: a mono input through both ears' responses.
#pragma once

#include "audio/hrtf/HrirSet.hpp"

namespace plinkhaven {

/// Frames filtered per step; callers round their counts up to it.
inline constexpr int kFilterStep = 32;

/// Adds gain × (response ∗ input) to each ear: ear[i] += gain · Σ_k h[k] · in[i − delay − k], for
/// i < frames, a multiple of kFilterStep. `in` must be readable from in[−(kTaps − 1 + kMaxDelay)].
void addFiltered(const float* in, const HrirPair& pair, float gain, float* left, float* right, int frames);

}  // namespace plinkhaven
