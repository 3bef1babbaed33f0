#include "ui/settings/SettingsRules.hpp"

#include "common/PlatformWording.hpp"
#include "ui/common/PercentText.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace plinkhaven::ui {
namespace {

struct TabFacts {
  std::string_view name;
  SettingsPage page;
  std::string_view subtitle;
  std::string_view symbol;
};

constexpr std::string_view kGeneralSubtitle =
    PlatformWording::reworded("Make Plinkhaven feel at home on your Mac.");

constexpr std::array<TabFacts, 6> kTabFacts{{
    {"Playground", SettingsPage::Playground, "Find your sound. Make it yours.", "waveform.path"},
    {"General", SettingsPage::General, kGeneralSubtitle, "gearshape"},
    {"Sound", SettingsPage::Sound, "Fine-tune how every click and keystroke feels.", "speaker.wave.2"},
    {"Visualizer", SettingsPage::Visualizer, "Give your keystrokes a little presence.", "keyboard"},
    {"Extras", SettingsPage::Extras, "A few playful ways to mix things up.", "sparkles"},
    {"About", SettingsPage::About, "A little more joy in every keystroke.", "info.circle"},
}};

const TabFacts* findTab(std::string_view tab) {
  const auto found = std::find_if(kTabFacts.begin(), kTabFacts.end(),
                                  [&](const TabFacts& facts) { return facts.name == tab; });
  return found == kTabFacts.end() ? nullptr : &*found;
}

/// printf's "%.Nf" in the C locale, whatever the process locale is.
std::string fixedText(double value, int decimals) {
  std::array<char, 400> digits{};  // Enough for any double in fixed notation.
  const auto [end, error] =
      std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, decimals);
  return std::string(digits.data(), error == std::errc{} ? end : digits.data());
}

}  // namespace

SettingsPage settingsPage(std::string_view tab) {
  const TabFacts* facts = findTab(tab);
  return facts != nullptr ? facts->page : SettingsPage::About;
}

std::string_view pageSubtitle(std::string_view tab) {
  const TabFacts* facts = findTab(tab);
  return facts != nullptr ? facts->subtitle : kGeneralSubtitle;
}

std::string_view categorySymbol(std::string_view tab) {
  const TabFacts* facts = findTab(tab);
  return facts != nullptr ? facts->symbol : "xmark";
}

std::string_view sidebarStatusText(SoundStatus status) {
  switch (status) {
    case SoundStatus::Paused:
      return "Paused";
    case SoundStatus::Muted:
      return "Muted";
    case SoundStatus::OutputUnavailable:
      return "Sound output unavailable";
    case SoundStatus::SecureInput:
      return PlatformWording::reworded("Paused by Secure Input");
    case SoundStatus::HeadphonesPaused:
      return "Paused on headphones";
    case SoundStatus::On:
      return "Ready in every app";
    case SoundStatus::InputAccessNeeded:
      break;
  }
  return "Input access needed";
}

std::string formatValue(double value, std::string_view format) {
  if (format == "percent") return percentText(value);
  // Adding 0.0 turns the -0.0 of small negative values into 0.0.
  if (format == "keys") return fixedText(std::trunc(value) + 0.0, 0) + " keys";
  if (format == "seconds") return fixedText(value, 1) + "s";
  if (format == "scale") return fixedText(value, 1) + "x";
  return fixedText(value, 0);
}

std::string versionText(const nlohmann::json& info) {
  if (info.is_object() && info.contains("PlinkhavenVersion") && info["PlinkhavenVersion"].is_string())
    return info["PlinkhavenVersion"].get<std::string>();
  return "0.1.0";
}

std::string buildText(const nlohmann::json& info) {
  constexpr std::string_view kNone = "\u2014";
  if (!info.is_object() || !info.contains("PlinkhavenBuild")) return std::string(kNone);
  const nlohmann::json& build = info["PlinkhavenBuild"];
  // The build number is stored as a whole number; a text is shown as it stands.
  if (build.is_string()) return build.get<std::string>();
  if (build.is_number_unsigned()) return std::to_string(build.get<std::uint64_t>());
  if (build.is_number_integer() && build.get<std::int64_t>() >= 0)
    return std::to_string(build.get<std::int64_t>());
  return std::string(kNone);
}

std::string aboutInputValue(const InputFacts& facts, std::int64_t events) {
  if (facts.monitoring) return std::to_string(events) + " events this session";
  if (!facts.permission) return "Not granted";
  if (facts.secureInput) return std::string(PlatformWording::reworded("Paused \u00B7 Secure Input"));
  return "Unavailable \u00B7 retry";
}

std::string_view updateSubline(std::string_view channel) {
  return channel == "beta" ? "Private beta \u00B7 all future updates included"
                           : "All future updates included";
}

std::optional<std::filesystem::path> licensePath(const std::filesystem::path& shareDir) {
  std::filesystem::path file = shareDir / (std::string(kUpdaterName) + "-LICENSE.txt");
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) return file;
  return std::nullopt;
}

}  // namespace plinkhaven::ui
