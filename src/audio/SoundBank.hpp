// The bank of decoded built-in recordings and their decode order: the active profile first, then
// the rest in byte order a few per turn, within a byte budget; failures are reported once at the
// end. Of the other profiles only the recordings their preview plays are decoded up front; the
// rest of one waits until it is chosen or a key of it is played. Engine queue only.
#pragma once

#include "audio/AudioError.hpp"
#include "audio/IAudioService.hpp"
#include "audio/Pcm.hpp"
#include "common/Result.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace plinkhaven {

class SoundCatalog;

class SoundBank {
 public:
  using Decoder = std::function<Result<PcmPtr, AudioError>(const std::filesystem::path&)>;

  static constexpr int64_t kByteLimit = 134'217'728;  // all decoded recordings together
  /// A key waits behind at most one turn: one decode (about 0.3 ms), also while a newly chosen
  /// profile decodes during typing.
  static constexpr int kFilesPerTurn = 1;

  /// `root`: the normalised resources folder. `startupDecoders` threads help decode the active
  /// profile, beside the turns of decodeActiveTurn. Without `previews` the other profiles'
  /// preview recordings are put off with the rest of those profiles.
  SoundBank(std::filesystem::path root, Decoder decode, int startupDecoders, bool previews = true);
  /// Stops the helpers after the recording each is decoding.
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  /// Lists the active profile's recordings as `catalog` lists them and sets the helper threads
  /// decoding them; the calling queue decodes them too, a turn at a time (decodeActiveTurn).
  void startActiveProfile(const SoundCatalog& catalog, const std::string& profileID);
  /// Decodes one more recording of the active profile. Once none is left to take, waits for the
  /// helpers' last ones and adds them all to the bank in byte order; false then, and from then on.
  bool decodeActiveTurn();
  /// Every recording the bank may hold below `root`: a walk of the folders, any thread.
  static std::vector<std::filesystem::path> walk(const std::filesystem::path& root);
  /// Lists every other recording of `found` (walk() of the resources folder) for decoding, but
  /// puts off those of the other profiles that their preview (key A, down and up) does not play.
  /// Without previews all of them are put off but those of `keyProfiles` (the profiles keys have
  /// of their own), whose alphanumeric keys would otherwise sound later than with previews.
  void listTheRest(const SoundCatalog& catalog, std::vector<std::filesystem::path> found,
                   const std::set<std::string>& keyProfiles = {});
  /// Puts the profile's recordings that were put off first in line for the turns.
  void queueProfile(const SoundCatalog& catalog, const std::string& profileID);
  /// Decodes the next few listed recordings; true while more remain.
  bool decodeTurn();
  /// Whether the start has listed the rest (until then the start's own pass decodes).
  bool listed() const { return listed_; }
  /// Whether a pass of decoding is under way: its failures are reported once it ends.
  bool decoding() const { return !listed_ || !pending_.empty(); }
  /// "Could not decode: a.wav, b.wav" for the files that failed since the last call, or nothing.
  std::optional<std::string> takeFailures();

  /// The decoded recording at `path` (native text), or nullptr.
  const PcmPtr* find(const std::string& path) const;
  /// As find(), but a recording of the active profile whose turn has not come, or one that was put
  /// off, is decoded now; a failure joins takeFailures().
  const PcmPtr* use(const std::string& path);
  int64_t count() const { return static_cast<int64_t>(bank_.size()); }

  void report(DiagnosticsSnapshot& snapshot) const;

 private:
  struct StartDecode;

  void decodeNext();
  void add(const std::filesystem::path& file, Result<PcmPtr, AudioError> decoded);

  std::filesystem::path root_;
  Decoder decode_;
  int startupDecoders_ = 0;
  bool previews_ = true;

  std::unordered_map<std::string, PcmPtr> bank_;
  std::vector<std::filesystem::path> pending_;   // still to decode, the next one last
  std::vector<std::filesystem::path> failures_;  // not decoded, reported once the bank is complete
  std::set<std::string> putOff_;                 // other profiles' recordings, decoded on first need
  std::set<std::string> queued_;                 // put off, and listed for the turns since
  bool listed_ = false;
  int64_t originalBytes_ = 0;
  std::set<std::string> active_;        // the active profile's recordings at start
  std::shared_ptr<StartDecode> start_;  // their decode, until they are all in the bank
  std::vector<std::jthread> helpers_;   // declared last: they end before the rest goes
};

}  // namespace plinkhaven
