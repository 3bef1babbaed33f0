// Shared helpers of the settings tests: temporary folders, file bytes and JSON variants of the
// defaults.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "settings/AppSettings.hpp"

namespace plinkhaven {

namespace settings_test {

namespace fs = std::filesystem;
using nlohmann::json;

using plinkhaven::TempDir;

void writeBytes(const fs::path& path, std::string_view bytes);
std::string readBytes(const fs::path& path);
/// File names in the folder, sorted.
std::vector<std::string> listDir(const fs::path& folder);
fs::file_time_type mtimeOf(const fs::path& path);

/// The defaults' JSON with the member at `pointer` replaced, or removed when `value` is absent.
json defaultsJsonWith(const std::string& pointer, std::optional<json> value);

/// The golden bytes of the default settings file.
std::string goldenDefaultsFile();

}  // namespace settings_test

namespace settings_test {

/// Seeded records mixing valid and bad values in every field: non-finite and out-of-range reals,
/// unknown ids, wrong case, duplicate ids, odd per-key keys. Texts are valid UTF-8.
class RandomSettings {
 public:
  explicit RandomSettings(uint64_t seed) : rng_(seed) {}
  AppSettings next();

 private:
  double real();
  Tone tone() { return Tone{real(), real()}; }
  std::string pick(std::initializer_list<std::string> choices);
  Uuid id();
  size_t below(size_t n) { return static_cast<size_t>(rng_() % n); }

  std::mt19937_64 rng_;
};

}  // namespace settings_test

}  // namespace plinkhaven
