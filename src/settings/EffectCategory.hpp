// What an effect sounds for: a mouse click or the Return key. Settings, JSON and QML name it as
// text ("mouse", "enter"); that text is parsed once where it enters, and the enum is passed on.
// Constants; any thread.
#pragma once

#include <optional>
#include <string_view>

namespace plinkhaven {

enum class EffectCategory : unsigned char { Mouse, Enter };

/// The category's text in settings, JSON and QML.
constexpr std::string_view effectCategoryName(EffectCategory category) {
  switch (category) {
    case EffectCategory::Mouse:
      return "mouse";
    case EffectCategory::Enter:
      return "enter";
  }
  return "mouse";
}

/// The category `text` names exactly ("mouse" or "enter"); nothing for any other text.
constexpr std::optional<EffectCategory> parseEffectCategory(std::string_view text) {
  if (text == effectCategoryName(EffectCategory::Mouse)) return EffectCategory::Mouse;
  if (text == effectCategoryName(EffectCategory::Enter)) return EffectCategory::Enter;
  return std::nullopt;
}

}  // namespace plinkhaven
