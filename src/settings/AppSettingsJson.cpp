// The JSON form of the settings record: one field list drives both the writer and the strict reader,
// so the two cannot drift apart.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

#include "settings/AppSettings.hpp"
#include "settings/StrictJson.hpp"

namespace plinkhaven {

namespace {

using nlohmann::json;
using StrictJson::childPath;
using StrictJson::ObjectReader;

// Calls visit(key, member pointer) for every stored field, in declaration order.
template <class Visit>
constexpr void forEachField(Visit&& visit) {
  visit("schemaVersion", &AppSettings::schemaVersion);
  visit("enabled", &AppSettings::enabled);
  visit("muted", &AppSettings::muted);
  visit("allowLoud", &AppSettings::allowLoud);
  visit("showInDock", &AppSettings::showInDock);
  visit("hideMenuBarIcon", &AppSettings::hideMenuBarIcon);
  visit("volume", &AppSettings::volume);
  visit("profileID", &AppSettings::profileID);
  visit("spatial", &AppSettings::spatial);
  visit("spatialHighQuality", &AppSettings::spatialHighQuality);
  visit("matchRefresh", &AppSettings::matchRefresh);
  visit("eightD", &AppSettings::eightD);
  visit("spatialWidth", &AppSettings::spatialWidth);
  visit("muteModifiers", &AppSettings::muteModifiers);
  visit("pauseOnHeadphones", &AppSettings::pauseOnHeadphones);
  visit("perKeyFeel", &AppSettings::perKeyFeel);
  visit("homeRowSoftness", &AppSettings::homeRowSoftness);
  visit("spacebarVolume", &AppSettings::spacebarVolume);
  visit("headphoneOverrides", &AppSettings::headphoneOverrides);
  visit("keyboardTone", &AppSettings::keyboardTone);
  visit("mouseTone", &AppSettings::mouseTone);
  visit("enterTone", &AppSettings::enterTone);
  visit("perKey", &AppSettings::perKey);
  visit("customSounds", &AppSettings::customSounds);
  visit("favorites", &AppSettings::favorites);
  visit("showVisualizer", &AppSettings::showVisualizer);
  visit("visualizerMode", &AppSettings::visualizerMode);
  visit("theme", &AppSettings::theme);
  visit("comboTheme", &AppSettings::comboTheme);
  visit("pin", &AppSettings::pin);
  visit("timeout", &AppSettings::timeout);
  visit("scale", &AppSettings::scale);
  visit("cursorGap", &AppSettings::cursorGap);
  visit("direction", &AppSettings::direction);
  visit("showNotch", &AppSettings::showNotch);
  visit("hideNotchFullscreen", &AppSettings::hideNotchFullscreen);
  visit("showBezel", &AppSettings::showBezel);
  visit("bezelHeight", &AppSettings::bezelHeight);
  visit("bezelBlend", &AppSettings::bezelBlend);
  visit("comboReset", &AppSettings::comboReset);
  visit("comboHide", &AppSettings::comboHide);
  visit("comboTimeout", &AppSettings::comboTimeout);
  visit("randomMotion", &AppSettings::randomMotion);
  visit("randomEvery", &AppSettings::randomEvery);
  visit("cursorAnchor", &AppSettings::cursorAnchor);
  visit("mouseEffect", &AppSettings::mouseEffect);
  visit("enterEffect", &AppSettings::enterEffect);
  visit("mouseVolume", &AppSettings::mouseVolume);
  visit("enterVolume", &AppSettings::enterVolume);
  visit("showLizard", &AppSettings::showLizard);
  visit("showFaah", &AppSettings::showFaah);
  visit("headTracking", &AppSettings::headTracking);
  visit("outputUID", &AppSettings::outputUID);
  visit("shortcutKey", &AppSettings::shortcutKey);
  visit("shortcutModifiers", &AppSettings::shortcutModifiers);
  visit("shortcutTaps", &AppSettings::shortcutTaps);
  visit("onboardingComplete", &AppSettings::onboardingComplete);
}

constexpr size_t kFieldCount = [] {
  size_t count = 0;
  forEachField([&](std::string_view, auto) { ++count; });
  return count;
}();
static_assert(kFieldCount == 57);

// ---- writing ----

json encode(bool value, const std::string&) { return value; }
json encode(int64_t value, const std::string&) { return value; }
json encode(uint16_t value, const std::string&) { return value; }
json encode(uint64_t value, const std::string&) { return value; }
json encode(double value, const std::string& path) { return StrictJson::finiteReal(value, path); }
json encode(const std::string& value, const std::string&) { return value; }

json encode(const Tone& tone, const std::string& path) {
  return {{"x", encode(tone.x, childPath(path, "x"))}, {"y", encode(tone.y, childPath(path, "y"))}};
}

json encode(const KeyConfig& config, const std::string& path) {
  json out = {{"tone", encode(config.tone, childPath(path, "tone"))},
              {"volume", encode(config.volume, childPath(path, "volume"))}};
  if (config.profileID) out["profileID"] = *config.profileID;
  return out;
}

json encode(const Favorite& favorite, const std::string& path) {
  return {{"id", favorite.id.str()},
          {"profileID", favorite.profileID},
          {"tone", encode(favorite.tone, childPath(path, "tone"))},
          {"volume", encode(favorite.volume, childPath(path, "volume"))}};
}

json encode(const CustomSound& sound, const std::string&) {
  json out = {{"id", sound.id.str()},
              {"name", sound.name},
              {"category", sound.category},
              {"downFile", sound.downFile}};
  if (sound.upFile) out["upFile"] = *sound.upFile;
  return out;
}

template <class Value>
json encode(const std::map<std::string, Value>& map, const std::string& path) {
  json out = json::object();
  for (const auto& [key, value] : map) out[key] = encode(value, childPath(path, key));
  return out;
}

template <class Value>
json encode(const std::vector<Value>& list, const std::string& path) {
  json out = json::array();
  for (size_t i = 0; i < list.size(); ++i) out.push_back(encode(list[i], childPath(path, std::to_string(i))));
  return out;
}

// ---- reading ----

void decode(const json& value, const std::string& path, bool& out) {
  out = StrictJson::readFlag(value, path);
}
void decode(const json& value, const std::string& path, int64_t& out) {
  out = StrictJson::readInt64(value, path);
}
void decode(const json& value, const std::string& path, uint16_t& out) {
  out = StrictJson::readUInt16(value, path);
}
void decode(const json& value, const std::string& path, uint64_t& out) {
  out = StrictJson::readUInt64(value, path);
}
void decode(const json& value, const std::string& path, double& out) {
  out = StrictJson::readReal(value, path);
}
void decode(const json& value, const std::string& path, std::string& out) {
  out = StrictJson::readText(value, path);
}

void decode(const json& value, const std::string& path, Tone& out) {
  const ObjectReader reader(value, path);
  out = Tone{.x = reader.real("x"), .y = reader.real("y")};
}

void decode(const json& value, const std::string& path, KeyConfig& out) {
  const ObjectReader reader(value, path);
  out.profileID = reader.optionalText("profileID");
  decode(reader.required("tone"), reader.pathOf("tone"), out.tone);
  out.volume = reader.real("volume");
}

void decode(const json& value, const std::string& path, Favorite& out) {
  const ObjectReader reader(value, path);
  out.id = reader.uuid("id");
  out.profileID = reader.text("profileID");
  decode(reader.required("tone"), reader.pathOf("tone"), out.tone);
  out.volume = reader.real("volume");
}

void decode(const json& value, const std::string& path, CustomSound& out) {
  const ObjectReader reader(value, path);
  out.id = reader.uuid("id");
  out.name = reader.text("name");
  out.category = reader.text("category");
  out.downFile = reader.text("downFile");
  out.upFile = reader.optionalText("upFile");
}

template <class Value>
void decode(const json& value, const std::string& path, std::map<std::string, Value>& out) {
  const ObjectReader reader(value, path);
  out.clear();
  for (const auto& [key, member] : reader.object().items()) {
    const std::string memberPath = childPath(path, key);
    if (member.is_null()) throw DecodeError(DecodeError::Kind::valueNotFound, memberPath);
    decode(member, memberPath, out[key]);
  }
}

template <class Value>
void decode(const json& value, const std::string& path, std::vector<Value>& out) {
  if (!value.is_array()) throw DecodeError(DecodeError::Kind::typeMismatch, path);
  out.assign(value.size(), Value{});
  for (size_t i = 0; i < value.size(); ++i) {
    const std::string elementPath = childPath(path, std::to_string(i));
    if (value[i].is_null()) throw DecodeError(DecodeError::Kind::valueNotFound, elementPath);
    decode(value[i], elementPath, out[i]);
  }
}

template <class Record>
Record decodeRecord(const json& value) {
  Record record;
  decode(value, "", record);
  return record;
}

}  // namespace

json toJson(const Tone& tone) { return encode(tone, ""); }
json toJson(const KeyConfig& config) { return encode(config, ""); }
json toJson(const Favorite& favorite) { return encode(favorite, ""); }
json toJson(const CustomSound& sound) { return encode(sound, ""); }

json toJson(const AppSettings& settings) {
  json out = json::object();
  forEachField([&](std::string_view key, auto member) {
    out[std::string(key)] = encode(settings.*member, childPath("", key));
  });
  return out;
}

Tone toneFromJson(const json& json) { return decodeRecord<Tone>(json); }
KeyConfig keyConfigFromJson(const json& json) { return decodeRecord<KeyConfig>(json); }
Favorite favoriteFromJson(const json& json) { return decodeRecord<Favorite>(json); }
CustomSound customSoundFromJson(const json& json) { return decodeRecord<CustomSound>(json); }

AppSettings appSettingsFromJson(const json& json) {
  const ObjectReader reader(json, "");
  AppSettings settings;
  forEachField([&](std::string_view key, auto member) {
    decode(reader.required(key), reader.pathOf(key), settings.*member);
  });
  return settings;
}

}  // namespace plinkhaven
