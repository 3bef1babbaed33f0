#include "soundgen/LibraryGenerator.hpp"

#include "soundgen/AudioFile.hpp"
#include "soundgen/KeySynth.hpp"
#include "soundgen/ParallelFor.hpp"
#include "soundgen/Random.hpp"

#include <exception>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace soundgen {

namespace fs = std::filesystem;

uint64_t LibraryGenerator::fileSeed(uint64_t seed, const std::string& name) {
  return splitmix64(fnv1a(name) ^ splitmix64(seed));
}

Rendered LibraryGenerator::render(const PlannedFile& file, uint64_t seed) {
  if (file.kind != SoundKind::Key) return EffectSynth::render(file, fileSeed(seed, file.seedName()));
  const KeyInstance key{fileSeed(seed, file.profile + "/" + file.category),
                        fileSeed(seed, file.instanceName()), fileSeed(seed, file.seedName()), file.number,
                        SoundPlan::variantCount(file.category)};
  return {KeySynth::kRate, 1, KeySynth::render(SwitchModel::of(file.profile), file.category, file.down, key)};
}

std::string LibraryGenerator::attribution(uint64_t seed) {
  const std::string origin = "(soundgen " + std::string(kVersion) + ", seed " + std::to_string(seed) + ")";
  return "# Sounds\n\n"
         "Every sound in this folder and beside it was synthesized by Plinkhaven's sound generator " +
         origin +
         " from physical models of keyboard switches, mouse buttons, a typewriter, bells and a voice.\n\n"
         "No recordings were used: no sound was recorded, sampled or taken from any other program.\n\n"
         "Licence: the generated sounds are dedicated to the public domain under CC0 1.0 Universal.\n";
}

void LibraryGenerator::generate(const fs::path& root, uint64_t seed, unsigned threads) {
  const std::vector<PlannedFile> plan = SoundPlan::files();
  fs::create_directories(root);
  const fs::path staging = root / ("Sounds.tmp-" + std::to_string(seed));
  fs::remove_all(staging);
  fs::create_directories(staging);

  // Sounds/ files go to the staging folder; root files to temporary names beside their targets.
  auto stagedPath = [&](const PlannedFile& f) {
    const fs::path rel(f.path);
    if (*rel.begin() == "Sounds") return staging / rel.lexically_relative("Sounds");
    return root / (f.path + ".tmp");
  };

  std::mutex failureLock;
  std::exception_ptr failure;
  parallelFor(plan.size(), threads, [&](size_t i) {
    try {
      const PlannedFile& f = plan[i];
      const fs::path out = stagedPath(f);
      fs::create_directories(out.parent_path());
      if (f.kind == SoundKind::Attribution) {
        std::ofstream note(out, std::ios::binary);
        note << attribution(seed);
        if (!note.flush()) throw std::runtime_error(out.string() + ": cannot write");
      } else {
        writeAudio(out, render(f, seed), f.format);
      }
    } catch (...) {
      std::lock_guard lock(failureLock);
      if (!failure) failure = std::current_exception();
    }
  });
  if (failure) {
    fs::remove_all(staging);
    for (const auto& f : plan)
      if (stagedPath(f).parent_path() == root) fs::remove(stagedPath(f));
    std::rethrow_exception(failure);
  }

  const fs::path sounds = root / "Sounds";
  const fs::path old = root / ("Sounds.old-" + std::to_string(seed));
  fs::remove_all(old);
  if (fs::exists(sounds)) fs::rename(sounds, old);
  fs::rename(staging, sounds);
  fs::remove_all(old);
  for (const auto& f : plan)
    if (stagedPath(f).parent_path() == root) fs::rename(stagedPath(f), root / f.path);
}

}  // namespace soundgen
