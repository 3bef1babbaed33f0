// The engine's playback rules: keys, mouse clicks, effects and their previews, feedback sounds, and
// the preparation of custom sounds; reads the engine's settings by reference, never a copy per key.
// Engine queue only, except the custom decode, which runs on the preparation queue.
#pragma once

#include "audio/AudioError.hpp"
#include "audio/IAudioService.hpp"
#include "audio/KeyPress.hpp"
#include "audio/MouseClick.hpp"
#include "audio/PCMCache.hpp"
#include "audio/SoundBank.hpp"
#include "audio/VoicePool.hpp"
#include "common/Result.hpp"
#include "settings/AppSettings.hpp"
#include "settings/EffectCategory.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace plinkhaven {

struct Clock;
struct Random;
struct TaskQueue;
class EngineGraph;
class EngineMailbox;
class SoundCatalog;

class SoundPlayer {
 public:
  static constexpr double kLateSeconds = 0.25;
  static constexpr size_t kMaxPendingPreparations = 4;

  /// What the player reads and plays through; each outlives it.
  struct Context {
    const AppSettings& settings;  ///< the engine's own copy
    SoundCatalog& catalog;        ///< a profile's folder is listed when a key first needs it
    SoundBank& bank;
    EngineGraph& graph;
    VoicePool& voices;
    Clock& clock;
    Random& random;
  };

  /// How the player reaches the rest of the engine; wired by its owner, called on the engine queue.
  struct Hooks {
    std::function<void(std::string)> reportError;
    std::function<void(bool)> reportPreparation;
    /// The engine: a preparation coming back from the preparation queue is dropped once it is gone.
    std::function<std::weak_ptr<void>()> owner;
  };

  /// `root`: the normalised resources folder; `customDirectory`: the normalised custom-sound one.
  SoundPlayer(Context context, std::filesystem::path root, std::filesystem::path customDirectory,
              bool measureDelay, SoundBank::Decoder decode, TaskQueue& preparationQueue,
              std::shared_ptr<EngineMailbox> mailbox, Hooks hooks);

  /// The settings changed from `previous`: drops stale work and shaped sounds, and prepares the
  /// chosen custom sounds ahead, so their first use plays at once.
  void settingsChanged(const AppSettings& previous);
  /// Makes every request made so far stale (a preparation finishing later does not sound).
  void invalidate() { ++epoch_; }
  /// Stops every voice, drops the pending preview and forgets the key pairings.
  void stop();
  /// The graph is being built again: its voices are forgotten along with the pending preview.
  void forgetVoices();
  /// Forgets which recording each held key pressed.
  void forgetPairs() { pairedVariants_.clear(); }

  /// `stamp`: the uptime the key was taken at on the caller's thread.
  void playKey(const KeyPress& key, double stamp);
  void playMouse(const MouseClick& click);
  /// Plays "<name>.mp3" of the resources folder.
  void feedback(std::string_view name);
  void previewEffect(EffectCategory category, const std::string& effectID);
  void cancelEffectPreview();
  void previewFarSideThump();

  void report(DiagnosticsSnapshot& snapshot) const;

 private:
  struct KeyPair {
    uint16_t code = 0;
    bool preview = false;
    uint64_t request = 0;
    auto operator<=>(const KeyPair&) const = default;
  };

  struct EffectPreview {
    std::filesystem::path url;
    Tone tone;
    double gain = 1;
    uint16_t code = 0;
    int64_t epoch = 0;
  };

  void playEffect(const std::string& effectID, bool down, EffectCategory category, const Tone& tone,
                  double volume, uint16_t code, bool preview);
  void playFile(const std::filesystem::path& file, const Tone& tone, double gain, uint16_t code,
                bool effectPreview);
  void playBuffer(const PcmPtr& buffer, double gain, uint16_t code, bool effectPreview);
  VoicePool::Placement placement(double gain, uint16_t code) const;

  void fulfillEffectPreview();
  const CustomSound* customSound(const std::string& effectID) const;
  std::optional<std::filesystem::path> customFile(const std::string& name) const;
  void prepareCustom(const std::filesystem::path& file, const Tone& tone, std::optional<double> gain,
                     uint16_t code);
  void preparationFinished(const std::filesystem::path& file, const std::string& key,
                           Result<PcmPtr, AudioError> result, std::optional<double> gain, uint16_t code,
                           int64_t epoch, double requested);
  /// The custom sound `file` belongs to, as the user named it, and the file's name.
  std::string customSoundOf(const std::filesystem::path& file) const;

  Context context_;
  std::filesystem::path root_;
  std::filesystem::path customDirectory_;
  bool measureDelay_;
  SoundBank::Decoder decode_;
  TaskQueue& preparationQueue_;
  std::shared_ptr<EngineMailbox> mailbox_;
  Hooks hooks_;

  PCMCache toneBank_;
  PCMCache customBank_;
  std::set<std::string> pendingCustom_;
  int64_t epoch_ = 0;  // bumped when what was asked may no longer hold: late preparations stay silent
  std::optional<EffectPreview> pendingEffectPreview_;
  std::map<KeyPair, int64_t> pairedVariants_;

  double queueDelayTotal_ = 0;
  double queueDelayMax_ = 0;
  int64_t queuedKeyEvents_ = 0;
};

}  // namespace plinkhaven
