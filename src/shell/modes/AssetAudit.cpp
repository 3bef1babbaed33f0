#include "shell/modes/AssetAudit.hpp"

#include "audio/SoundCatalog.hpp"
#include "audio/decode/AudioDecoder.hpp"
#include "settings/SwitchProfile.hpp"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace plinkhaven {

namespace AssetAudit {

Outcome run(const std::filesystem::path& root) {
  const SoundCatalog catalog(root);

  const auto start = std::chrono::steady_clock::now();
  int64_t decoded = 0;
  std::vector<std::string> failures;
  for (const auto& profile : SwitchProfile::all()) {
    const auto groups = catalog.files().find(profile.id);
    if (groups == catalog.files().end()) continue;
    for (const auto& [group, files] : groups->second) {
      for (const auto& file : files) {
        const auto result = AudioDecoder::decode(file);
        if (result) {
          ++decoded;
        } else {
          failures.push_back(profile.id + "/" + group + ": " + result.error().caseName());
        }
      }
    }
  }
  if (decoded == 0 && failures.empty()) failures.emplace_back(kNoRecordings);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

  Outcome outcome;
  outcome.exitCode = failures.empty() ? 0 : 1;
  outcome.report = {
      {"profiles", SwitchProfile::all().size()},
      {"decodedKeyboardSamples", decoded},
      {"failures", failures},
      {"seconds", seconds.count()},
  };
  return outcome;
}

}  // namespace AssetAudit

}  // namespace plinkhaven
