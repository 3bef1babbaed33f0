// Repair of the settings record: runs on every settings commit (every slider step) and once after
// loading, so it works in a few linear passes over small lists and constant tables.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "settings/AppSettings.hpp"
#include "settings/EffectCategory.hpp"
#include "settings/EffectOptions.hpp"
#include "settings/KeyMap.hpp"
#include "settings/MousePresetOptions.hpp"
#include "settings/OverlayAnchors.hpp"
#include "settings/SettingsRanges.hpp"
#include "settings/SwitchProfile.hpp"
#include "settings/VisualizerModes.hpp"

namespace plinkhaven {

namespace {

constexpr size_t kMaxFavorites = 6;
constexpr std::string_view kLizard = "lizard";
constexpr std::string_view kFaahEnter = "faahh-enter";
constexpr std::string_view kNone = "none";

constexpr std::array<std::string_view, 4> kRandomMotions{"pop", "slide", "bounce", "pulse"};
constexpr std::array<std::string_view, 2> kDirections{"column", "row"};

template <class List>
bool listed(const List& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

template <class List>
void keepListed(std::string& value, const List& list, std::string_view fallback) {
  if (!listed(list, value)) value = fallback;
}

// std::clamp passes NaN through, so finiteness is tested first.
void repair(double& value, double low, double high, double fallback) {
  value = std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

void repair(double& value, const Range<double>& range) {
  repair(value, range.low, range.high, range.initial);
}

void repair(int64_t& value, const Range<int64_t>& range) { value = std::clamp(value, range.low, range.high); }

void repair(Tone& tone) {
  repair(tone.x, 0, 1, 0.5);
  repair(tone.y, 0, 1, 0.5);
}

bool isProfileAllowed(std::string_view id, bool showLizard) {
  return SwitchProfile::isKnown(id) && (showLizard || id != kLizard);
}

// A name directly inside the custom-sound folder: no separators, no dot names and no control
// characters (C0, DEL, and C1 as its UTF-8 form C2 80 to C2 9F).
bool isPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte == '/' || byte == '\\' || byte < 0x20 || byte == 0x7F) return false;
    if (byte == 0xC2 && i + 1 < name.size()) {
      const auto next = static_cast<unsigned char>(name[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return false;
    }
  }
  return true;
}

// An optional sign, then ASCII digits only, value at most 65535; "-" only with the value 0.
// Leading zeros are allowed, so the length is not limited: the value is checked as it grows.
std::optional<uint16_t> parseKeyCode(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  uint32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
    if (value > 65535) return std::nullopt;
  }
  if (negative && value != 0) return std::nullopt;
  return static_cast<uint16_t>(value);
}

bool acceptsPerKey(uint16_t code) {
  // 76 and 62 are among the additional keys already; kept explicit because they carry overrides.
  return KeyMap::contains(code) || code == 76 || code == 62;
}

size_t repairFavorites(AppSettings& settings) {
  auto& favorites = settings.favorites;
  const size_t before = favorites.size();
  if (favorites.size() > kMaxFavorites) favorites.resize(kMaxFavorites);
  // At most six entries remain after the cut, so the earlier ones are searched directly.
  for (size_t i = 0; i < favorites.size();) {
    const auto earlier = favorites.begin() + static_cast<std::ptrdiff_t>(i);
    const bool duplicate =
        std::any_of(favorites.begin(), earlier, [&](const Favorite& kept) { return kept.id == earlier->id; });
    if (!SwitchProfile::isKnown(earlier->profileID) || duplicate) {
      favorites.erase(earlier);
    } else {
      ++i;
    }
  }
  for (Favorite& favorite : favorites) {
    repair(favorite.volume, 0, 1, 1.0);
    repair(favorite.tone);
  }
  return before - favorites.size();
}

size_t repairCustomSounds(AppSettings& settings) {
  std::unordered_set<Uuid> seen;
  seen.reserve(settings.customSounds.size());
  return std::erase_if(settings.customSounds, [&](const CustomSound& sound) {
    const bool valid = parseEffectCategory(sound.category).has_value() && isPlainFileName(sound.downFile) &&
                       (!sound.upFile || isPlainFileName(*sound.upFile));
    // Only an entry that passed every other test reserves its id.
    return !valid || !seen.insert(sound.id).second;
  });
}

// Effect ids are compared as text with the upper-case form of the kept sounds' ids, so a
// lower-case id does not select anything.
bool isCustomSoundOf(const AppSettings& settings, std::string_view category, std::string_view effect) {
  if (effect.size() != 36) return false;
  return std::any_of(
      settings.customSounds.begin(), settings.customSounds.end(),
      [&](const CustomSound& sound) { return sound.category == category && sound.id.str() == effect; });
}

void repairEffects(AppSettings& settings) {
  const bool mousePreset =
      std::any_of(MousePreset::options.begin(), MousePreset::options.end(),
                  [&](const MousePreset::Option& option) { return option.id == settings.mouseEffect; });
  if (!mousePreset && !listed(kOtherMouseEffects, settings.mouseEffect) &&
      !isCustomSoundOf(settings, "mouse", settings.mouseEffect)) {
    settings.mouseEffect = kNone;
  }
  const bool enterEffect = std::any_of(kEnterEffects.begin(), kEnterEffects.end(), [&](const auto& effect) {
    return effect.first == settings.enterEffect;
  });
  if (!enterEffect && !isCustomSoundOf(settings, "enter", settings.enterEffect)) {
    settings.enterEffect = kNone;
  }
}

// Kept entries move to their plain decimal key, where every lookup looks. Entries already in plain
// form win a collision; the others follow in the map's byte order. The common case, every key
// already plain, is repaired in place.
size_t repairPerKey(AppSettings& settings) {
  const size_t before = settings.perKey.size();
  std::vector<std::pair<std::string, KeyConfig>> respelled;
  for (auto it = settings.perKey.begin(); it != settings.perKey.end();) {
    const auto code = parseKeyCode(it->first);
    if (!code || !acceptsPerKey(*code)) {
      it = settings.perKey.erase(it);
      continue;
    }
    KeyConfig& config = it->second;
    if (config.profileID && !isProfileAllowed(*config.profileID, settings.showLizard))
      config.profileID.reset();
    repair(config.tone);
    repair(config.volume, 0, 1, 1.0);
    std::string plain = perKeyText(*code);
    if (plain == it->first) {
      ++it;
    } else {
      respelled.emplace_back(std::move(plain), std::move(config));
      it = settings.perKey.erase(it);
    }
  }
  for (auto& [plain, config] : respelled) settings.perKey.try_emplace(std::move(plain), std::move(config));
  return before - settings.perKey.size();
}

}  // namespace

DroppedEntries AppSettings::validate() noexcept {
  DroppedEntries dropped;
  if (!isProfileAllowed(profileID, showLizard)) profileID = SwitchProfile::kFallbackID;
  if (!showFaah && enterEffect == kFaahEnter) enterEffect = kNone;
  if (eightD) spatial = true;

  forEachRanged(*this, [](auto& value, const auto& range) { repair(value, range); });
  keepListed(cursorAnchor, OverlayGeometry::anchors, "bottom-right");

  dropped.favorites = repairFavorites(*this);
  dropped.customSounds = repairCustomSounds(*this);
  repairEffects(*this);

  keepListed(randomMotion, kRandomMotions, "pop");
  keepListed(visualizerMode, VisualizerMode::modes, "keyboard");
  keepListed(pin, OverlayGeometry::pins, "cursor");
  keepListed(direction, kDirections, "column");

  dropped.perKey = repairPerKey(*this);

  repair(keyboardTone);
  repair(mouseTone);
  repair(enterTone);
  return dropped;
}

}  // namespace plinkhaven
