#include "shell/FixtureRules.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

namespace plinkhaven {

std::optional<std::filesystem::path> fixtureDirectory(const nlohmann::json& info,
                                                      const std::filesystem::path& cwd) {
  if (!info.is_object()) return std::nullopt;
  const auto found = info.find(kFixtureStoreKey);
  if (found == info.end() || !found->is_string()) return std::nullopt;
  const std::string& text = found->get_ref<const std::string&>();
  if (text.empty()) return std::nullopt;
  const std::filesystem::path folder(text);
  return (folder.is_absolute() ? folder : cwd / folder).lexically_normal();
}

int parseWelcomePage(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return 0;
  text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
  // from_chars takes "-" but not "+"; the digits after the sign are checked here.
  if (text.starts_with('+')) text.remove_prefix(1);
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  int64_t page = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return static_cast<int>(std::clamp<int64_t>(page, 0, 2));
}

std::string fixtureSnapshotName(std::string_view visualizerMode, std::string_view direction, int seconds) {
  return "overlay-" + std::string(visualizerMode) + "-" + std::string(direction) + "-" +
         std::to_string(seconds) + "s.json";
}

nlohmann::json fixtureSnapshot(nlohmann::json overlays, double seconds, int64_t combo,
                               std::span<const uint16_t> held, std::span<const uint16_t> recent) {
  if (!overlays.is_object()) overlays = nlohmann::json::object();
  std::vector<uint16_t> sorted(held.begin(), held.end());
  std::sort(sorted.begin(), sorted.end());
  overlays["seconds"] = seconds;
  overlays["combo"] = combo;
  overlays["held"] = sorted;
  overlays["recent"] = std::vector<uint16_t>(recent.begin(), recent.end());
  return overlays;
}

}  // namespace plinkhaven
