// The physical description of each switch profile: what its stem, housing, keycap and case do
// when a key bottoms out and returns. Values describe an alpha key; KeySynth scales them by size.
#pragma once

#include <string_view>

namespace soundgen {

enum class SwitchClass { Clicky, BucklingSpring, Tactile, Linear, Thocky, RubberDome, Muted, Novelty };

struct SwitchModel {
  std::string_view id;
  SwitchClass kind = SwitchClass::Linear;
  double bodyHz = 2000;    ///< where the keycap/housing modes are strongest
  double tauMs = 6;        ///< their decay there; higher modes die faster, lower ones slower
  double bright = 0.5;     ///< weight of the modes above bodyHz (plastic hardness), 0..1
  double low = 0.3;        ///< weight of the plate/case thump
  double lowHz = 300;      ///< where the case modes are strongest
  double lowTauMs = 20;    ///< their decay: the case rings longest
  double contactMs = 0.3;  ///< bottom-out contact time: short is sharp, long is soft
  double scrape = 0.3;     ///< friction and rattle noise after each impact, against the impact
  double leadMs = 0;       ///< click or bump ahead of the bottom-out
  double eventHz = 0;      ///< click, bump or spring-ring frequency
  double eventLevel = 0;   ///< click, bump or ring strength relative to the bottom-out
  double peakDb = -6;      ///< press peak

  /// The model of a profile id; unknown ids get the linear default.
  static const SwitchModel& of(std::string_view id);
};

}  // namespace soundgen
