#include "soundgen/SoundPlan.hpp"

#include "settings/SwitchProfile.hpp"

#include <array>
#include <cstdio>

namespace soundgen {
namespace {

constexpr std::array<std::string_view, 15> kCategories = {
    "alpha",  "number",  "function", "escape", "tab",   "caps_lock", "shift", "control",
    "option", "command", "fn",       "space",  "enter", "backspace", "arrow"};

constexpr std::array<int, 4> kMousePresetNumbers = {1, 2, 3, 6};
constexpr int kSnappyCount = 48;
constexpr int kTickCount = 7;
constexpr std::array<std::string_view, 6> kEffects = {
    "typewriter-enter", "typewriter-ding", "toaster-ding", "faahh-enter", "pindle-enable", "pindle-disable"};

std::string twoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

const char* direction(bool down) { return down ? "down" : "up"; }

}  // namespace

std::string PlannedFile::seedName() const {
  if (kind == SoundKind::Key)
    return profile + "/" + category + "_" + direction(down) + "/" + twoDigits(number);
  return path;
}

std::string PlannedFile::instanceName() const {
  if (kind == SoundKind::Key) return profile + "/" + category + "/" + twoDigits(number);
  if (kind == SoundKind::Mouse) return "mouse/" + twoDigits(number);
  return seedName();
}

const std::vector<std::string>& SoundPlan::profileIds() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> out;
    for (const auto& profile : plinkhaven::SwitchProfile::all()) out.push_back(profile.id);
    return out;
  }();
  return ids;
}

std::vector<std::string_view> SoundPlan::categoriesOf(std::string_view profile) {
  // Two profiles carry only some groups, so the catalog's fallbacks are exercised.
  if (profile == "lizard") return {"alpha"};
  if (profile == "ibm-buckling-spring") return {"alpha", "space", "enter", "backspace", "modifier"};
  return {kCategories.begin(), kCategories.end()};
}

int SoundPlan::variantCount(std::string_view category) {
  if (category == "alpha") return 8;
  if (category == "space" || category == "enter" || category == "backspace") return 4;
  return 3;
}

std::vector<PlannedFile> SoundPlan::files() {
  std::vector<PlannedFile> plan;
  auto add = [&](SoundKind kind, FileFormat format, std::string path, bool down, int number) -> PlannedFile& {
    PlannedFile& f = plan.emplace_back();
    f.kind = kind;
    f.format = format;
    f.path = std::move(path);
    f.down = down;
    f.number = number;
    return f;
  };
  for (const auto& profile : profileIds()) {
    for (auto category : categoriesOf(profile)) {
      for (bool down : {true, false}) {
        for (int n = 1; n <= variantCount(category); ++n) {
          const std::string group = std::string(category) + "_" + direction(down);
          PlannedFile& f = add(SoundKind::Key, FileFormat::Wav48kMono16,
                               "Sounds/" + profile + "/" + group + "_" + twoDigits(n) + ".wav", down, n);
          f.profile = profile;
          f.category = std::string(category);
        }
      }
    }
  }
  for (int number : kMousePresetNumbers)
    for (bool down : {true, false})
      add(SoundKind::Mouse, FileFormat::Wav48kMono16,
          std::string("Sounds/mouse_") + direction(down) + "_" + twoDigits(number) + ".wav", down, number);
  for (bool down : {true, false})
    for (int n = 1; n <= kSnappyCount; ++n)
      add(SoundKind::Snappy, FileFormat::Wav44kStereo16,
          std::string("Sounds/snappy/left_") + direction(down) + "_" + twoDigits(n) + ".wav", down, n);
  for (int n = 1; n <= kTickCount; ++n)
    add(SoundKind::Tick, FileFormat::Wav48kMono24, "Sounds/tick_" + std::to_string(n) + ".wav", true, n);
  for (auto effect : kEffects)
    add(SoundKind::Effect, FileFormat::Mp344kMono, std::string(effect) + ".mp3", true, 0).name =
        std::string(effect);
  add(SoundKind::Attribution, FileFormat::Text, "Sounds/ATTRIBUTION.md", true, 0);
  return plan;
}

}  // namespace soundgen
