// The head-related impulse responses every spatial voice is filtered with: the measured set Debian
// installs, resampled to the engine's rate once and equalised for the diffuse field (what every
// direction has in common, the measuring loudspeaker and the ear canal, is taken out), each
// response cut to the part after its onset with the time between the ears kept as a whole-sample
// delay. Immutable once loaded; any thread reads.
#pragma once

#include "audio/AudioGraph.hpp"
#include "common/Result.hpp"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plinkhaven {

/// The two ears' responses for one direction.
struct HrirPair {
  /// 0.83 ms: long enough for every cue of the place, short enough that a voice costs little.
  static constexpr int kTaps = 40;
  /// The longest delay of either ear, in samples; more than a head's width takes sound to travel.
  static constexpr int kMaxDelay = 48;
  std::array<float, kTaps> left{};
  std::array<float, kTaps> right{};
  int delayLeft = 0;
  int delayRight = 0;
};

class HrirSet {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/libmysofa/default.sofa";
  /// The prepared set's name in the program's resource folder.
  static constexpr const char* kPreparedName = "head-responses.bin";

  /// A set, or why a file gave none.
  using Loaded = Result<std::shared_ptr<const HrirSet>, std::string>;
  /// Told, on the reading thread, of each file refused: its path and why, in one line.
  using Report = std::function<void(const std::string& line)>;

  /// Reads and prepares the measured set at `path` (a SOFA file).
  static Loaded load(const std::string& path);
  /// Reads a set `write` prepared. Refused when the file is missing, not such a set, or holds a
  /// response no measured head gives (not a number, or a gain or energy far beyond any).
  static Loaded read(const std::filesystem::path& prepared);
  /// Stores the prepared set, in this machine's byte order; false on a write error.
  bool write(const std::filesystem::path& prepared) const;

  /// The set `prepared` holds, else the measured one at `measured`, else null (keys are then
  /// panned); `report` hears of every file refused on the way.
  static std::shared_ptr<const HrirSet> readPreferred(const std::filesystem::path& prepared,
                                                      const std::string& measured, const Report& report);

  /// The default set, read once; null when it is missing. Waits while it is being read.
  static std::shared_ptr<const HrirSet> shared();
  /// Starts reading the default set (readPreferred with the measured set Debian installs) on a
  /// thread of its own, so it is ready when the first graph is made; preparing the measured set
  /// here takes a few hundred ms. Call as early as the program starts; later calls do nothing.
  static void readAhead(const std::filesystem::path& prepared = {}, Report report = {});

  /// The pair for `direction`, a unit vector in the listener's frame (x right, y up, −z ahead),
  /// interpolated between the nearest measured ones.
  HrirPair pairFor(Vec3 direction) const;

 private:
  std::vector<Vec3> directions_;               // unit vectors, listener frame
  std::vector<HrirPair> pairs_;                // delays not yet set
  std::vector<std::array<double, 2>> delays_;  // each ear's, in samples, between two samples
};

}  // namespace plinkhaven
