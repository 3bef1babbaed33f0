#include "ui/settings/GeneralRules.hpp"

#include <array>
#include <utility>

#include "settings/KeyCode.hpp"
#include "settings/KeyMap.hpp"
#include "settings/SettingsRanges.hpp"

namespace plinkhaven::ui {

InputRow inputRow(bool permission, bool monitoring, bool secureInput) {
  InputRow row;
  if (!permission) {
    row.status = "Not granted";
  } else if (secureInput) {
    row.status = PlatformWording::reworded("Paused \u00B7 Secure Input");
  } else if (monitoring) {
    row.status = "Active";
  } else {
    row.status = "Unavailable \u00B7 retry";
  }
  row.dotGreen = monitoring && !secureInput;
  if (!permission) {
    row.button = InputRow::Button::Enable;
  } else if (!monitoring) {
    row.button = InputRow::Button::Retry;
  }
  return row;
}

std::string shortcutLabel(std::uint16_t key, std::uint64_t modifiers) {
  static constexpr std::array<std::pair<ModifierFlag, std::string_view>, 4> kGlyphs{{
      {ModifierFlag::Control, PlatformWording::reworded("\u2303")},
      {ModifierFlag::Option, PlatformWording::reworded("\u2325")},
      {ModifierFlag::Shift, PlatformWording::reworded("\u21E7")},
      {ModifierFlag::Command, PlatformWording::reworded("\u2318")},
  }};
  std::string label;
  for (const auto& [flag, glyph] : kGlyphs) {
    if (contains(modifiers, flag)) (label += glyph) += '+';
  }
  return label + KeyMap::label(key);
}

std::vector<std::string> fullShortcutLabels() {
  std::vector<std::string> labels;
  for (const KeySpec& key : KeyMap::all()) labels.push_back(shortcutLabel(key.code, kShortcutModifierMask));
  return labels;
}

bool canLowerTaps(std::int64_t taps) { return taps > settingRanges::shortcutTaps.low; }

bool canRaiseTaps(std::int64_t taps) { return taps < settingRanges::shortcutTaps.high; }

namespace {

// "/a/./b/" → "/a/b": a trailing separator would leave an empty file name.
std::filesystem::path normalFolder(const std::filesystem::path& path) {
  std::filesystem::path normal = path.lexically_normal();
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  return normal;
}

}  // namespace

std::string installLocation(const std::filesystem::path& exe, const std::filesystem::path& home) {
  std::filesystem::path folder = exe.lexically_normal().parent_path();
  if (folder.filename() == "bin" && folder.has_relative_path()) folder = folder.parent_path();
  const std::filesystem::path normalHome = normalFolder(home);
  if (normalHome.has_relative_path()) {
    const std::filesystem::path inside = folder.lexically_relative(normalHome);
    if (inside == ".") return "~";
    if (!inside.empty() && *inside.begin() != "..") return (std::filesystem::path("~") / inside).string();
  }
  return folder.string();
}

}  // namespace plinkhaven::ui
