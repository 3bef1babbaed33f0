// The hand-written members of SettingsFields: the fields whose shape is not a single value.
#include "app/CustomSoundName.hpp"
#include "app/SettingsCommit.hpp"
#include "app/SettingsFields.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

namespace plinkhaven {

qint64 SettingsFields::schemaVersion() const { return settings_.settings().schemaVersion; }

QVariantMap SettingsFields::headphoneOverrides() const {
  QVariantMap map;
  for (const auto& [uid, headphones] : settings_.settings().headphoneOverrides)
    map.insert(QString::fromStdString(uid), headphones);
  return map;
}

void SettingsFields::setHeadphoneOverride(const QString& uid, bool headphones) {
  settings_.updateSettings([&](AppSettings& s) { s.headphoneOverrides[uid.toStdString()] = headphones; });
}

void SettingsFields::clearHeadphoneOverride(const QString& uid) {
  settings_.updateSettings([&](AppSettings& s) { s.headphoneOverrides.erase(uid.toStdString()); });
}

QList<int> SettingsFields::editedKeys() const {
  QList<int> codes;
  for (const auto& [text, config] : settings_.settings().perKey) {
    int code = 0;
    // Validated keys are plain decimal key codes.
    if (std::from_chars(text.data(), text.data() + text.size(), code).ec == std::errc{}) codes.append(code);
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

KeyConfigValue SettingsFields::keyConfig(int code) const {
  if (code < 0 || code > 0xFFFF) return KeyConfigValue(KeyConfig{});
  const auto& perKey = settings_.settings().perKey;
  const auto found = perKey.find(perKeyText(static_cast<uint16_t>(code)));
  return KeyConfigValue(found != perKey.end() ? found->second : KeyConfig{});
}

void SettingsFields::setKeyConfig(int code, const KeyConfigValue& config) {
  if (code < 0 || code > 0xFFFF) return;
  settings_.updateSettings([&](AppSettings& s) { s.setKey(static_cast<uint16_t>(code), config.config()); });
}

void SettingsFields::applyToLetters(const KeyConfigValue& config) {
  settings_.updateSettings([&](AppSettings& s) { s.applyToLetters(config.config()); });
}

void SettingsFields::clearKeyConfigs() {
  settings_.updateSettings([](AppSettings& s) { s.perKey.clear(); });
}

void SettingsFields::resetShortcut() {
  settings_.updateSettings([](AppSettings& s) {
    const AppSettings defaults;
    s.shortcutKey = defaults.shortcutKey;
    s.shortcutModifiers = defaults.shortcutModifiers;
    s.shortcutTaps = defaults.shortcutTaps;
  });
}

void SettingsFields::renameCustomSound(const QString& id, const QString& name) {
  const std::optional<Uuid> uuid = Uuid::parse(id.toStdString());
  settings_.updateSettings([&](AppSettings& s) {
    const auto sound = std::find_if(s.customSounds.begin(), s.customSounds.end(),
                                    [&](const CustomSound& c) { return uuid && c.id == *uuid; });
    if (sound != s.customSounds.end()) sound->name = CustomSoundName::limited(name).toStdString();
  });
}

}  // namespace plinkhaven
