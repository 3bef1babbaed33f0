// Checks a generated sound library against its plan and against what each switch class must
// sound like, and gathers the measurements per profile. Blocking; any thread.
#pragma once

#include "soundgen/EffectSynth.hpp"
#include "soundgen/SoundMetrics.hpp"
#include "soundgen/SoundPlan.hpp"
#include "soundgen/SwitchModel.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace soundgen {

/// Medians over the alpha press variants of one profile, plus the class-specific measures.
struct ProfileMeasures {
  SoundMetrics metrics;   ///< peakDb is the loudest variant's
  double onsetCount = 0;  ///< median number of transients
  double onsetGapMs = 0;  ///< median gap between the first two transients
  double ringHz = 0;      ///< strongest line of [20, 80) ms
  double ringProminenceDb = 0;
  double ringWidthHz = 0;
  double sweepRatio = 0;     ///< dominant frequency of [30, 45) ms over that of [0, 15) ms
  double pressFlatness = 0;  ///< attack flatness of the presses
  double pressLineDb = 0;    ///< tail line of the presses
  double pressFall20Ms = 0;  ///< time the presses take to fall 20 dB
  double releaseFlatness = 0;
  double releaseLineDb = 0;

  /// `releases` may be empty; their measures then stay 0.
  static ProfileMeasures of(const std::vector<std::vector<double>>& presses,
                            const std::vector<std::vector<double>>& releases, double rate);
  nlohmann::json toJson() const;
};

struct CheckReport {
  std::vector<std::string> failures;
  nlohmann::json details;
  bool ok() const { return failures.empty(); }
};

class LibraryCheck {
 public:
  /// Decodes a file as the engine would, to 48 kHz mono; throws on failure.
  using Decoder = std::function<std::vector<float>(const std::filesystem::path&)>;

  /// Runs every check on the library under `root`. `engineDecoder` may be empty.
  static CheckReport run(const std::filesystem::path& root, unsigned threads,
                         const Decoder& engineDecoder = {});

  /// Files missing from or extra to the plan (root files that are not sounds belong to others).
  static std::vector<std::string> layoutProblems(const std::filesystem::path& root,
                                                 const std::vector<PlannedFile>& plan);
  /// Format, start, silent tail, clipping and length of one decoded file.
  static std::vector<std::string> fileProblems(const PlannedFile& file, const Rendered& audio,
                                               int storedFormat);
  /// Whether a profile's measures fit the box of its class.
  static std::vector<std::string> classProblems(SwitchClass kind, const ProfileMeasures& m);
  /// Whether a switch's alpha presses and releases sound struck rather than rung: a noisy attack,
  /// no line ringing out of the decay, and a press that dies no faster than a keyboard's case lets
  /// it. Novelty sounds are exempt.
  static std::vector<std::string> naturalnessProblems(SwitchClass kind, const ProfileMeasures& m);
  /// Whether two profiles are told apart by at least one measure.
  static bool distinct(const SoundMetrics& a, const SoundMetrics& b);
};

}  // namespace soundgen
