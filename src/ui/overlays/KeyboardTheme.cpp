#include "ui/overlays/KeyboardTheme.hpp"

namespace plinkhaven::ui {

const std::array<KeyboardTheme, 15>& KeyboardTheme::all() {
  static constexpr std::array<KeyboardTheme, 15> kThemes{{
      {"Midnight", "161719", "303236", "CCCCCC"},
      {"Pindle", "44230C", "EE870F", "FFAA37"},
      {"Neon", "081D18", "19442D", "57FFC6"},
      {"Sakura", "3D1C32", "C271A1", "FFA5D6"},
      {"Ocean", "072A3E", "14536A", "4CD3FF"},
      {"Lavender", "29203B", "675283", "C5ADFF"},
      {"Sunset", "3C2114", "C77740", "FFB07E"},
      {"Arctic", "77848D", "CCD4DC", "FFFFFF"},
      {"Matcha", "243226", "607A52", "BDE8A2"},
      {"Retro", "403922", "B9A471", "F4DB9C"},
      {"Coral", "401D22", "CB6976", "FFABAA"},
      {"Copper", "3A2921", "985F41", "EDAD7A"},
      {"Crimson", "350E16", "9B293A", "FF5373"},
      {"Glass Dark", "34373A", "565B61", "FFFFFF"},
      {"Glass Clear", "AAAAAA", "DDDDDD", "FFFFFF"},
  }};
  return kThemes;
}

const KeyboardTheme& KeyboardTheme::find(std::string_view id) {
  for (const KeyboardTheme& theme : all()) {
    if (theme.id == id) return theme;
  }
  return all().front();
}

}  // namespace plinkhaven::ui
