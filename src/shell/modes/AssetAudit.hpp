// The asset audit: every built-in key recording decoded once, failures listed. Main thread only;
// decodes synchronously.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>

namespace plinkhaven {

namespace AssetAudit {

/// Listed as the only failure when the walk finds no recording at all: an empty or missing library
/// would otherwise pass.
inline constexpr const char* kNoRecordings = "Original: no recordings found";

struct Outcome {
  nlohmann::json report;  ///< "profiles", "decodedKeyboardSamples", "failures", "seconds"
  int exitCode = 1;       ///< 0 without failures, else 1
};

/// Walks the catalog of `root` profile by profile in table order, groups in name order, files in
/// catalog order, decoding each one.
Outcome run(const std::filesystem::path& root);

}  // namespace AssetAudit

}  // namespace plinkhaven
