// The 22 built-in switch profiles and their menu order. Settings refer to a profile by id only;
// the id also names the profile's sample folder. Constant tables; any thread.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plinkhaven {

struct SwitchProfile {
  std::string id;
  std::string brand;
  std::string name;
  /// Badge colour, six hex digits RRGGBB without "#".
  std::string color;

  bool operator==(const SwitchProfile&) const = default;

  /// The id every unknown id falls back to; also the default of the settings record.
  static constexpr std::string_view kFallbackID = "keychron-k2-max-red";

  /// The built-in table, in table order.
  static std::span<const SwitchProfile> all();
  /// The 22 ids in menu order, "lizard" last.
  static std::span<const std::string_view> displayOrder();
  /// The profiles in menu order, a new list on every call.
  static std::vector<SwitchProfile> ordered();
  /// The profile with exactly this id, else the fallback profile.
  static const SwitchProfile& find(std::string_view id);
  /// True when `id` names a profile of the table (case-sensitive).
  static bool isKnown(std::string_view id);
};

/// The four required string members; other keys are ignored. Throws DecodeError.
SwitchProfile switchProfileFromJson(const nlohmann::json& json);
nlohmann::json toJson(const SwitchProfile& profile);

}  // namespace plinkhaven

template <>
struct std::hash<plinkhaven::SwitchProfile> {
  size_t operator()(const plinkhaven::SwitchProfile& profile) const noexcept {
    size_t seed = 0;
    for (const std::string* field : {&profile.id, &profile.brand, &profile.name, &profile.color}) {
      seed ^= std::hash<std::string>{}(*field) + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2);
    }
    return seed;
  }
};
