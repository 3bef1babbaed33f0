// The settings window's rules: which page a tab shows, the header and sidebar texts, the sound
// status line, slider value texts, choice labels and the About page's facts. Qt-free; any thread.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/common/SoundStatus.hpp"

namespace plinkhaven::ui {

enum class SettingsPage { Playground, General, Sound, Visualizer, Extras, About };

/// A tab of the sidebar: its name and the heading of its section.
struct SettingsTab {
  std::string_view name;
  std::string_view section;
};

/// The sidebar's tabs in their order, section by section.
inline constexpr std::array<SettingsTab, 6> kSettingsTabs{{{"Playground", "MAKE IT YOURS"},
                                                           {"Sound", "MAKE IT YOURS"},
                                                           {"Visualizer", "MAKE IT YOURS"},
                                                           {"Extras", "MAKE IT YOURS"},
                                                           {"General", "YOUR APP"},
                                                           {"About", "YOUR APP"}}};

/// The page of a tab name, compared exactly; any other name shows About.
SettingsPage settingsPage(std::string_view tab);
/// The header's subtitle; any name without its own gives the General subtitle.
std::string_view pageSubtitle(std::string_view tab);
/// The sidebar symbol of a tab name; any other name gives "xmark".
std::string_view categorySymbol(std::string_view tab);

/// The sidebar's status line.
std::string_view sidebarStatusText(SoundStatus status);

/// A slider's value text by format code ("percent", "keys", "seconds", "scale", else a whole
/// number), written the same in every locale. Values that are not finite give text, never fail.
std::string formatValue(double value, std::string_view format);

/// The label of the first option whose id is `value`; the id itself when no option has it.
template <class Option>
std::string choiceLabel(const std::vector<Option>& options, std::string_view value) {
  const auto found =
      std::find_if(options.begin(), options.end(), [&](const Option& option) { return option.id == value; });
  return found == options.end() ? std::string(value) : std::string(found->label);
}

/// The About page's version: "PlinkhavenVersion" when it is a text, else "0.1.0".
std::string versionText(const nlohmann::json& info);
/// The About page's build: "PlinkhavenBuild" as a whole number in decimal or as the text it is;
/// anything else (absent, negative, fractional, the info not an object) gives "—".
std::string buildText(const nlohmann::json& info);

struct InputFacts {
  bool permission = false;
  bool monitoring = false;
  bool secureInput = false;
};

/// The About page's keyboard-access fact: the session's event count while monitoring, else why not.
std::string aboutInputValue(const InputFacts& facts, std::int64_t events);

/// The update card's line under its title, by channel.
std::string_view updateSubline(std::string_view channel);

/// The updater's licence text inside the shared folder, when it is a regular file.
std::optional<std::filesystem::path> licensePath(const std::filesystem::path& shareDir);

inline constexpr std::string_view kDeveloper = "Northvale";
inline constexpr std::string_view kUpdaterName = "Plinkhaven Updater";

}  // namespace plinkhaven::ui
