// Fixture mode's rules: the fixture folder named by the information file, the welcome page file,
// and the overlay snapshot files of the replay. Pure; any thread.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace plinkhaven {

/// The information-file key that names the fixture folder.
inline constexpr std::string_view kFixtureStoreKey = "ChimeDeskQAStore";

/// The folder when `info` holds a non-empty text under the key, made absolute against `cwd`;
/// any other value, or none, means no fixture mode.
std::optional<std::filesystem::path> fixtureDirectory(const nlohmann::json& info,
                                                      const std::filesystem::path& cwd);

/// The first welcome page from the page file's text: white space trimmed, then an optional sign
/// and decimal digits within 64 bits, clamped to 0…2; anything else is 0.
int parseWelcomePage(std::string_view text);

/// "overlay-<mode>-<direction>-<seconds>s.json"; mode and direction are validated settings values.
std::string fixtureSnapshotName(std::string_view visualizerMode, std::string_view direction, int seconds);

/// The overlays' map with "seconds", "combo", "held" (ascending) and "recent" set over it.
nlohmann::json fixtureSnapshot(nlohmann::json overlays, double seconds, int64_t combo,
                               std::span<const uint16_t> held, std::span<const uint16_t> recent);

}  // namespace plinkhaven
