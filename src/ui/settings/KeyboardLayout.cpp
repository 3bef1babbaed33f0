#include "ui/settings/KeyboardLayout.hpp"

#include "settings/KeyMap.hpp"

#include <algorithm>
#include <cctype>

namespace plinkhaven::ui {

namespace {

constexpr double kGap = 3;
constexpr double kKeyHeight = 27;
constexpr double kRowPitch = 29;
constexpr double kHalfHeight = 13;
constexpr double kGlyphSize = 9;
constexpr double kHalfGlyphSize = 6;
constexpr std::uint16_t kUpArrow = 126;
constexpr std::uint16_t kDownArrow = 125;

}  // namespace

std::vector<KeyCap> layoutKeyboard(double width) {
  const double shown = std::max(0.0, width);
  std::vector<KeyCap> caps;
  caps.reserve(KeyMap::all().size());
  const auto rows = KeyMap::rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    double units = 0;
    for (const KeySpec& key : rows[r]) units += key.width;
    const double unit = (shown + kGap) / units;
    const double y = kRowPitch * static_cast<double>(r);
    double x = 0;
    for (const KeySpec& key : rows[r]) {
      const double w = std::max(0.0, key.width * unit - kGap);
      if (key.code == kDownArrow) {
        caps.push_back({kUpArrow, x, y, w, kHalfHeight, kHalfGlyphSize});
        caps.push_back({kDownArrow, x, y + kHalfHeight + 1, w, kHalfHeight, kHalfGlyphSize});
      } else {
        caps.push_back({key.code, x, y, w, kKeyHeight, kGlyphSize});
      }
      x += key.width * unit;
    }
  }
  return caps;
}

std::string keyKind(std::uint16_t code) {
  const auto letters = KeyMap::letters();
  if (std::find(letters.begin(), letters.end(), code) != letters.end()) return "Letter key";
  std::string kind(KeyMap::category(code));
  bool wordStart = true;
  for (char& c : kind) {
    const auto byte = static_cast<unsigned char>(c);
    c = static_cast<char>(wordStart ? std::toupper(byte) : std::tolower(byte));
    wordStart = c == ' ';
  }
  return kind + " key";
}

KeyConfig pickedConfig(KeyConfig current, std::string_view picked, std::string_view globalProfile) {
  if (picked == globalProfile) {
    current.profileID.reset();
  } else {
    current.profileID = std::string(picked);
  }
  return current;
}

}  // namespace plinkhaven::ui
