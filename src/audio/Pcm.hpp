// The engine's sample buffer: 32-bit float, one channel, 48 kHz; shared read-only once made.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct Pcm {
  int64_t capacity = 0;  ///< frames allocated; the byte size counts these
  int64_t length = 0;    ///< frames in use
  std::vector<float> samples;
};

using PcmPtr = std::shared_ptr<const Pcm>;
