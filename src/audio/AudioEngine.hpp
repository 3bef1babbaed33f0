// The engine's state and work, touched only on the engine queue: the bank, the caches, the graph,
// the voices and the counters that make stale work harmless (playback epoch, graph generation,
// voice generations). AudioService owns it and runs every member on the queue.
#pragma once

#include "audio/AudioService.hpp"
#include "audio/PCMCache.hpp"
#include "audio/SoundCatalog.hpp"
#include "settings/AppSettings.hpp"

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace plinkhaven {

struct Random;

class AudioEngine : public std::enable_shared_from_this<AudioEngine> {
 public:
  static constexpr int kVoices = 40;
  static constexpr int64_t kByteLimit = 134'217'728;  // bank, and all voices together
  static constexpr double kIdleSeconds = 4;
  static constexpr double kIdleCheckSeconds = 3;
  static constexpr double kRebuildDelaySeconds = 0.2;
  static constexpr double kLateSeconds = 0.25;
  // While the output is down, a start is tried again after this wait, doubled per failure up to the
  // longest: fast typing then makes a handful of connection attempts, not one per key.
  static constexpr double kFirstRetrySeconds = 0.25;
  static constexpr double kLongestRetrySeconds = 4;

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

  AudioEngine(AudioService::Options& options, TaskQueue& preparationQueue,
              std::shared_ptr<EngineMailbox> mailbox);
  ~AudioEngine();

  // Graph and voices.
  /// Lists the recordings; then, after what is queued already, builds the graph and decodes the
  /// bank, the active profile first, and runs `loaded` on the queue once the bank is complete.
  void startUp(std::function<void()> loaded);
  void buildGraph();
  void deliverReady();
  /// Pauses a running engine that has been quiet long enough; else checks again while it runs.
  void idleCheck();
  void stopVoices();
  void suspend();
  void recover();
  void setHead(float yaw, float pitch, float roll);
  DiagnosticsSnapshot snapshot();

  // Playback.
  void update(const AppSettings& settings);
  void playKey(const KeyPress& key, double stamp);
  void playMouse(bool down, int64_t button);
  /// Plays "<name>.mp3" of the resources folder.
  void feedback(std::string_view name);
  void previewEffect(const std::string& effectID, const std::string& category);
  void cancelEffectPreview();
  void previewFarSideThump();

 private:
  void applyRoute();
  void armIdleCheck();
  /// Starts the graph; a failure sets when the next start may be tried.
  std::error_code startGraph();
  void playFile(const std::filesystem::path& file, const Tone& tone, double gain, uint16_t code,
                bool effectPreview);
  void playBuffer(const PcmPtr& buffer, double gain, uint16_t code, bool effectPreview);
  void stopVoice(int voice);
  void voiceFinished(int64_t graphGeneration, int voice, uint64_t token);
  int64_t activeVoiceBytes() const;
  Vec3 placement(uint16_t code, Rendering& rendering) const;

  void playEffect(const std::string& effectID, bool down, const std::string& category, const Tone& tone,
                  double volume, uint16_t code, bool preview);
  void stopEffectPreviewVoices();
  void fulfillEffectPreview();
  const CustomSound* customSound(const std::string& effectID) const;
  std::optional<std::filesystem::path> customFile(const std::string& name) const;
  void prepareCustom(const std::filesystem::path& file, const Tone& tone, std::optional<double> gain,
                     uint16_t code);
  void preparationFinished(const std::string& key, Result<PcmPtr, AudioError> result,
                           std::optional<double> gain, uint16_t code, int64_t epoch, double requested);
  void drainMeter();

  void reportError(std::string text);
  void reportPreparation(bool busy);
  /// Decodes the active profile's recordings; their paths.
  std::set<std::string> decodeActiveProfile(const std::function<void()>& meanwhile);
  /// Lists every other recording below the resources folder for decoding.
  void listTheRest(const std::set<std::string>& decoded);
  void decodeMore(std::function<void()> loaded);
  void decodeNext();
  void addToBank(const std::filesystem::path& file, Result<PcmPtr, AudioError> decoded);

  // Set at construction, read-only afterwards.
  std::filesystem::path root_;
  std::filesystem::path customDirectory_;
  bool diagnosticsEnabled_;
  std::function<void(const std::string&)> onError_;
  std::function<void(int64_t)> onReady_;
  std::function<void()> onOutputTried_;
  std::function<void(bool)> onPreparation_;
  Executor& main_;
  Clock& clock_;
  std::unique_ptr<Random> random_;
  GraphFactory graphs_;
  std::shared_ptr<DeviceBackend> devices_;
  AudioService::Decoder decode_;
  int startupDecoders_ = 0;
  TaskQueue& preparationQueue_;
  std::shared_ptr<EngineMailbox> mailbox_;
  SoundCatalog catalog_;

  // Engine queue only.
  std::unique_ptr<AudioGraph> graph_;
  int voiceCount_ = 0;  // 0 until the first build: sounds before it are dropped
  int64_t cursor_ = 0;
  std::unordered_map<std::string, PcmPtr> bank_;
  std::vector<std::filesystem::path> pending_;   // still to decode, the next one last
  std::vector<std::filesystem::path> failures_;  // not decoded, reported once the bank is complete
  PCMCache toneBank_;
  PCMCache customBank_;
  std::set<std::string> pendingCustom_;
  int64_t playbackEpoch_ = 0;
  std::optional<EffectPreview> pendingEffectPreview_;
  std::map<int, int64_t> effectPreviewVoices_;
  int64_t originalBytes_ = 0;
  std::array<int64_t, kVoices> voiceBytes_{};
  std::map<KeyPair, int64_t> pairedVariants_;
  std::set<int> activeVoices_;
  std::array<int64_t, kVoices> voiceGeneration_{};
  int64_t graphGeneration_ = 0;
  int64_t peakActiveVoices_ = 0;
  double lastEvent_ = -std::numeric_limits<double>::infinity();
  bool idleCheckDue_ = false;  // a check is queued: one at a time, none while the engine is paused
  AppSettings configuration_;
  bool isRebuilding_ = false;
  double retryAt_ = 0;    // uptime before which no start is tried
  double retryWait_ = 0;  // the wait after the next failure

  uint64_t renderedFrames_ = 0;
  double renderedEnergy_ = 0;
  float peak_ = 0;
  int64_t scheduledVoices_ = 0;
  double queueDelayTotal_ = 0;
  double queueDelayMax_ = 0;
  int64_t queuedKeyEvents_ = 0;
};

}  // namespace plinkhaven
