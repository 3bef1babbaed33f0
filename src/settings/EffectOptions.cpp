#include "settings/EffectOptions.hpp"

#include "settings/MousePresetOptions.hpp"

namespace plinkhaven {

std::vector<EffectOption> effectOptions(std::string_view category, const AppSettings& settings) {
  std::vector<EffectOption> options;
  if (category == "mouse") {
    options.push_back({"none", "None"});
    for (const MousePreset::Option& preset : MousePreset::options)
      options.push_back({std::string(preset.id), std::string(preset.title)});
  } else {
    for (const auto& [id, label] : kEnterEffects) {
      if (id == "faahh-enter" && !settings.showFaah) continue;
      options.push_back({std::string(id), std::string(label)});
    }
  }
  for (const CustomSound& sound : settings.customSounds) {
    if (sound.category == category) options.push_back({sound.id.str(), sound.name});
  }
  return options;
}

}  // namespace plinkhaven
