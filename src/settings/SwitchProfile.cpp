#include "settings/SwitchProfile.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

#include "settings/StrictJson.hpp"

namespace plinkhaven {

namespace {

constexpr std::array<std::string_view, 22> kDisplayOrder{
    "iqunix-mq80",
    "lofree-flow-2-surfer",
    "lofree-flow-2-void",
    "lofree-flow-2-pulse",
    "akko-piano-pro",
    "akko-cs-jelly-black",
    "akko-v3-pro-cream-yellow",
    "akko-clicky-pink",
    "keychron-k2-max-red",
    "keychron-k2-max-brown",
    "aflion-carrot",
    "durock-alpaca",
    "gateron-ink-black",
    "gateron-ink-red",
    "gateron-turquoise-tealios",
    "novelkeys-cream",
    "drop-holy-panda",
    "kailh-box-navy",
    "ibm-buckling-spring",
    "topre-classic",
    "alps-skcm-blue",
    "lizard",
};

const std::vector<SwitchProfile>& table() {
  // A function-local static: built once, safely when two threads arrive together.
  static const std::vector<SwitchProfile> profiles{
      {"aflion-carrot", "Aflion", "Carrot Orange", "ED802E"},
      {"akko-clicky-pink", "Akko", "Clicky Pink", "ED739E"},
      {"akko-cs-jelly-black", "Akko", "CS Jelly Black", "292930"},
      {"akko-piano-pro", "Akko", "Piano Pro", "9E73C7"},
      {"akko-v3-pro-cream-yellow", "Akko", "V3 Cream Yellow Pro", "EED274"},
      {"alps-skcm-blue", "Alps", "SKCM Blue", "4C80CC"},
      {"drop-holy-panda", "Drop", "Holy Panda", "D98C33"},
      {"durock-alpaca", "Durock", "Alpaca", "E6CCB2"},
      {"gateron-ink-black", "Gateron", "Ink Black", "333340"},
      {"gateron-ink-red", "Gateron", "Ink Red", "C74747"},
      {"gateron-turquoise-tealios", "Gateron", "Turquoise Tealios", "45C6BA"},
      {"ibm-buckling-spring", "IBM", "Buckling Spring", "B2B2A6"},
      {"iqunix-mq80", "IQUNIX", "MQ80", "4CA6D9"},
      {"kailh-box-navy", "Kailh", "Box Navy", "26408C"},
      {"keychron-k2-max-brown", "Keychron K2 Max", "K Pro Brown", "AA7D55"},
      {"keychron-k2-max-red", "Keychron K2 Max", "K Pro Red", "C74747"},
      {"lofree-flow-2-pulse", "Lofree Flow 2", "Pulse", "42424A"},
      {"lofree-flow-2-surfer", "Lofree Flow 2", "Surfer", "FFFFFF"},
      {"lofree-flow-2-void", "Lofree Flow 2", "Void", "CCCCD1"},
      {"novelkeys-cream", "NovelKeys", "Cream", "F2E6CC"},
      {"lizard", "Quirky", "Lizard", "73BF4C"},
      {"topre-classic", "Topre", "Classic", "998CA6"},
  };
  return profiles;
}

// The table's entries sorted by id, for lookups by binary search.
const std::vector<const SwitchProfile*>& byID() {
  static const std::vector<const SwitchProfile*> sorted = [] {
    std::vector<const SwitchProfile*> entries;
    for (const SwitchProfile& profile : table()) entries.push_back(&profile);
    std::sort(entries.begin(), entries.end(),
              [](const SwitchProfile* a, const SwitchProfile* b) { return a->id < b->id; });
    return entries;
  }();
  return sorted;
}

const SwitchProfile* findExact(std::string_view id) {
  const auto& sorted = byID();
  const auto it =
      std::lower_bound(sorted.begin(), sorted.end(), id,
                       [](const SwitchProfile* profile, std::string_view key) { return profile->id < key; });
  return it != sorted.end() && (*it)->id == id ? *it : nullptr;
}

}  // namespace

std::span<const SwitchProfile> SwitchProfile::all() { return table(); }

std::span<const std::string_view> SwitchProfile::displayOrder() { return kDisplayOrder; }

std::vector<SwitchProfile> SwitchProfile::ordered() {
  std::vector<SwitchProfile> profiles;
  profiles.reserve(kDisplayOrder.size());
  for (const std::string_view id : kDisplayOrder) {
    if (const SwitchProfile* profile = findExact(id)) profiles.push_back(*profile);
  }
  return profiles;
}

const SwitchProfile& SwitchProfile::find(std::string_view id) {
  if (const SwitchProfile* profile = findExact(id)) return *profile;
  return *findExact(kFallbackID);
}

bool SwitchProfile::isKnown(std::string_view id) { return findExact(id) != nullptr; }

SwitchProfile switchProfileFromJson(const nlohmann::json& json) {
  const StrictJson::ObjectReader reader(json, "");
  return SwitchProfile{.id = reader.text("id"),
                       .brand = reader.text("brand"),
                       .name = reader.text("name"),
                       .color = reader.text("color")};
}

nlohmann::json toJson(const SwitchProfile& profile) {
  return {{"id", profile.id}, {"brand", profile.brand}, {"name", profile.name}, {"color", profile.color}};
}

}  // namespace plinkhaven
