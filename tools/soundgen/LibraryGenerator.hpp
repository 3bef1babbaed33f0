// Writes the whole sound library into a folder, deterministically: every file's content depends
// only on the seed and its own name, so files are rendered in parallel in any order.
#pragma once

#include "soundgen/EffectSynth.hpp"
#include "soundgen/SoundPlan.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

namespace soundgen {

class LibraryGenerator {
 public:
  static constexpr std::string_view kVersion = "2.0";

  /// The seed of one file of the library.
  static uint64_t fileSeed(uint64_t seed, const std::string& name);
  /// Renders one planned sound file (not the attribution note).
  static Rendered render(const PlannedFile& file, uint64_t seed);
  /// The attribution note's text.
  static std::string attribution(uint64_t seed);

  /// Generates the library under `root`. "Sounds/" is built in a temporary sibling and renamed
  /// into place, root files are written to temporary names and renamed, and files of other
  /// generators in `root` are left alone. Throws on failure; nothing half-written is left in place.
  static void generate(const std::filesystem::path& root, uint64_t seed, unsigned threads);
};

}  // namespace soundgen
