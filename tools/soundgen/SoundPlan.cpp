#include "soundgen/SoundPlan.hpp"

#include "settings/SwitchProfile.hpp"

#include <array>
#include <cstdio>

namespace soundgen {
namespace {

constexpr std::array<std::string_view, 15> kCategories = {
    "alpha", "number", "function", "escape", "tab", "caps_lock", "shift", "control",
    "option", "command", "fn", "space", "enter", "backspace", "arrow"};

constexpr std::array<int, 4> kMousePresetNumbers = {1, 2, 3, 6};
constexpr int kSnappyCount = 48;
constexpr int kTickCount = 7;
constexpr std::array<std::string_view, 6> kEffects = {"typewriter-enter", "typewriter-ding", "toaster-ding",
                                                      "faahh-enter",      "pindle-enable",   "pindle-disable"};

std::string twoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

const char* direction(bool down) { return down ? "down" : "up"; }

}  // namespace

std::string PlannedFile::seedName() const {
  if (kind == SoundKind::Key) return profile + "/" + category + "_" + direction(down) + "/" + twoDigits(number);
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
    for (const auto& profile : SwitchProfile::all()) out.push_back(profile.id);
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
  for (const auto& profile : profileIds()) {
    for (auto category : categoriesOf(profile)) {
      for (bool down : {true, false}) {
        for (int n = 1; n <= variantCount(category); ++n) {
          PlannedFile f;
          f.kind = SoundKind::Key;
          f.profile = profile;
          f.category = std::string(category);
          f.down = down;
          f.number = n;
          f.path = "Sounds/" + profile + "/" + f.category + "_" + direction(down) + "_" + twoDigits(n) + ".wav";
          plan.push_back(std::move(f));
        }
      }
    }
  }
  for (int number : kMousePresetNumbers) {
    for (bool down : {true, false}) {
      PlannedFile f;
      f.kind = SoundKind::Mouse;
      f.down = down;
      f.number = number;
      f.path = std::string("Sounds/mouse_") + direction(down) + "_" + twoDigits(number) + ".wav";
      plan.push_back(std::move(f));
    }
  }
  for (bool down : {true, false}) {
    for (int n = 1; n <= kSnappyCount; ++n) {
      PlannedFile f;
      f.kind = SoundKind::Snappy;
      f.format = FileFormat::Wav44kStereo16;
      f.down = down;
      f.number = n;
      f.path = std::string("Sounds/snappy/left_") + direction(down) + "_" + twoDigits(n) + ".wav";
      plan.push_back(std::move(f));
    }
  }
  for (int n = 1; n <= kTickCount; ++n) {
    PlannedFile f;
    f.kind = SoundKind::Tick;
    f.format = FileFormat::Wav48kMono24;
    f.number = n;
    f.path = "Sounds/tick_" + std::to_string(n) + ".wav";
    plan.push_back(std::move(f));
  }
  for (auto effect : kEffects) {
    PlannedFile f;
    f.kind = SoundKind::Effect;
    f.format = FileFormat::Mp344kMono;
    f.name = std::string(effect);
    f.path = f.name + ".mp3";
    plan.push_back(std::move(f));
  }
  PlannedFile note;
  note.kind = SoundKind::Attribution;
  note.format = FileFormat::Text;
  note.path = "Sounds/ATTRIBUTION.md";
  plan.push_back(std::move(note));
  return plan;
}

}  // namespace soundgen
