// Renders one key sound: the press or release of one key instance of a switch profile, for a
// sound category (key size and row). Every impact is a rough contact force that drives dense
// banks of damped modes (keycap and housing, plate and case) and a noisy decay whose low bands
// last longest. Press NN and release NN share the instance seed, so they come from the same press;
// all variants of a category share the body seed, so they come from the same key.
// Output: 48 kHz mono samples in [-1, 1].
#pragma once

#include "soundgen/SwitchModel.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace soundgen {

struct KeyInstance {
  uint64_t bodySeed = 0;      ///< the key itself: shared by all variants of a category
  uint64_t instanceSeed = 0;  ///< shared by a press and its release
  uint64_t fileSeed = 0;      ///< this file's own noise
  int variant = 1;            ///< 1-based
  int variantCount = 1;
};

class KeySynth {
 public:
  static constexpr double kRate = 48000;

  /// Whether keys of the category are long, stabilised keys (their presses may last 260 ms).
  static bool isLarge(std::string_view category);

  static std::vector<double> render(const SwitchModel& model, std::string_view category, bool down,
                                    const KeyInstance& instance);
};

}  // namespace soundgen
