#include "soundgen/SwitchModel.hpp"

#include <array>

namespace soundgen {
namespace {

using C = SwitchClass;

// id, class, bodyHz, tauMs, bright, ring, low, lowHz, contactMs, tick, leadMs, eventHz, eventLevel, peakDb
constexpr std::array<SwitchModel, 22> kModels = {{
    {"aflion-carrot", C::Linear, 3833, 18.5, 0.7, 1.0, 0.15, 330, 0.078, 0.02, 0, 0, 0.00, -6},
    {"akko-clicky-pink", C::Clicky, 3249, 18.6, 0.6, 1.0, 0.2, 300, 0.092, 0.10, 9.0, 5200, 5.32, -6},
    {"akko-cs-jelly-black", C::Linear, 2242, 11.9, 0.4, 1.0, 0.35, 260, 0.134, 0.05, 0, 0, 0.00, -6},
    {"akko-piano-pro", C::Thocky, 1739, 23.9, 0.3, 1.0, 0.9, 240, 0.259, 0.02, 0, 0, 0.00, -6},
    {"akko-v3-pro-cream-yellow", C::Linear, 2783, 20.0, 0.55, 1.0, 0.2, 300, 0.108, 0.08, 0, 0, 0.00, -6},
    {"alps-skcm-blue", C::Clicky, 3829, 12.1, 0.7, 1.0, 0.15, 340, 0.078, 0.12, 8.5, 6400, 5.04, -6},
    {"drop-holy-panda", C::Tactile, 423, 24.1, 0.9, 0.12, 0.15, 270, 0.698, 0.40, 5.0, 5500, 0.36, -6},
    {"durock-alpaca", C::Linear, 2458, 19.7, 0.5, 1.0, 0.3, 280, 0.122, 0.05, 0, 0, 0.00, -6},
    {"gateron-ink-black", C::Linear, 2082, 19.5, 0.45, 1.0, 0.35, 260, 0.144, 0.04, 0, 0, 0.00, -6},
    {"gateron-ink-red", C::Linear, 2909, 13.7, 0.55, 1.0, 0.22, 300, 0.103, 0.08, 0, 0, 0.00, -6},
    {"gateron-turquoise-tealios", C::Linear, 3400, 14.1, 0.6, 1.0, 0.18, 320, 0.088, 0.10, 0, 0, 0.00, -6},
    {"ibm-buckling-spring", C::BucklingSpring, 966, 19.4, 0.8, 1.0, 0.3, 280, 0.310, 2.50, 0, 3100, 0.12, -6},
    {"iqunix-mq80", C::Thocky, 2077, 17.0, 0.35, 1.0, 0.7, 260, 0.217, 0.02, 0, 0, 0.00, -6},
    {"kailh-box-navy", C::Clicky, 2796, 26.9, 0.55, 1.0, 0.25, 290, 0.107, 0.10, 10.0, 4800, 5.88, -6},
    {"keychron-k2-max-brown", C::Tactile, 399, 15.2, 0.9, 0.12, 0.15, 300, 0.717, 0.40, 5.0, 6000, 0.36, -6},
    {"keychron-k2-max-red", C::Linear, 2449, 13.7, 0.5, 1.0, 0.25, 290, 0.123, 0.06, 0, 0, 0.00, -6},
    {"lofree-flow-2-pulse", C::Tactile, 1018, 14.6, 0.9, 0.12, 0.15, 320, 0.293, 0.40, 5.0, 6500, 0.36, -6},
    {"lofree-flow-2-surfer", C::Linear, 3437, 8.4, 0.7, 1.0, 0.15, 340, 0.087, 0.02, 0, 0, 0.00, -6},
    {"lofree-flow-2-void", C::Muted, 1295, 6.5, 0.25, 1.0, 0.5, 250, 0.540, 0.00, 0, 0, 0.00, -12},
    {"novelkeys-cream", C::Linear, 3339, 20.0, 0.6, 1.0, 0.18, 320, 0.090, 0.10, 0, 0, 0.00, -6},
    {"lizard", C::Novelty, 600, 12, 0.5, 1.0, 0.2, 300, 0.4, 0.05, 0, 2400, 1.0, -6},
    {"topre-classic", C::RubberDome, 381, 10.4, 0.3, 1.0, 0.55, 250, 3.500, 0.00, 0, 0, 0.00, -6},
}};

}  // namespace

const SwitchModel& SwitchModel::of(std::string_view id) {
  for (const auto& model : kModels)
    if (model.id == id) return model;
  static constexpr SwitchModel kDefault{};
  return kDefault;
}

}  // namespace soundgen
