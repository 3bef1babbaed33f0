// The physical description of each switch profile: what its stem, housing, keycap and case do
// when a key bottoms out and returns. Values describe an alpha key; KeySynth scales them by size.
#pragma once

#include <string_view>

namespace soundgen {

enum class SwitchClass { Clicky, BucklingSpring, Tactile, Linear, Thocky, RubberDome, Muted, Novelty };

struct SwitchModel {
  std::string_view id;
  SwitchClass kind = SwitchClass::Linear;
  double bodyHz = 2000;    ///< lowest keycap/housing mode
  double tauMs = 15;       ///< its decay time constant; higher modes die faster
  double bright = 0.5;     ///< weight of the upper housing modes (plastic hardness)
  double ring = 1.0;       ///< weight of the long-lived body and plate modes against the clack
  double clackMs = 0;      ///< decay of the upper modes; 0: they follow tauMs
  double low = 0.3;        ///< weight of the plate/case thump
  double lowHz = 300;      ///< frequency of the case mode
  double contactMs = 0.4;  ///< bottom-out contact time: short is sharp, long is soft
  double tick = 0.1;       ///< hard-surface tick of the stem hitting the housing floor
  double leadMs = 0;       ///< click or bump ahead of the bottom-out
  double eventHz = 0;      ///< click, bump or spring-ring frequency
  double eventLevel = 0;   ///< click, bump or ring strength relative to the bottom-out
  double peakDb = -6;      ///< press peak

  /// The model of a profile id; unknown ids get the linear default.
  static const SwitchModel& of(std::string_view id);
};

}  // namespace soundgen
