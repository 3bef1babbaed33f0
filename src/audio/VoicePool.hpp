// Which of the graph's voices plays what: a free voice from the cursor on, else the oldest, within a
// byte budget; per-voice generations make late completions harmless. Engine queue only.
#pragma once

#include "audio/AudioGraph.hpp"
#include "audio/EngineGraph.hpp"
#include "audio/IAudioService.hpp"
#include "audio/Pcm.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <set>

namespace plinkhaven {

class VoicePool {
 public:
  static constexpr int kVoices = EngineGraph::kVoices;
  static constexpr int64_t kByteLimit = 134'217'728;  // all voices together, as much as the bank

  /// How a voice sounds: its volume (0 to 1) and where it is heard.
  struct Placement {
    float volume = 0;
    Vec3 position;
    Rendering rendering = Rendering::HRTF;
  };

  explicit VoicePool(EngineGraph& graph) : graph_(graph) {}

  /// Starts `buffer` on a voice of the graph, which must be built. False when nothing started: the
  /// buffer alone is over the budget, or the graph refused it.
  bool start(const PcmPtr& buffer, const Placement& placement, bool effectPreview);
  /// A voice of graph `graphGeneration` finished what it played with `token`.
  void finished(int64_t graphGeneration, int voice, uint64_t token);
  /// Stops every voice.
  void stopAll();
  /// Stops the voices an effect preview started that play it still.
  void stopEffectPreviews();
  /// Forgets every voice without touching the graph: it is being built again.
  void forget();
  bool sounding() const { return !active_.empty(); }

  void report(DiagnosticsSnapshot& snapshot) const;

 private:
  void stop(int voice);
  int64_t activeBytes() const;

  EngineGraph& graph_;
  int64_t cursor_ = 0;
  std::set<int> active_;
  std::array<int64_t, kVoices> bytes_{};
  std::array<int64_t, kVoices> generation_{};
  std::map<int, int64_t> effectPreviews_;  // voice → its generation when the preview started it
  int64_t peakActive_ = 0;
  int64_t scheduled_ = 0;
};

}  // namespace plinkhaven
