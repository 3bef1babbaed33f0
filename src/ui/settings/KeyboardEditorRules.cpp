#include "ui/settings/KeyboardEditorRules.hpp"

#include "settings/KeyMap.hpp"

#include <algorithm>
#include <cctype>

namespace plinkhaven::ui {

namespace {

constexpr double kGlyphSize = 9;
constexpr double kHalfGlyphSize = 6;

}  // namespace

std::vector<KeyCap> editorCaps(double width) {
  const std::vector<KeyFrame> frames = layoutKeyboard(kEditorKeyboard, {width, 0});
  std::vector<KeyCap> caps;
  caps.reserve(frames.size());
  for (const KeyFrame& frame : frames) {
    caps.push_back(
        {frame.code, frame.x, frame.y, frame.width, frame.height, frame.half ? kHalfGlyphSize : kGlyphSize});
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
