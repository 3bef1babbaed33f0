#include "soundgen/SwitchModel.hpp"

#include <array>

namespace soundgen {
namespace {

using C = SwitchClass;

// id, class, bodyHz, tauMs, bright, ring, clackMs, low, lowHz, contactMs, tick, leadMs, eventHz, eventLevel, peakDb
constexpr std::array<SwitchModel, 22> kModels = {{
    {"aflion-carrot", C::Linear, 3849, 18.6, 0.7, 1.0, 0, 0.15, 330, 0.078, 0.02, 0, 0, 0.00, -6},
    {"akko-clicky-pink", C::Clicky, 3309, 18.4, 0.6, 1.0, 0, 0.2, 300, 0.091, 0.10, 9.0, 5200, 5.32, -6},
    {"akko-cs-jelly-black", C::Linear, 2225, 12.0, 0.4, 1.0, 0, 0.35, 260, 0.135, 0.05, 0, 0, 0.00, -6},
    {"akko-piano-pro", C::Thocky, 1760, 23.7, 0.3, 1.0, 0, 0.9, 240, 0.256, 0.02, 0, 0, 0.00, -6},
    {"akko-v3-pro-cream-yellow", C::Linear, 2818, 20.1, 0.55, 1.0, 0, 0.2, 300, 0.106, 0.08, 0, 0, 0.00, -6},
    {"alps-skcm-blue", C::Clicky, 3935, 11.8, 0.7, 1.0, 0, 0.15, 340, 0.076, 0.12, 8.5, 6400, 5.04, -6},
    {"drop-holy-panda", C::Tactile, 569, 23.9, 1.0, 0.12, 1.0, 0.1, 270, 0.1, 0, 6.0, 4500, 0.27, -6},
    {"durock-alpaca", C::Linear, 2424, 19.6, 0.5, 1.0, 0, 0.3, 280, 0.124, 0.05, 0, 0, 0.00, -6},
    {"gateron-ink-black", C::Linear, 2104, 19.5, 0.45, 1.0, 0, 0.35, 260, 0.143, 0.04, 0, 0, 0.00, -6},
    {"gateron-ink-red", C::Linear, 2887, 13.8, 0.55, 1.0, 0, 0.22, 300, 0.104, 0.08, 0, 0, 0.00, -6},
    {"gateron-turquoise-tealios", C::Linear, 3428, 14.1, 0.6, 1.0, 0, 0.18, 320, 0.088, 0.10, 0, 0, 0.00, -6},
    {"ibm-buckling-spring", C::BucklingSpring, 890, 18.1, 0.8, 1.0, 0, 0.3, 280, 0.332, 4.0, 0, 3100, 0.3, -6},
    {"iqunix-mq80", C::Thocky, 2232, 16.9, 0.35, 1.0, 0, 0.85, 260, 0.202, 0.02, 0, 0, 0.00, -6},
    {"kailh-box-navy", C::Clicky, 2878, 26.6, 0.55, 1.0, 0, 0.25, 290, 0.104, 0.10, 10.0, 4800, 5.88, -6},
    {"keychron-k2-max-brown", C::Tactile, 672, 13.9, 1.0, 0.12, 1.0, 0.1, 300, 0.1, 0, 6.0, 5000, 0.25, -6},
    {"keychron-k2-max-red", C::Linear, 2442, 13.6, 0.5, 1.0, 0, 0.25, 290, 0.123, 0.06, 0, 0, 0.00, -6},
    {"lofree-flow-2-pulse", C::Tactile, 1424, 14.0, 1.0, 0.12, 1.0, 0.1, 320, 0.1, 0, 6.0, 6000, 0.21, -6},
    {"lofree-flow-2-surfer", C::Linear, 3422, 8.5, 0.7, 1.0, 0, 0.15, 340, 0.088, 0.02, 0, 0, 0.00, -6},
    {"lofree-flow-2-void", C::Muted, 1296, 6.8, 0.25, 1.0, 0, 0.5, 250, 0.535, 0.00, 0, 0, 0.00, -12},
    {"novelkeys-cream", C::Linear, 3357, 20.1, 0.6, 1.0, 0, 0.18, 320, 0.089, 0.10, 0, 0, 0.00, -6},
    {"lizard", C::Novelty, 600, 12, 0.5, 1.0, 0, 0.2, 300, 0.4, 0.05, 0, 2400, 1.0, -6},
    {"topre-classic", C::RubberDome, 1186, 12.1, 0.3, 1.0, 0, 0.4, 250, 1.000, 0.00, 0, 0, 0.00, -6},
}};

}  // namespace

const SwitchModel& SwitchModel::of(std::string_view id) {
  for (const auto& model : kModels)
    if (model.id == id) return model;
  static constexpr SwitchModel kDefault{};
  return kDefault;
}

}  // namespace soundgen
