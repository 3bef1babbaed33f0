#include "soundgen/SwitchModel.hpp"

#include <array>

namespace soundgen {
namespace {

using C = SwitchClass;

// id, class, bodyHz, tauMs, bright, low, lowHz, lowTauMs, contactMs, scrape, leadMs, eventHz, eventLevel,
// peakDb. Tuned so that each profile's measured alpha press lands in its class's box.
// clang-format off
constexpr std::array<SwitchModel, 22> kModels = {{
    {"aflion-carrot", C::Linear, 3800, 5.3, 0.70, 0.15, 330, 25, 0.1, 0.15, 0, 0, 0.00, -6},
    {"akko-clicky-pink", C::Clicky, 3000, 6.1, 0.60, 0.20, 300, 45, 0.1, 0.30, 9, 4200, 1.1, -6},
    {"akko-cs-jelly-black", C::Linear, 1642, 4, 0.40, 0.35, 260, 18, 0.2, 0.30, 0, 0, 0.00, -6},
    {"akko-piano-pro", C::Thocky, 611, 6.5, 0.30, 0.90, 240, 44, 0.4, 1.43, 0, 0, 0.00, -6},
    {"akko-v3-pro-cream-yellow", C::Linear, 1846, 5.2, 0.55, 0.20, 300, 18, 0.1, 0.30, 0, 0, 0.00, -6},
    {"alps-skcm-blue", C::Clicky, 2634, 3.8, 0.70, 0.15, 340, 36, 0.1, 0.30, 8.5, 4800, 0.68, -6},
    {"drop-holy-panda", C::Tactile, 1291, 7.1, 0.60, 0.10, 270, 47, 0.1, 0.30, 6, 3500, 0.12, -6},
    {"durock-alpaca", C::Linear, 1100, 5.1, 0.50, 0.30, 280, 40, 0.2, 0.3, 0, 0, 0.00, -6},
    {"gateron-ink-black", C::Linear, 828, 5.4, 0.45, 0.35, 260, 28, 0.2, 1.11, 0, 0, 0.00, -6},
    {"gateron-ink-red", C::Linear, 1413, 4, 0.55, 0.22, 300, 19, 0.1, 0.15, 0, 0, 0.00, -6},
    {"gateron-turquoise-tealios", C::Linear, 3517, 4.7, 0.60, 0.18, 320, 23, 0.1, 0.20, 0, 0, 0.00, -6},
    {"ibm-buckling-spring", C::BucklingSpring, 1252, 3.8, 0.6, 0.08, 700, 9, 0.1, 0.25, 0, 1430, 0.12, -6},
    {"iqunix-mq80", C::Thocky, 1500, 5.3, 0.35, 0.85, 260, 36, 0.3, 0.50, 0, 0, 0.00, -6},
    {"kailh-box-navy", C::Clicky, 2200, 3.8, 0.7, 0.15, 340, 70, 0.08, 0.45, 7, 4600, 0.9, -6},
    {"keychron-k2-max-brown", C::Tactile, 1138, 4.1, 0.60, 0.10, 300, 17, 0.1, 0.30, 6, 3800, 0.12, -6},
    {"keychron-k2-max-red", C::Linear, 1500, 4.6, 0.50, 0.25, 290, 30, 0.1, 0.2, 0, 0, 0.00, -6},
    {"lofree-flow-2-pulse", C::Tactile, 1366, 5.1, 0.60, 0.10, 320, 32, 0.1, 0.30, 6, 4200, 0.12, -6},
    {"lofree-flow-2-surfer", C::Linear, 3286, 3.4, 0.55, 0.15, 340, 24, 0.1, 0.15, 0, 0, 0.00, -6},
    {"lofree-flow-2-void", C::Muted, 300, 3.1, 0.25, 0.50, 250, 12, 0.9, 1, 0, 0, 0.00, -12.5},
    {"novelkeys-cream", C::Linear, 3000, 5.9, 0.45, 0.18, 320, 32, 0.1, 0.15, 0, 0, 0.00, -6},
    {"lizard", C::Novelty, 600, 4, 0.5, 0.2, 300, 12, 0.4, 0.3, 0, 2400, 1, -6},
    {"topre-classic", C::RubberDome, 300, 4.7, 0.30, 0.40, 250, 14, 1, 1.18, 0, 0, 0.00, -6},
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
