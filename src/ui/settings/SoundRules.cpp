#include "ui/settings/SoundRules.hpp"

namespace plinkhaven::ui {

std::string_view overrideShown(const std::map<std::string, bool>& overrides, std::string_view uid) {
  const auto found = overrides.find(std::string(uid));
  if (found == overrides.end()) return "automatic";
  return found->second ? "headphones" : "speakers";
}

}  // namespace plinkhaven::ui
