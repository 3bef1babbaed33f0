// Where the built-in key recordings are: scanned once from "Sounds/<profile>/" under the sound
// resources folder, then immutable, so any thread may read it (the engine reads it on its queue).
// It holds file locations only; decoding is the sample bank's business.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace plinkhaven {

class SoundCatalog {
 public:
  /// Group name ("alpha_down") → recordings, sorted by file name; no list is empty.
  using Groups = std::map<std::string, std::vector<std::filesystem::path>, std::less<>>;
  using Files = std::map<std::string, Groups, std::less<>>;

  /// No recordings: every key is silent.
  SoundCatalog() = default;
  /// Scans the folder of every built-in profile; never fails, unreadable folders give no groups.
  explicit SoundCatalog(const std::filesystem::path& root);

  /// The scanned folder, normalised.
  const std::filesystem::path& root() const { return root_; }
  /// One entry per built-in profile id, also for a profile with no recordings.
  const Files& files() const { return files_; }

  /// The variants to choose from for a key: the key's own category, then "modifier" for modifier
  /// keys, then "alpha". An unknown profile id uses the fallback profile; empty means silence.
  const std::vector<std::filesystem::path>& samples(std::string_view profile, uint16_t code, bool down) const;

 private:
  std::filesystem::path root_;
  Files files_;
};

}  // namespace plinkhaven
