#include "soundgen/SwitchModel.hpp"

#include <array>

namespace soundgen {
namespace {

using C = SwitchClass;

// id, class, bodyHz, tauMs, bright, ring, clackMs, low, lowHz, contactMs, tick, leadMs, eventHz,
// eventLevel, peakDb. Tuned so that each profile's measured alpha press lands in its class's box.
// clang-format off
constexpr std::array<SwitchModel, 22> kModels = {{
    {"aflion-carrot", C::Linear, 3479, 18.7, 0.7, 1.0, 0, 0.15, 330, 0.086, 0.02, 0, 0, 0.00, -6},
    {"akko-clicky-pink", C::Clicky, 3169, 18.3, 0.6, 1.0, 0, 0.2, 300, 0.095, 0.10, 9.0, 5200, 5.32, -6},
    {"akko-cs-jelly-black", C::Linear, 1659, 12.3, 0.4, 1.0, 0, 0.35, 260, 0.181, 0.05, 0, 0, 0.00, -6},
    {"akko-piano-pro", C::Thocky, 1131, 24.2, 0.3, 1.0, 0, 0.9, 240, 0.398, 0.02, 0, 0, 0.00, -6},
    {"akko-v3-pro-cream-yellow", C::Linear, 2332, 20.2, 0.55, 1.0, 0, 0.2, 300, 0.129, 0.08, 0, 0, 0.00, -6},
    {"alps-skcm-blue", C::Clicky, 3796, 11.8, 0.7, 1.0, 0, 0.15, 340, 0.079, 0.12, 8.5, 6400, 5.04, -6},
    {"drop-holy-panda", C::Tactile, 569, 23.2, 0.6, 0.12, 1.0, 0.1, 270, 0.1, 0, 6.0, 4500, 0.27, -6},
    {"durock-alpaca", C::Linear, 1916, 19.9, 0.5, 1.0, 0, 0.3, 280, 0.157, 0.05, 0, 0, 0.00, -6},
    {"gateron-ink-black", C::Linear, 1567, 19.8, 0.45, 1.0, 0, 0.35, 260, 0.191, 0.04, 0, 0, 0.00, -6},
    {"gateron-ink-red", C::Linear, 2424, 13.8, 0.55, 1.0, 0, 0.22, 300, 0.124, 0.08, 0, 0, 0.00, -6},
    {"gateron-turquoise-tealios", C::Linear, 3017, 14.1, 0.6, 1.0, 0, 0.18, 320, 0.099, 0.10, 0, 0, 0.00, -6},
    {"ibm-buckling-spring", C::BucklingSpring, 840, 18.6, 0.8, 1.0, 0, 0.3, 280, 0.356, 4.0, 0, 3100, 0.3, -6},
    {"iqunix-mq80", C::Thocky, 1469, 17.2, 0.35, 1.0, 0, 0.85, 260, 0.306, 0.02, 0, 0, 0.00, -6},
    {"kailh-box-navy", C::Clicky, 2736, 26.4, 0.55, 1.0, 0, 0.25, 290, 0.110, 0.10, 10.0, 4800, 5.88, -6},
    {"keychron-k2-max-brown", C::Tactile, 672, 13.1, 0.6, 0.12, 1.0, 0.1, 300, 0.1, 0, 6.0, 5000, 0.25, -6},
    {"keychron-k2-max-red", C::Linear, 1941, 13.9, 0.5, 1.0, 0, 0.25, 290, 0.155, 0.06, 0, 0, 0.00, -6},
    {"lofree-flow-2-pulse", C::Tactile, 1424, 12.0, 0.6, 0.12, 1.0, 0.1, 320, 0.1, 0, 6.0, 6000, 0.17, -6},
    {"lofree-flow-2-surfer", C::Linear, 3183, 9.0, 0.55, 1.0, 0, 0.15, 340, 0.094, 0.02, 0, 0, 0.00, -6},
    {"lofree-flow-2-void", C::Muted, 787, 6.7, 0.25, 1.0, 0, 0.5, 250, 0.889, 0.00, 0, 0, 0.00, -12.5},
    {"novelkeys-cream", C::Linear, 2901, 20.4, 0.6, 1.0, 0, 0.18, 320, 0.103, 0.10, 0, 0, 0.00, -6},
    {"lizard", C::Novelty, 600, 12, 0.5, 1.0, 0, 0.2, 300, 0.4, 0.05, 0, 2400, 1.0, -6},
    {"topre-classic", C::RubberDome, 876, 12.1, 0.3, 1.0, 0, 0.4, 250, 1.000, 0.00, 0, 0, 0.00, -6},
}};
// clang-format on

}  // namespace

const SwitchModel& SwitchModel::of(std::string_view id) {
  for (const auto& model : kModels)
    if (model.id == id) return model;
  static constexpr SwitchModel kDefault{};
  return kDefault;
}

}  // namespace soundgen
