// The one persisted settings record with its nested records: plain values, copied, compared and
// written whole. Each holder (main thread, engine queue, overlays) owns its own copy.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/KeyCode.hpp"
#include "settings/SettingsRanges.hpp"
#include "settings/Uuid.hpp"

namespace plinkhaven {

/// Brightness (x) and depth (y), each 0 to 1; (0.5, 0.5) leaves a recording unchanged.
struct Tone {
  double x = 0.5;
  double y = 0.5;
  bool operator==(const Tone&) const = default;
};

/// A per-key override; the neutral value (no profile, tone (0.5, 0.5), volume 1) is never stored.
struct KeyConfig {
  std::optional<std::string> profileID;
  Tone tone;
  double volume = 1.0;
  bool operator==(const KeyConfig&) const = default;
  bool isNeutral() const { return *this == KeyConfig{}; }
};

/// A saved sound: the switch, keyboard tone and master volume to restore.
struct Favorite {
  Uuid id;
  std::string profileID;
  Tone tone;
  double volume = 1.0;
  bool operator==(const Favorite&) const = default;
};

/// An imported mouse-click ("mouse") or Return ("enter") sound; file names are plain names inside
/// the custom-sound folder.
struct CustomSound {
  Uuid id;
  std::string name;
  std::string category;
  std::string downFile;
  std::optional<std::string> upFile;
  bool operator==(const CustomSound&) const = default;
};

/// The list entries validate() removed, by list.
struct DroppedEntries {
  size_t perKey = 0;
  size_t customSounds = 0;
  size_t favorites = 0;
  bool operator==(const DroppedEntries&) const = default;
};

/// The settings record. An aggregate: the member initialisers are the defaults (a ranged number's
/// is declared with its range in SettingsFields.list), and the members keep the order of the stored
/// format. Allow-list texts stay strings so that an unknown value
/// loads and is repaired by validate() instead of failing the whole file.
struct AppSettings {
  int64_t schemaVersion = 1;
  bool enabled = true;
  bool muted = false;
  bool allowLoud = false;
  bool showInDock = true;
  bool hideMenuBarIcon = false;
  double volume = settingRanges::volume.initial;
  std::string profileID = "keychron-k2-max-red";
  bool spatial = true;
  bool spatialHighQuality = true;
  bool matchRefresh = true;
  bool eightD = false;
  double spatialWidth = settingRanges::spatialWidth.initial;
  bool muteModifiers = false;
  bool pauseOnHeadphones = false;
  bool perKeyFeel = true;
  double homeRowSoftness = settingRanges::homeRowSoftness.initial;
  double spacebarVolume = settingRanges::spacebarVolume.initial;
  std::map<std::string, bool> headphoneOverrides;
  Tone keyboardTone;
  Tone mouseTone;
  Tone enterTone;
  std::map<std::string, KeyConfig> perKey;
  std::vector<CustomSound> customSounds;
  std::vector<Favorite> favorites;
  bool showVisualizer = false;
  std::string visualizerMode = "keyboard";
  std::string theme = "Midnight";
  std::string comboTheme = "Pindle";
  std::string pin = "cursor";
  double timeout = settingRanges::timeout.initial;
  double scale = settingRanges::scale.initial;
  double cursorGap = settingRanges::cursorGap.initial;
  std::string direction = "column";
  bool showNotch = false;
  bool hideNotchFullscreen = true;
  bool showBezel = false;
  double bezelHeight = settingRanges::bezelHeight.initial;
  double bezelBlend = settingRanges::bezelBlend.initial;
  bool comboReset = true;
  bool comboHide = true;
  double comboTimeout = settingRanges::comboTimeout.initial;
  std::string randomMotion = "pop";
  int64_t randomEvery = settingRanges::randomEvery.initial;
  std::string cursorAnchor = "bottom-right";
  std::string mouseEffect = "clicky";
  std::string enterEffect = "none";
  double mouseVolume = settingRanges::mouseVolume.initial;
  double enterVolume = settingRanges::enterVolume.initial;
  bool showLizard = true;
  bool showFaah = true;
  bool headTracking = false;
  std::string outputUID;
  uint16_t shortcutKey = KeyCode::kK;
  uint64_t shortcutModifiers = bits(ModifierFlag::Command);
  int64_t shortcutTaps = settingRanges::shortcutTaps.initial;
  bool onboardingComplete = false;

  bool operator==(const AppSettings&) const = default;

  /// Repairs every field in place so the rest of the program can trust it. Idempotent. Returns
  /// how many list entries it had to remove.
  DroppedEntries validate() noexcept;

  /// The first favourite matching the current profile and keyboard tone exactly (a copy).
  std::optional<Favorite> currentFavorite() const;
  /// True when there is a current favourite or fewer than 6 are stored.
  bool canToggleFavorite() const;
  /// The favourites to list: all, or those not of the hidden "lizard" profile.
  std::vector<Favorite> visibleFavorites() const;
  /// Removes the current favourite, or saves the current sound as a new one (at most 6).
  void toggleFavorite();
  /// Stores `config` for the key, or removes the key's entry when `config` is neutral.
  void setKey(uint16_t code, const KeyConfig& config);
  /// setKey for each of the 26 letter keys.
  void applyToLetters(const KeyConfig& config);
};

/// The text under which `perKey` holds a key code: plain decimal ("36").
std::string perKeyText(uint16_t code);

/// Strict JSON form. toJson throws EncodeError on a real that is not finite; the readers throw
/// DecodeError naming the first member that does not fit. Unknown keys are ignored.
nlohmann::json toJson(const Tone& tone);
nlohmann::json toJson(const KeyConfig& config);
nlohmann::json toJson(const Favorite& favorite);
nlohmann::json toJson(const CustomSound& sound);
nlohmann::json toJson(const AppSettings& settings);
Tone toneFromJson(const nlohmann::json& json);
KeyConfig keyConfigFromJson(const nlohmann::json& json);
Favorite favoriteFromJson(const nlohmann::json& json);
CustomSound customSoundFromJson(const nlohmann::json& json);
AppSettings appSettingsFromJson(const nlohmann::json& json);

}  // namespace plinkhaven
