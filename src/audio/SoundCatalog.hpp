// Where the built-in key recordings are: scanned from "Sounds/<profile>/" under the sound resources
// folder, each profile once; the engine lists and reads it on its queue. It holds file locations
// only; decoding is the sample bank's business.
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
  /// Nothing listed yet: list() and listAll() scan the folders.
  static SoundCatalog unlisted(const std::filesystem::path& root);

  /// Scans one built-in profile's folder unless it was; an id that is no built-in profile is ignored.
  void list(std::string_view profile);
  /// Scans every built-in profile's folder not yet listed.
  void listAll();
  /// Takes the profiles `listed` (of the same folder) holds and this one does not.
  void add(SoundCatalog listed);

  /// The scanned folder, normalised.
  const std::filesystem::path& root() const { return root_; }
  /// One entry per listed built-in profile id, also for a profile with no recordings.
  const Files& files() const { return files_; }

  /// The variants to choose from for a key: the key's own category, then "modifier" for modifier
  /// keys, then "alpha". An unknown or unlisted profile id uses the fallback profile; empty means
  /// silence.
  const std::vector<std::filesystem::path>& samples(std::string_view profile, uint16_t code, bool down) const;

 private:
  std::filesystem::path root_;
  Files files_;
};

}  // namespace plinkhaven
