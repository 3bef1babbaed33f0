#include "audio/SoundCatalog.hpp"

#include "common/NormalPath.hpp"
#include "settings/KeyMap.hpp"
#include "settings/SwitchProfile.hpp"

#include <algorithm>
#include <cctype>

namespace plinkhaven {

namespace fs = std::filesystem;

namespace {

const std::vector<fs::path> kNoSamples;

bool isWav(const fs::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".wav";
}

SoundCatalog::Groups scanProfile(const fs::path& folder) {
  SoundCatalog::Groups groups;
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    const fs::path& file = entries->path();
    if (!isWav(file)) {
      continue;
    }
    const std::string stem = file.stem().string();
    const size_t split = stem.rfind('_');
    if (split == std::string::npos) {
      continue;
    }
    groups[stem.substr(0, split)].push_back(file);
  }
  // Byte order of the whole file name, no locale and no numeric awareness: a release pairs with
  // the press of the same index, so the order must not depend on the machine.
  for (auto& [group, list] : groups) {
    std::stable_sort(list.begin(), list.end(), [](const fs::path& a, const fs::path& b) {
      return a.filename().native() < b.filename().native();
    });
  }
  return groups;
}

}  // namespace

SoundCatalog::SoundCatalog(const fs::path& root) : root_(normalPath(root)) { listAll(); }

SoundCatalog SoundCatalog::unlisted(const fs::path& root) {
  SoundCatalog catalog;
  catalog.root_ = normalPath(root);
  return catalog;
}

void SoundCatalog::list(std::string_view profile) {
  if (!SwitchProfile::isKnown(profile) || files_.find(profile) != files_.end()) return;
  files_.emplace(profile, scanProfile(root_ / "Sounds" / profile));
}

void SoundCatalog::listAll() {
  for (const SwitchProfile& profile : SwitchProfile::all()) list(profile.id);
}

void SoundCatalog::add(SoundCatalog listed) { files_.merge(listed.files_); }

const std::vector<fs::path>& SoundCatalog::samples(std::string_view profile, uint16_t code, bool down) const {
  auto found = files_.find(profile);
  if (found == files_.end()) {
    found = files_.find(SwitchProfile::kFallbackID);
    if (found == files_.end()) {
      return kNoSamples;
    }
  }
  const Groups& groups = found->second;
  const std::string_view direction = down ? "_down" : "_up";
  const std::string_view candidates[] = {KeyMap::category(code),
                                         KeyMap::isModifier(code) ? "modifier" : "alpha", "alpha"};
  for (const std::string_view category : candidates) {
    std::string group(category);
    group += direction;
    if (const auto list = groups.find(group); list != groups.end() && !list->second.empty()) {
      return list->second;
    }
  }
  return kNoSamples;
}

}  // namespace plinkhaven
