// The engine's owner: wires the bank (SoundBank), the graph (EngineGraph), the voices (VoicePool) and
// the playback rules (SoundPlayer) and keeps the order of their work. Engine queue only: AudioService
// runs every member there.
#pragma once

#include "audio/AudioService.hpp"
#include "audio/EngineGraph.hpp"
#include "audio/MouseClick.hpp"
#include "audio/SoundBank.hpp"
#include "audio/SoundCatalog.hpp"
#include "audio/SoundPlayer.hpp"
#include "audio/VoicePool.hpp"
#include "settings/AppSettings.hpp"
#include "settings/EffectCategory.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace plinkhaven {

struct Random;

class AudioEngine : public std::enable_shared_from_this<AudioEngine> {
 public:
  AudioEngine(AudioService::Options& options, TaskQueue& preparationQueue,
              std::shared_ptr<EngineMailbox> mailbox);
  ~AudioEngine();

  // Start and graph.
  /// After what is queued already, builds the graph and decodes the bank, the active profile first,
  /// keys sounding between its turns; runs `loaded` on the queue once the bank is complete.
  void startUp(std::function<void()> loaded);
  void deliverReady();
  /// Builds the graph again: every earlier voice, completion and pending preview turns stale.
  void buildGraph();
  void stopVoices();
  void suspend();
  void recover();
  void setHead(float yaw, float pitch, float roll);
  DiagnosticsSnapshot snapshot();

  // Playback.
  void update(const AppSettings& settings);
  void playKey(const KeyPress& key, double stamp);
  void playMouse(const MouseClick& click) { player_.playMouse(click); }
  /// Plays "<name>.mp3" of the resources folder.
  void feedback(std::string_view name) { player_.feedback(name); }
  void previewEffect(EffectCategory category, const std::string& effectID) {
    player_.previewEffect(category, effectID);
  }
  void cancelEffectPreview() { player_.cancelEffectPreview(); }
  void previewFarSideThump() { player_.previewFarSideThump(); }

 private:
  /// Once, at the start or for a key queued ahead of it: the active profile's decode begins and
  /// the graph is built.
  void startOutput();
  void decodeActiveProfile(std::function<void()> loaded);
  /// With the folders walked beside the queue: lists the rest of the bank and decodes it.
  void listTheRest(SoundCatalog walked, std::vector<std::filesystem::path> sounds,
                   std::function<void()> loaded);
  void decodeMore(std::function<void()> loaded);
  GraphEvents graphEvents(int64_t generation);
  /// Runs `work` on the engine queue after `seconds`, unless the engine is gone by then.
  void later(double seconds, std::function<void()> work);
  /// Hands `value` to the owner's `callback` on the main thread, unless the engine is gone by then
  /// or the owner gave no callback.
  template <class Callback, class Value>
  void toMain(Callback AudioEngine::*callback, Value value);
  void reportError(std::string text);
  void reportOutput(OutputStatus status);
  void reportPreparation(bool busy);

  // Set at construction, read-only afterwards.
  std::function<void(const std::string&)> onError_;
  std::function<void(int64_t)> onReady_;
  std::function<void()> onOutputTried_;
  std::function<void(OutputStatus)> onOutput_;
  std::function<void(bool)> onPreparation_;
  Executor& main_;
  TaskQueue& preparation_;
  std::shared_ptr<EngineMailbox> mailbox_;
  std::unique_ptr<Random> random_;
  const std::filesystem::path root_;
  SoundCatalog catalog_;  // listed and read on the queue only

  // Engine queue only.
  AppSettings configuration_;
  SoundBank bank_;
  bool decoding_ = false;       // turns of decoding are queued
  bool outputPending_ = false;  // the start-up's build is queued and has not run
  EngineGraph graph_;
  VoicePool voices_;
  SoundPlayer player_;
};

}  // namespace plinkhaven
